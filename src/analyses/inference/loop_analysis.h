// What the text of a procedure tells about its loops: how they nest, what they change and test, and
// which comparisons with unchanged variables might bound them.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "ast/ast.h"

namespace vanto::LoopInvariantInference {

/// The loops in `c`, each before those inside it.
std::vector<const Ast::Command*> get_loops(const Ast::Command& c);
/// How deeply loops nest in `c`; 0 if it has none.
int get_loop_depth(const Ast::Command& c);

using ModifiedCache = std::unordered_map<const Ast::Loop*, Idents>;

/// The targets of assignments and calls, the last found first. The pre-body of a loop is left out.
Idents get_modified_variables(const Ast::Command& c, ModifiedCache& cache);

/// The formulas of the steps of `c`, in the order in which they run; and those without repetitions.
Forms find_forms_in_command(const Ast::Command& c);
Forms get_code_forms(const Ast::Command& c);

/// `names`, then the variables that the code of `c` reads or writes. Specifications do not count.
Idents free_variables(Idents names, const Ast::Command& c);

/// `found`, with the order comparisons outside the binders of `f` in front.
Forms get_unique_boolean_formulas(Forms found, Form f);
/// `names`, with the variables in front that stand alone on one side of an equation in `f`.
Idents get_candidates_for_substitution(Idents names, Form f);

/// The variables from which the pre-body computes the test, which must be a variable. Prints the
/// dependencies.
Idents get_loop_variables(const Ast::Loop& loop);
Idents changing_loop_variables(const Idents& modified, const Ast::Loop& loop);
/// Prints the loop and its loop variables.
void report_loop_variables(const Ast::Loop& loop);

/// For each variable that the loop changes and compares, its four order comparisons with each
/// unchanged variable of its type. The enclosing loops come innermost first. Prints a report.
Forms make_loop_variable_comparisons(const TypedIdents& variables, const Ast::Loop& loop,
                                     const std::vector<const Ast::Loop*>& enclosing);

/// `x = old_x`.
Form make_eq_to_old(Ident x);

/// `InferenceFailure` for a call that has not been resolved.
const Ast::ProcHeader& get_callee_header(const Ast::ProcCall& call);

/// Of a conditional or a loop, only the test is shown.
std::string string_of_command(const Ast::Command& c);

}  // namespace vanto::LoopInvariantInference
