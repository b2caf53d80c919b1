// Cardinalities of set comprehensions. BAPA knows sets only by name, so each counted comprehension
// gets one, and an SMT solver recovers what it can of the meaning: which of these sets include each
// other, and which free variables are their members.
#pragma once

#include "form/counted_comprehensions.h"
#include "form/large_formulas.h"
#include "form/verdict.h"
#include "util/common.h"

namespace vanto::CardSetComp {

/// `s` with a set variable for each counted comprehension outside binders, and with the facts about
/// these variables in front of its assumptions. The result is valid only if `s` is.
Sequent remove_toplevel_cardinalities_of_finite_comprehensions(
    const Sequent& s, const LargeFormUtils::mapVarType& env, const Common::Options& options);

/// Asks CVC and then Z3. The answer is `Valid` or `Unknown`.
Verdict simplify_sequent_wo_set_compr(const Sequent& s, const Common::Options& options);

// The facts that follow from `context`, the one found last first.
Forms subset_relations_between_fresh_setsymb(const Forms& context,
                                             const LargeFormUtils::ComprehensionMap& sets,
                                             const Common::Options& options);
Forms membership_relations_between_freevars_and_freshsymb(
    const Forms& context, const LargeFormUtils::mapVarType& env,
    const LargeFormUtils::ComprehensionMap& sets, const Common::Options& options);

/// What it means that the first is included in the second, and the converse; nothing if their
/// elements differ in type.
std::optional<std::pair<Form, Form>> subset_relations_between_two_comprehensions(Form first,
                                                                                 Form second);

/// What it means that `x` is a member, and that it is none; nothing if it is not of the element
/// type.
std::optional<std::pair<Form, Form>> membership_relations_between_a_freevar_and_a_freshsetsymb(
    TypedIdent x, Form comprehension);

/// Gives fresh names to the repeated variables of a comprehension, and equates them with the first.
Form remove_equals(Form comprehension);

}  // namespace vanto::CardSetComp
