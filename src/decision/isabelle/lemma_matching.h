// The syntactic tests by which a lemma implies a sequent. A lemma holds at the types at which it
// was proved: where it names a type, it matches only a term of that type; where it leaves a type
// open, it was proved at its most general type, and each of its type variables may stand for any
// one type throughout a match. It holds for all values of the variables that it binds, so each of
// them may stand for one variable of the sequent, no two for the same.
#pragma once

#include <optional>

#include "form/form.h"

namespace vanto::Vclemmas {

/// What the type variables of a statement stand for.
enum class TypeVariables {
  Any,      ///< those of a lemma: any type, one for each variable in a match
  Unknown,  ///< those of a sequent: one type each, which is not known
};

/// A parsed lemma or sequent with its types reconstructed and written on each variable and on each
/// term whose type its parts leave open, and nowhere else, and with the negation of a numeral as
/// the negative numeral. Nothing if it is ill-typed, which is reported as a warning.
std::optional<Form> read_types(Form parsed, TypeVariables meaning);

/// Whose variables a statement binds: a lemma's may be renamed to a sequent's.
enum class Role { Lemma, Sequent };

/// `f` with each free name but `variables` made a constant, which matches only itself. Isabelle
/// reads such a name as whatever its theories or the lemma file define by it. The `variables` are
/// renamed apart from every other name, and from those of the other role.
Form with_constants(Form f, const Idents& variables, Role role);

/// `f` with each chain of one associative operator as one application: `(a * b) * c` and
/// `a * (b * c)` both as `a * b * c`. The annotations group such a chain to the right, Isabelle
/// groups `*`, `+`, `Un` and `Int` to the left, and Vanto.thy proves each of them associative, as
/// HOL does `&` and `|`. Every operand of such an operator has the operator's own type, so a chain
/// is at one type. No other operator is regrouped: `-`, `div` and `mod` are not associative.
Form with_flat_chains(Form f);

/// A lemma or a sequent as `with_constants` gives it, prepared once to be compared with any number
/// of others: its field reads as applications, its chains flat, and the premises of a curried
/// statement together.
struct Statement {
  Form form;
  Idents variables;  ///< the names that it binds by `!!`
  Form goal;         ///< what it concludes, under its labels and assumptions
};

Statement prepared(Form f);

/// What the search for a match of a lemma with a sequent found.
enum class Implication {
  Shown,  ///< the lemma implies the sequent
  None,   ///< no match
  Cut,    ///< none within the bound on the steps of a search, beyond which a match may lie
};

/// The bound on the steps of one search for a match. Each step compares a part of the lemma with
/// one of the sequent, or tries one way in which a part matches, where alike parts multiply them.
inline constexpr int match_step_limit = 1 << 16;

/// A sufficient test that `lemma` implies `query`: the lemma's variables may be renamed to those
/// of the sequent, one to one, at the types at which the lemma holds.
Implication implies(const Statement& lemma, const Statement& query);

}  // namespace vanto::Vclemmas
