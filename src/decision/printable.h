// Sequents as they go into files in the main syntax: Isabelle theories, lemma files and the proof
// cache. The printed form must say what the sequent says, though the printer merges some names and
// escapes nothing.
#pragma once

#include <string>
#include <string_view>

#include "form/sequent.h"

namespace vanto::Decider {

/// Renames apart the variables that would print alike, such as `C.x` and `C_x`, or like a word of
/// our syntax or a constant that the printer writes, such as `card` or `intplus`, escapes the
/// quotes in labels and strings, and leaves out the types that hold a type not known, which
/// Isabelle cannot read. Everything else prints as before.
Sequent make_printable(const Sequent& s);

/// `s` without annotations, but with the operators that they stood for.
Sequent without_types(const Sequent& s);

/// `s` without the assumptions about reachability, on which Isabelle's tactics get lost.
Sequent without_reachability(Sequent s);

/// The free variables of a printable `s`, in order, but for Vanto's own predicates such as `tree`,
/// which are the constants that the theory declares.
Idents variables_of(const Sequent& s);

/// `printed`, a text of the printable `s`, as Isabelle is to read it: `!!x y. printed`, which binds
/// the variables of `s`. Isabelle reads a bound name as the variable whatever constant of that name
/// its theories define, and a name that is a word of its syntax makes the statement unreadable, so
/// no list of names decides what the statement means.
std::string bound_statement(const Sequent& s, std::string_view printed);
/// `!!names. printed`, or `printed` alone where there are no names.
std::string bound_statement(const Idents& names, std::string_view printed);

}  // namespace vanto::Decider
