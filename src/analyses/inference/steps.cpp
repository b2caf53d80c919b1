/*
 * Flattens a command into pointers to its steps, in textual order, and reads off a single step its
 * formulas or the variable it assigns. The pointers lead into the given command, which must
 * outlive them.
 */
#include "analyses/inference/steps.h"

#include "ast/ast.h"
#include "ast/command_variables.h"
#include "ast/command_walk.h"
#include "ast/unhandled.h"

namespace vanto::LoopInvariantInference {

using namespace Ast;

std::vector<const Command*> steps_of(const Command& c, LoopTest test, std::string_view operation) {
  std::vector<const Command*> steps;
  const auto visit = [&](const auto& self, const Command& part) -> void {
    if (AstUtil::is_proof_statement(part)) AstUtil::fail_uncaught(operation, part);
    // A loop with pre-body `t := i < n` and post-body `i := i + 1` gives the assignment to `t`,
    // the loop, the assignment to `i`. With `First`, the general case below puts the loop before
    // both. The early return keeps its parts from being visited twice.
    if (const auto* loop = part.as<Loop>(); loop && test == LoopTest::AfterPreBody) {
      self(self, *loop->pre_body);
      steps.push_back(&part);
      self(self, *loop->post_body);
      return;
    }
    // Sequences and choices evaluate nothing themselves, so only their parts appear.
    if (!part.is<Seq>() && !part.is<Choice>()) steps.push_back(&part);
    for (const Command* child : AstUtil::children(part)) self(self, *child);
  };
  visit(visit, c);
  return steps;
}

std::optional<Form> stated_formula(const Command& step) {
  if (const auto* assertion = step.as<Assert>()) return assertion->formula;
  if (const auto* note = step.as<NoteThat>()) return note->formula;
  if (const auto* assumption = step.as<Assume>()) return assumption->formula;
  if (const auto* split = step.as<Split>()) return split->formula;
  return std::nullopt;
}

Forms formulas_of(const Command& step) {
  if (const std::optional<Form> stated = stated_formula(step)) return {*stated};
  if (const auto* havoc = step.as<Havoc>()) return havoc->regions;
  return AstUtil::evaluated_at_top(step);
}

std::optional<Ident> assigned_variable(const Command& step) {
  if (const auto* assign = step.as<VarAssign>()) return assign->target.name;
  // A return with a value counts as an assignment to the result variable; one without a value
  // assigns nothing.
  if (const auto* exit = step.as<Return>(); exit && exit->value) return result_name;
  return std::nullopt;
}

}  // namespace vanto::LoopInvariantInference
