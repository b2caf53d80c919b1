// Guessing invariants: the formulas that a procedure states are templates, and a candidate is a
// template with one variable or constant replaced by an expression of its class.
#pragma once

#include <functional>

#include "analyses/inference/environment.h"
#include "analyses/inference/equivalence_classes.h"

namespace vanto::LoopInvariantInference {

/// The conjuncts of what the body asserts, notes, assumes or splits on, each at its last place.
Forms get_templates(const Ast::ProcDef& proc);

/// The variables that `c` assigns or reads, outside loop invariants.
Idents fvs_of_cmd(const Ast::Command& c);
/// Those of the body, the definitions and the contract. Prints them.
Idents compute_fvs(const Ast::ProcDef& proc, const Ast::Definitions& definitions, Form pre,
                   Form post);

/// The definitions as equations.
Forms form_of_svs(const Ast::Definitions& definitions);

using FormPredicate = std::function<bool(Form)>;

/// `f` with one free variable replaced, wherever it occurs, by an admitted free expression of its
/// class: the canonical form of each such formula.
Forms replace_variables(const EquivClasses& classes, const FormPredicate& admitted, Form f);
/// The same for a literal, `null` or the empty set.
Forms replace_constants(const EquivClasses& classes, const FormPredicate& admitted, Form f);
/// Both, with any expression, and without repetitions.
Forms simple_replacement(const EquivClasses& classes, Form f);

/// The instances of a universally quantified template in its first variable.
Forms instantiate_template(const EquivClasses& classes, Form f);
Forms heuristically_generate(const EquivClasses& classes, const Forms& templates);

/// The replacements in the templates, those in the last one first, that pass the filters and have
/// been neither accepted nor rejected.
Forms generate_candidates(const Vocabulary& vocabulary, const LoopState& state,
                          const EquivClasses& classes, const Forms& templates);

}  // namespace vanto::LoopInvariantInference
