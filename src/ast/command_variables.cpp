/*
 * Computes which variables a command writes, which need saving before it, and which types its
 * targets have. Each analysis looks at what a command does by itself and then recurses into its
 * children. The walk for modified variables simply goes through all children, while the other two
 * use `flow_through` to keep alternatives apart: one carries its state backwards from the end, the
 * other forwards from the start. Proof statements stop the first two walks and make the third
 * fail.
 */
#include "ast/command_variables.h"

#include "ast/ast.h"
#include "ast/command_walk.h"
#include "form/accessors.h"
#include "form/builders.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/print_form.h"
#include "form/type_builders.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"

namespace vanto::AstUtil {

using namespace Ast;

namespace {

/// Does exactly one of the sub-commands run?
bool is_branching(const Command& c) { return c.is<Choice>() || c.is<If>(); }

// Regions that are not variables are dropped silently, whereas `get_havoc_vars` throws on them.
Idents plain_variables(const Forms& fs) {
  return Util::map(Util::filter(fs, FormUtil::is_var), FormUtil::unvar);
}

// An array write is an assignment to the array state, with the array as the second argument of
// `ArrayWrite`. For the value `ArrayWrite(s, a, i, v)` the result is therefore `a`, not the
// target.
Ident written_variable(const VarAssign& assign) {
  if (assign.target.name != FormUtil::array_state_name) return assign.target.name;
  Ident array;
  if (!match(assign.rhs.formula,
             through_types(op(ArrayWrite, _, through_types(var(&array)), _, _)))) {
    Util::voice().fail("get_modified_vars: ill-formed array assignment '{}'.\n",
                       Util::Quote(PrintForm::wr_form(assign.rhs.formula)));
  }
  return array;
}

/// What `c` modifies, not counting its sub-commands.
Idents modified_at_top(const Command& c) {
  if (const auto* assign = c.as<VarAssign>()) return {written_variable(*assign)};
  if (const auto target = allocated_variable(c)) return {target->name};
  if (const auto* havoc = c.as<Havoc>()) return plain_variables(havoc->regions);
  if (const auto* pick = c.as<PickAny>()) return FormUtil::names_of(pick->vars);
  if (const auto* pick = c.as<PickWitness>()) return FormUtil::names_of(pick->vars);
  if (const auto* call = c.as<ProcCall>()) {
    // The modifies clause comes from the callee's header, so calls must have been resolved before
    // this runs.
    if (!call->header || !call->header->contract.modifies)
      throw Failure("[util] tried to deoptionify None");
    return plain_variables(Specs::formulas(*call->header->contract.modifies));
  }
  return {};
}

// Collects in text order but with each command's own names reversed, so that the final reversal in
// `get_modified_vars` puts later commands first and keeps the order within each. `havoc x, y; z :=
// 1` collects `y, x, z` and yields `z, x, y`.
void collect_modified(const Command& c, Idents& backwards) {
  Util::append(backwards, Util::reversed(modified_at_top(c)));
  // Comes after the command's own names are added, so picked variables count although the body is
  // not entered.
  if (is_proof_statement(c)) return;
  for (const Command* child : children(c)) collect_modified(*child, backwards);
}

/// Carries `state` through the sub-commands in the order given: from each to the next or, if they
/// are alternatives, into each of them, joining the results.
template <class State, class Step>
State flow_through(const Command& c, const std::vector<const Command*>& parts, State state,
                   Step step) {
  if (!is_branching(c)) {
    for (const Command* part : parts) state = step(*part, std::move(state));
    return state;
  }
  // Each alternative starts from a copy of the same incoming state, so none sees what another
  // added. What came in is repeated in each result, hence the removal of duplicates.
  State joined;
  for (const Command* part : parts) Util::append(joined, step(*part, state));
  return Util::remove_dups(joined);
}

/// The variables to save before `c`, given those to save after it.
Idents variables_to_old(const Command& c, Idents later) {
  // Runs from the end to the start: an assignment adds its target, and an allocation before it
  // takes the name out again. `x := new C; x := y` needs nothing saved, but in the opposite order
  // `x` remains. If only one branch allocates `x`, it remains through the other.
  if (is_proof_statement(c)) return later;
  if (const auto receiver = receiver_of_value(c)) later.insert(later.begin(), *receiver);
  if (const auto target = allocated_variable(c)) std::erase(later, target->name);
  const auto parts = is_branching(c) ? children(c) : Util::reversed(children(c));
  return flow_through(c, parts, std::move(later), variables_to_old);
}

void report_undeclared(const Forms& fs, const TypedIdents& known) {
  std::string names;
  for (Ident x : FormUtil::fv(FormUtil::mk_tuple(fs)))
    if (!FormUtil::lookup_type(known, x)) names += x.str() + ' ';
  if (!names.empty())
    Util::voice().amsg("WARNING: The following variables are not declared.\n" + names + '\n');
}

TypedIdents variables_by_type(const Command& c, TypedIdents known) {
  if (is_proof_statement(c)) {
    Util::voice().fail("get_all_variables_rec: uncaught pattern matching case '{}'.\n",
                       Util::Quote(kind_name(c)));
  }
  // The check precedes the recording of targets, so `x := x + 1` reports `x` unless something
  // earlier declared it.
  report_undeclared(evaluated_at_top(c), known);
  if (const auto* assign = c.as<VarAssign>()) known.push_back(assign->target);
  if (const auto target = allocated_variable(c)) known.push_back(*target);
  if (const auto* call = c.as<ProcCall>(); call && call->result) {
    if (call->header) {
      known.insert(known.begin(), {*call->result, call->header->result_type});
    } else {
      // The result's type is known only from the header. Without one the result is not recorded,
      // and later reads of it are reported as undeclared.
      Util::voice().amsg("WARNING: Missing callee header.\n");
    }
  }
  return flow_through(c, children(c), std::move(known), variables_by_type);
}

}  // namespace

std::optional<Ident> receiver_of_value(const Command& c) {
  if (const auto* assign = c.as<VarAssign>()) return assign->target.name;
  if (const auto* call = c.as<ProcCall>()) return call->result;
  return std::nullopt;
}

std::optional<TypedIdent> allocated_variable(const Command& c) {
  if (const auto* alloc = c.as<Alloc>()) return alloc->target;
  if (const auto* alloc = c.as<ArrayAlloc>()) return alloc->target;
  return std::nullopt;
}

// Formulas of assertions, assumptions, invariants and `such_that` clauses are not included, so
// their variables do not lead to warnings about undeclared ones.
Forms evaluated_at_top(const Command& c) {
  if (const auto* branch = c.as<If>()) return {branch->condition};
  if (const auto* loop = c.as<Loop>()) return {loop->condition};
  if (const auto* exit = c.as<Return>(); exit && exit->value) return {*exit->value};
  if (const auto* assign = c.as<VarAssign>()) return {assign->rhs.formula};
  if (const auto* alloc = c.as<ArrayAlloc>()) return alloc->dimensions;
  if (const auto* call = c.as<ProcCall>()) return call->args;
  return {};
}

Idents get_havoc_vars(const Havoc& havoc) {
  return Util::map(havoc.regions, [](Form region) {
    if (!skip_types(region).is_var()) throw InvalidArgument("AstUtil.get_havoc_vars");
    return skip_types(region).name();
  });
}

Idents get_modified_vars(const Command& c) {
  Idents backwards;
  collect_modified(c, backwards);
  return Util::reversed(backwards);
}

// The walk starts with nothing to save after `c`. Repeated assignments add a name repeatedly, so
// duplicates go at the end.
Idents get_variables_to_old(const Command& c) { return Util::remove_dups(variables_to_old(c, {})); }

TypedIdents get_all_variables_by_type(const Command& c) {
  return Util::remove_dups(variables_by_type(c, {}));
}

}  // namespace vanto::AstUtil
