// Sequents as they go into files in the main syntax: Isabelle theories, lemma files and the proof
// cache. The printed form must say what the sequent says, though the printer merges some names and
// escapes nothing.
#pragma once

#include "form/sequent.h"

namespace vanto::Decider {

/// Renames apart the variables that would print alike, such as `C.x` and `C_x`, or like a constant
/// of our syntax or of the theory, such as `card` or `id`, and escapes the quotes in labels and
/// strings. Everything else prints as before.
Sequent make_printable(const Sequent& s);

/// `s` without annotations, but with the operators that they stood for.
Sequent without_types(const Sequent& s);

/// `s` without the assumptions about reachability, on which Isabelle's tactics get lost.
Sequent without_reachability(Sequent s);

/// Is `x` a name that Vanto.thy or HOL defines, such as `id`, `abs` or `intdiv`? In a lemma it is
/// a constant, not a variable that may stand for any term.
bool is_theory_name(Ident x);

/// Is `x` how an operator prints that is read back as a variable, such as `inttimes`?
bool is_printed_operator(Ident x);

}  // namespace vanto::Decider
