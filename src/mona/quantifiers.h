// Builders of MONA quantifiers. Each quantified variable is a track of MONA's automata for as long
// as it is in scope, so the builders give it the smallest scope they can, or none at all.
#pragma once

#include "mona/builders.h"

namespace vanto::MonaUtil {

/// A formula equivalent to `Quant{kind, universes, vars, body}`, with the quantifier pushed inwards
/// and the variables that are unused or defined by an equation removed; in M2L-Str, equivalent on
/// strings that are not empty. Pushing an existential into the disjunctions of a conjunction may
/// enlarge the formula exponentially.
Formula mk_quant(MonaForm::QuantKind kind, const Idents& universes, const Idents& vars,
                 const Formula& body);

Formula mk_ex0(const Idents& vars, const Formula& body);
Formula mk_ex1(const Idents& vars, const Formula& body);
Formula mk_ex2(const Idents& vars, const Formula& body);
Formula mk_all0(const Idents& vars, const Formula& body);
Formula mk_all1(const Idents& vars, const Formula& body);
Formula mk_all2(const Idents& vars, const Formula& body);

Formula mk_ex1_univ(const Idents& universes, const Idents& vars, const Formula& body);
Formula mk_ex2_univ(const Idents& universes, const Idents& vars, const Formula& body);
Formula mk_all1_univ(const Idents& universes, const Idents& vars, const Formula& body);
Formula mk_all2_univ(const Idents& universes, const Idents& vars, const Formula& body);

/// A conjunction under existential quantifiers.
struct ExistentialConjunction {
  Idents vars;
  Formulas conjuncts;
};

/// The one-point rule: substitutes for each of `vars` that a conjunct defines, and drops that
/// conjunct and the variables that no longer occur.
ExistentialConjunction eliminate(const Formulas& conjuncts, const Idents& vars);

}  // namespace vanto::MonaUtil
