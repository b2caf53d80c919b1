// The vocabulary of lib/Vanto.thy, the theory under which Isabelle reads what Vanto prints: each
// name that the theory declares or the printer writes, with what it may be in a statement. The
// printer's reserved names, the names that a lemma may leave free and those that it may not bind
// all come from this one table, which a test holds against the theory.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "form/form.h"

namespace vanto::Decider {

/// What a name of the vocabulary may be.
enum Role : unsigned {
  Declared = 1,  ///< lib/Vanto.thy declares it, at the type given
  Free = 2,      ///< a lemma may leave it free, and means by it what Vanto's theory defines
  Operator = 4,  ///< the printer writes it for an operator of ours, never for a variable
  Word = 8,      ///< a word of our syntax or of Isabelle's, which names no variable there
};

struct TheoryName {
  std::string_view name;
  std::string_view type;  ///< in our syntax, where it is declared
  unsigned roles;
  /// The name of Vanto.thy that a lemma writes for what this word means in the annotations, where
  /// the theory has its own: `cardinality` for `card`.
  std::string_view written_as = {};
};

/// The whole table. A variable of any name that is not in it, nor printed as an operator, is a
/// name of HOL or none, and is bound where it is printed.
std::span<const TheoryName> theory_vocabulary();

/// The names that a statement for Isabelle may leave free, each at the type that lib/Vanto.thy
/// gives it: Vanto's own predicates, and the operators that print as a name, such as `inttimes`.
const TypeEnv& theory_constants();

/// Vanto's own predicates, such as `tree`: the sequents have them as variables, whose names the
/// printer keeps and the statements leave free.
bool is_theory_predicate(Ident x);

/// Is `x` how an operator prints that is read back as a variable, such as `inttimes` or `cardeq7`?
bool is_printed_operator(Ident x);

/// The name that a lemma writes in place of `x`, a word of the annotations that Vanto.thy spells
/// otherwise, if there is one.
std::optional<std::string_view> theory_spelling(Ident x);

/// May a lemma bind `x`? Not a name of the table nor one that the printer writes for an operator:
/// bound, it would mean otherwise than Vanto reads it.
bool may_bind(Ident x);

}  // namespace vanto::Decider
