// A command as the sequence of its steps, which is how most parts of the inference read it.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "ast/command.h"

namespace vanto::LoopInvariantInference {

/// Where the test of a loop stands among its steps.
enum class LoopTest { First, AfterPreBody };

/// The basic commands, returns, conditionals and loops in `c`, in the order of the text. A
/// conditional or a loop stands for its test alone. A proof statement is a failure of `operation`.
std::vector<const Ast::Command*> steps_of(const Ast::Command& c, LoopTest test,
                                          std::string_view operation);

/// The formula that an assertion, a note, an assumption or a split states.
std::optional<Form> stated_formula(const Ast::Command& step);

/// What a step evaluates or states: a right-hand side, dimensions, regions, arguments, a test, a
/// returned value or its `stated_formula`.
Forms formulas_of(const Ast::Command& step);

/// The variable to which an assignment or a return gives its one formula.
std::optional<Ident> assigned_variable(const Ast::Command& step);

}  // namespace vanto::LoopInvariantInference
