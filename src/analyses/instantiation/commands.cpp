/*
 * Walks a method body once and lowers the escape types in the shared maps to fit each assignment,
 * call and return. Values that flow into one another end up with a common type, so information
 * passes in both directions. Calls are answered from the summary table; those without an entry are
 * collected as dependencies for the caller to resolve. A false result means a forbidden write or a
 * failed callee, whereas code of an unexpected form throws.
 */
#include "analyses/instantiation/commands.h"

#include "analyses/instantiation/declarations.h"
#include "analyses/instantiation/formulas.h"
#include "analyses/instantiation/trace.h"
#include "ast/command_variables.h"
#include "ast/command_walk.h"
#include "ast/lookup.h"
#include "ast/print_ast.h"
#include "form/builders.h"
#include "form/match.h"
#include "form/ml_print_form.h"
#include "form/print_form.h"
#include "form/type_reconstruct.h"
#include "util/lists.h"

namespace vanto::Static {

using namespace Ast;
using namespace AstUtil;
using PrintAst::pr_basic_cmd;
using PrintAst::pr_command;

namespace {

std::string outcome(bool ok) { return ok ? "PASSED.\n\n" : "FAILED.\n\n"; }

/// The front end has moved all that a condition computes into assignments before it.
void check_condition(Form condition) {
  trace("Analyzing loop.\n");
  if (!match(condition, through_types(either(bool_const(), var()))))
    throw Failure("Unrecognized form for condition: " + MlPrintForm::wr_form(condition) + "\n");
}

bool is_hidden_set(const Program& program, Ident x) {
  // The name must be exactly the hidden set of the class in its own prefix, and that class must
  // exist; a name without a prefix is never one.
  const std::optional<Ident> module = module_of(x);
  return module && is_valid_class(program, *module) && x == c_name(*module, hidden_name);
}

/// An instance field always is: there it is the object written that must not have escaped.
bool is_writeable_member(const Program& program, Ident module, Ident x) {
  const VarDecl* decl = vd_of_field(program, x);
  if (!decl) throw Failure("Could not find var_decl for " + x.str());
  if (decl->field) return true;
  // Static state is writeable just within the class under analysis, and there only if it is
  // abstract or private.
  return mname_of_field(*decl) == module && (decl->abstract || is_private_var_decl(program, *decl));
}

}  // namespace

bool CommandAnalysis::analyze_command(const Command& c) {
  if (c.is<Contradict>()) throw Failure("Unrecognized command " + pr_command(c) + "\n");
  if (const auto* branch = c.as<If>()) check_condition(branch->condition);
  if (const auto* loop = c.as<Loop>()) check_condition(loop->condition);
  if (const auto* ret = c.as<Return>()) analyze_return(*ret);
  const auto analyze_child = [this](const Command* child) { return analyze_command(*child); };
  // `all_of` stops at the first child that fails, so after false the maps and the dependencies
  // cover only part of the body. A command without children succeeds.
  const bool ok =
      c.is<Basic>() ? analyze_basic(c) : std::ranges::all_of(children(c), analyze_child);
  trace("\n");
  return ok;
}

bool CommandAnalysis::analyze_basic(const Command& c) {
  trace([&] { return "Analyzing [1]: " + pr_basic_cmd(c.as<Basic>()->command) + "\n"; });
  if (const auto* assign = c.as<VarAssign>()) return analyze_assign(*assign);
  if (const auto* call = c.as<ProcCall>()) return analyze_proc_call(*call);
  if (const auto target = allocated_variable(c)) return ok_to_write(target->name);
  // These commands leave the maps as they are.
  if (c.is<Skip>() || c.is<Assert>() || c.is<NoteThat>() || c.is<Assume>() || c.is<Havoc>())
    return true;
  throw Failure("Unrecognized basic command " + pr_command(c) + "\n");
}

bool CommandAnalysis::analyze_assign(const VarAssign& assign) {
  const Ident x = assign.target.name;
  // A forbidden target does not end the work here: the types are still lowered below, and the
  // verdict is joined in at the end.
  const bool target_ok = ok_to_write(x);
  if (!target_ok) trace([&] { return "Not ok to write lhs of " + pr_basic_cmd(assign) + "\n"; });
  // Adding to a hidden set has its own rule for the types and succeeds whatever `target_ok` says.
  if (is_hidden_set(program_, x)) {
    handle_hidden_update(assign);
    return true;
  }
  const EscType before = maps_.get_result(x);
  const Form value = TypeReconstruct::reconstruct_types({}, assign.rhs.formula).form;
  // The minimum of both sides is stored in the target and then pushed into the variables of the
  // value, because after the assignment both may name the same object.
  const EscType both = min_esc_type(before, result_of_form(program_, maps_, value));
  maps_.set_result(x, both);
  // `set_form_result` has to stand on the left of `&&`; on the right it would be skipped for a
  // forbidden target, and the value would keep its earlier type.
  const bool ok = set_form_result(program_, maps_, value, both) && target_ok;
  trace([&] { return "\n" + outcome(ok); });
  return ok;
}

void CommandAnalysis::handle_hidden_update(const VarAssign& assign) {
  const Ident hidden = assign.target.name;
  Ident object;
  // Just the form H := H Un {x} is accepted, with the set on the left and a single variable as the
  // element.
  if (!match(assign.rhs.formula, op(Cup, through_types(named(hidden.str())),
                                    op(FiniteSetConst, through_types(var(&object))))))
    throw Failure("Unexpected rhs in handle_hidden_update: " + pr_basic_cmd(assign));
  const EscType members = get_set_elem_esc_type(maps_.get_result(hidden));
  // The element type of the set and the type of the object are adjusted together, and each gets
  // its own half of the pair.
  const auto [element, added] = special_min_esc_type(members, maps_.get_result(object));
  maps_.set_result(hidden, EscType::set(element));
  maps_.set_result(object, added);
}

bool CommandAnalysis::analyze_proc_call(const ProcCall& call) {
  // The key for the summary is the callee together with the types of this call, so the same method
  // may need several summaries.
  Work work{callee_of(program_, call)};
  bool ok = true;
  if (call.result) {
    ok = ok_to_write(*call.result);
    // The result variable is looked up among the locals, not in the maps as a whole.
    work.context.result = maps_.locals.at(*call.result);
  }
  const VarDecls& formals = work.method.proc->header.formals;
  for (std::size_t i = 0; i < call.args.size(); ++i)
    work.context.args.push_back(argument_type(call.args[i], formals.at(i)));

  // There are four cases: no entry yet, so the call is noted and taken to succeed; an empty entry,
  // so the callee failed; a context that differs from ours, so its types are carried back; and an
  // equal one, which changes nothing.
  const Summary* summary = summaries_.find(work);
  if (!summary)
    dependencies_ = Util::set_add(work, std::move(dependencies_));
  else if (!summary->has_value())
    ok = false;
  else if (**summary != work.context)
    apply_summary(call, **summary);
  trace([&] { return pr_basic_cmd(call) + " " + outcome(ok); });
  return ok;
}

/// Null lets nothing escape. It takes the shape of the formal, which the callee may dereference.
EscType CommandAnalysis::argument_type(Form arg, const VarDecl& formal) {
  const EscType t = result_of_form(program_, maps_, arg);
  return t.is(EscType::Kind::Null) ? initial_value_of_local(program_, Tval::Unesc, formal) : t;
}

void CommandAnalysis::apply_summary(const ProcCall& call, const Context& summary) {
  // A call that uses its result needs a summary that has one, or `value` throws. Arguments are
  // paired by position, so the summary must have one for each.
  if (call.result)
    maps_.update_result_of_form(FormUtil::mk_var(*call.result), summary.result.value());
  for (std::size_t i = 0; i < call.args.size(); ++i)
    maps_.update_result_of_form(call.args[i], summary.args[i]);
}

void CommandAnalysis::analyze_return(const Return& ret) {
  trace([&] { return "Analyzing [2]: " + pr_command(ret); });
  // A constant has no entry in the maps that could be lowered, so returning it needs no work.
  if (!ret.value || skip_types(*ret.value).is_const()) return;
  Ident x;
  if (!match(*ret.value, through_types(var(&x))))
    throw Failure("Unexpected return value " + PrintForm::wr_form(*ret.value) + "\n");
  const EscType value = maps_.get_result(x);
  // All returns share the one entry for the result, so its type ends up fitting each returned
  // variable. One visited earlier is not lowered again by a later return in the same pass.
  const EscType both = min_esc_type(value, maps_.get_result(result_name));
  maps_.set_result(x, both);
  maps_.set_result(result_name, both);
}

bool CommandAnalysis::ok_to_write(Ident x) const {
  // The lookup of a member must come last, since it throws for a name without a declaration, as a
  // local may be.
  const bool ok = x == FormUtil::array_state_name || x == alloc_set_name || maps_.locals.find(x) ||
                  is_writeable_member(program_, module_, x);
  trace_write(x.str(), ok);
  return ok;
}

}  // namespace vanto::Static
