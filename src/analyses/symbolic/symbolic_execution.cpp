/*
 * Executes procedures symbolically, with one state for each path, so that a command maps a list of
 * states to a list of states. Work flows from `do_it` through `analyse_class` and `analyse_method`
 * to `analyse_proc`, which runs the body by `exec_command` and stores a summary. A call
 * instantiates the callee's summary with the caller's values instead of running the body again.
 * States that have returned travel along in the lists, passed over by later commands, until a call
 * clears their mark for the caller.
 */
#include "analyses/symbolic/symbolic_execution.h"

#include "analyses/symbolic/effects.h"
#include "ast/command_variables.h"
#include "ast/command_walk.h"
#include "ast/lookup.h"
#include "ast/unhandled.h"
#include "form/builders.h"
#include "form/simplifying_builders.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/overloaded.h"
#include "util/scoped_value.h"
#include "util/settings.h"
#include "util/strings.h"

namespace vanto::SymbolicExecution {

using namespace Ast;
using namespace AstUtil;
using namespace FormUtil;

namespace {

constexpr const char* internal_names[] = {alloc_set_name, array_class_name, result_name,
                                          hidden_name};

// Both `summaries_` and `in_progress_` use this key, so lookups for a procedure must build it the
// same way.
Ident procedure_key(Ident module, Ident procedure) {
  return Util::qualify_if_needed(module.str(), procedure.str());
}

// An array is recognised by the beginning of its type's name and is recorded without dimensions.
// Other globals start with the symbol `init` gives them, which `global_map` later replaces at
// calls.
void add_global(Variables& variables, const StaticVarRecord& global) {
  if (global.type.str().starts_with(array_class_name))
    variables.arrays = Util::set_add({global.name, {}}, variables.arrays);
  else
    variables.values = Util::set_add({global.name, init(global.name)}, variables.values);
}

// A local without an initial value is bound to `undefined` of its name. Unlike globals, arrays are
// told by the form of their type here.
void add_decl_value(Variables& variables, const VarDecl& local) {
  const Form value = Specs::formula_of(local.init).value_or(undefined(local.name));
  if (local.type.is(TypeArray))
    variables.arrays = Util::set_add({local.name, {}}, variables.arrays);
  else
    variables.values = Util::set_add({local.name, value}, variables.values);
}

/// Applies `change` to the states that have not returned.
SymStates run(SymStates states, const auto& change) {
  // Returned states keep their place in the list unchanged. The list is taken by value, so a
  // caller that passes a constant one gets a changed copy and can use the original again.
  for (SymState& state : states)
    if (!state.returned) change(state);
  return states;
}

/// Removes the states that have returned from `states`, and gives them.
SymStates take_returned(SymStates& states) {
  const auto has_returned = [](const SymState& state) { return state.returned; };
  // The copies must be made before the erasure, which removes the same states from the caller's
  // list.
  SymStates returned = Util::filter(states, has_returned);
  std::erase_if(states, has_returned);
  return returned;
}

SymStates exec_return(const Return& exit, SymStates states) {
  debug(3, "executing a 'return' command\n");
  return run(std::move(states), [&](SymState& state) {
    // The returned value is kept as the variable `result_name`, where `after_return` finds it; a
    // return without a value stores the symbol `none`. From then on the mark makes `run` and
    // `exec_bc` leave the state alone.
    replace_VarValue(state, result_name, exit.value.value_or(mk_var("none")));
    state.returned = true;
  });
}

// Gathers what an iteration may change, from the commands both before and after the test. The
// variables that receive the results of calls are added separately to those of
// `get_modified_vars`.
Idents modified_by(const Loop& loop) {
  const auto of = [](const Command& body) {
    Idents modified = get_modified_vars(body);
    for (const ProcCall* call : find_all<ProcCall>(body))
      if (call->result) modified.push_back(*call->result);
    return modified;
  };
  return Util::union_of(of(*loop.pre_body), of(*loop.post_body));
}

/// The values of the arguments, for the callee's parameters.
SubstMap argument_map(const ProcCall& call, const SymState& caller) {
  // Pairs parameters and arguments by position. The count is checked first because the loop
  // indexes both lists together. Arguments are evaluated in the caller's state, so passing `x`
  // while it holds 5 maps the parameter to 5.
  const VarDecls& formals = get_callee_hdr(call).formals;
  if (formals.size() != call.args.size())
    Util::voice().fail("exec_proc_call: wrong number of arguments for {}.\n", call.name);
  SubstMap arguments;
  for (std::size_t i = 0; i < formals.size(); ++i)
    arguments.push_back({formals[i].name, evaluate(caller, call.args[i])});
  return arguments;
}

/// The callee's return ends the callee only, and what it returns goes to `target`.
SymState after_return(Ident target, SymState callee) {
  // The result has to be read before its binding is erased. The erasure keeps the callee's result
  // from being taken for the caller's own when the states are merged.
  const std::optional<Form> result = lookup_binding(callee.values, result_name);
  std::erase_if(callee.values, [](const Binding& binding) { return binding.name == result_name; });
  if (result) rebind(callee, target, *result);
  // If the mark stayed, the commands after the call would be skipped as if the caller had
  // returned.
  callee.returned = false;
  return callee;
}

void debug_map(const char* title, const SubstMap& m) {
  debug(5, [&] { return fmt::format("{} = {}\n", title, pr_substMap(m)); });
}

}  // namespace

// One executor serves the whole task, so summaries made for one method are reused by the others.
// Lemmas bring a warning only, and the result is true whenever the run gets to its end.
bool do_it(const Program& program, const Common::Task& task) {
  Util::Voice& voice = Util::voice();
  if (CmdLine::sast_vc) {
    voice.fail(
        "SymbolicExecution: symbolic execution does not work with simplified AST, use -nosastvc "
        "option.");
  }
  Executor executor(program);
  debug(1, [&] {
    return fmt::format("Initial variables of the program (plus Vanto internal variables [{}]):\n{}",
                       fmt::join(internal_names, ", "), show_vars(executor.program_vars()));
  });
  if (!task.lemmas.empty()) voice.warn_unplaced("SymbolicExecution: lemmas not proved.");

  // A task that names neither methods nor classes means the whole program.
  if (task.methods.empty() && task.classes.empty())
    for (const ImplModule& module : program.impls) executor.analyse_class(module.name);
  for (const auto& [module, procedure] : task.methods) executor.analyse_method(module, procedure);
  for (const std::string& module : task.classes) executor.analyse_class(module);
  voice.amsg("End of symbolic execution\n");
  return true;
}

Executor::Executor(const Program& program) : program_(program) {
  for (Ident x : internal_names) program_vars_.values.push_back({x, init(x)});
  for (const StaticVarRecord& global : program.static_vars) add_global(program_vars_, global);
}

// Built on first use from the program's variables and then cached. Names in both the
// implementation and the specification are added once: with own `a`, `b` and shown `b`, `c`, the
// additions are `a`, `b`, `c`. Each goes to the front, so `c` ends up first.
const Variables& Executor::module_vars(Ident module) {
  if (const auto it = module_vars_.find(module); it != module_vars_.end()) return it->second;
  Variables variables = program_vars_;
  const Idents own = names_of(must_find_im(module, program_).vars);
  const Idents shown = names_of(must_find_sm(module, program_).vars);
  for (Ident x : Util::concat(own, Util::difference(shown, own)))
    variables.values.insert(variables.values.begin(), {x, init(x)});
  return module_vars_[module] = std::move(variables);
}

void Executor::analyse_class(Ident module) {
  const ImplModule& impl = must_find_im(module, program_);
  Util::voice().amsg(fmt::format("\n  -----  Starting analysis of module {}  -----\n", module));
  debug(1, [&] {
    return fmt::format("Common variables to module {}:\n{}", module,
                       show_vars(module_vars(module)));
  });
  for (const ProcDef& proc : impl.procs) analyse_method(module, proc.header.name);
}

void Executor::analyse_method(Ident module, Ident procedure) {
  print_paths(module, procedure, analyse_proc(module, procedure));
}

// The first analysis returns the full final states, locals included, while later requests get the
// purified summary. Code that needs the summary must therefore read `summaries_`, as `summary_of`
// does.
SymStates Executor::analyse_proc(Ident module, Ident procedure) {
  const Ident key = procedure_key(module, procedure);
  if (const auto it = summaries_.find(key); it != summaries_.end()) {
    debug(1, key.str() + " already analysed.\n");
    return it->second;
  }
  // A summary is stored only after the body has been executed, so a procedure met again before
  // that is calling itself, directly or through others. Without this stop the analysis would
  // descend without end.
  if (Util::contains(in_progress_, key))
    Util::voice().fail("SymbolicExecution: procedure {} is recursive.", key);
  const ScopedValue started(in_progress_, Util::set_add(key, in_progress_));

  debug(1, key.str() + " not yet analysed, starting analysis.\n");
  const ProcDef& proc = must_find_proc(procedure, must_find_im(module, program_));
  SymState initial{module_vars(module)};
  for (const VarDecl& local : proc.locals) add_decl_value(initial, local);
  debug_state(2, fmt::format("Initial state for procedure {}:", procedure), initial);

  SymStates states = exec_command(proc.body, {initial});
  const auto is_local = [&](Ident x) { return find_var(x, proc.locals) != nullptr; };
  summaries_[key] =
      Util::map(states, [&](const SymState& state) { return purify_state(is_local, state); });
  debug(1, "analysis of " + key.str() + " done.\n");
  return states;
}

// Basic commands take the states one by one, because a call can turn one state into several.
// Choices and conditionals borrow the list, since they start more than one branch from it; the
// other kinds can consume it.
SymStates Executor::exec_command(const Command& c, SymStates states) {
  const auto on_each = [&](const Basic& basic) {
    SymStates results;
    for (SymState& state : states) Util::append(results, exec_bc(basic.command, std::move(state)));
    return results;
  };
  return std::visit(Overloaded{
                        on_each,
                        [&](const Seq& seq) { return exec_seq(seq.commands, std::move(states)); },
                        [&](const Choice& choice) { return exec_choice(choice.commands, states); },
                        [&](const If& conditional) { return exec_if(conditional, states); },
                        [&](const Loop& loop) { return exec_loop(loop, std::move(states)); },
                        [&](const Return& exit) { return exec_return(exit, std::move(states)); },
                        [&](const auto&) -> SymStates {
                          Util::voice().fail("exec_command: {} should be desugared.\n",
                                             Util::Quote(keyword_of(c)));
                        },
                    },
                    c.node);
}

// A returned state passes through untouched. Apart from calls, a basic command yields exactly one
// state.
SymStates Executor::exec_bc(const BasicCommand& c, SymState state) {
  if (state.returned) return {state};
  if (const auto* call = std::get_if<ProcCall>(&c)) return exec_proc_call(*call, state);
  apply_effect(c, state);
  return {state};
}

SymStates Executor::exec_seq(const Commands& commands, SymStates states) {
  debug(3, "executing a sequence of commands\n");
  // Every command starts from all the paths left by the one before, so paths multiply: from one
  // open state, two successive choices between two assignments give four.
  for (const Command& c : commands) states = exec_command(c, std::move(states));
  return states;
}

// Each alternative starts from the same states, and the results follow the order of the
// alternatives.
SymStates Executor::exec_choice(const Commands& alternatives, const SymStates& states) {
  debug(3, "executing a 'choice' command\n");
  SymStates results;
  for (const Command& c : alternatives) Util::append(results, exec_command(c, states));
  return results;
}

// Both branches start from copies of the same states, one with the condition and one with its
// negation added to the path. The else branch is executed first, yet its results come after those
// of the then branch. No test is made whether a path condition can hold.
SymStates Executor::exec_if(const If& c, const SymStates& states) {
  debug(3, "executing a 'if' command\n");
  const auto where = [&](Form condition) {
    return run(states,
               [&](SymState& state) { add_path_condition(state, evaluate(state, condition)); });
  };
  const SymStates else_results = exec_command(*c.else_branch, where(smk_not(c.condition)));
  return Util::concat(exec_command(*c.then_branch, where(c.condition)), else_results);
}

// Covers any number of iterations by executing the body once from arbitrary values. If `x` is 0
// before a loop that increments it, `x` is made unknown first, so the state after the loop knows
// the negated test but not the count. The results are the paths that leave at the test and those
// that return before, in or after it within the loop.
SymStates Executor::exec_loop(const Loop& loop, SymStates states) {
  debug(3, "executing a 'loop' command\n");
  const Idents modified = modified_by(loop);
  const auto to_any_iteration = [&](SymState& state) {
    for (Ident x : modified) {
      // An array's elements are separate bindings, so giving the variable an unknown value is not
      // enough; its old cells must go too.
      forget_cells(state, x);
      rebind(state, x, unknown(x));
    }
  };
  // A path that has returned before the test passes the rest of the loop by.
  SymStates returned = take_returned(states);
  SymStates at_test = exec_command(*loop.pre_body, run(std::move(states), to_any_iteration));
  Util::append(returned, take_returned(at_test));
  // Works on a copy of `at_test`, which is needed twice: for entering the rest of the body and for
  // leaving the loop. A loop without an invariant adds true.
  const auto where = [&](Form test) {
    return run(at_test, [&](SymState& state) {
      add_path_condition(state, Specs::formula_of(loop.invariant).value_or(mk_true()));
      add_path_condition(state, evaluate(state, test));
    });
  };
  // A path that goes round again is one of those that the unknown values stand for.
  SymStates iterated = exec_command(*loop.post_body, where(loop.condition));
  return Util::concat(returned, where(mk_not(loop.condition)), take_returned(iterated));
}

const SymStates& Executor::summary_of(const ProcCall& call) {
  // A first analysis answers with the callee's locals, which would replace those of the caller.
  analyse_proc(call.module, call.name);
  return summaries_.at(procedure_key(call.module, call.name));
}

// Maps the symbols for the callee's values at entry to what the caller holds at the call. If the
// summary sets `g` to its entry value plus 1 and the caller has 5 for `g`, the substitution gives
// 5 plus 1. A variable unknown to the caller stops the analysis.
SubstMap Executor::global_map(const ProcCall& call, const SymState& caller) {
  return Util::map(module_vars(call.module).values, [&](const Binding& global) -> Binding {
    const std::optional<Form> value = lookup_binding(caller.values, global.name);
    if (!value)
      Util::voice().fail("exec_proc_call: the caller has no value for {}.\n", global.name);
    return {init(global.name).name(), *value};
  });
}

SymStates Executor::exec_proc_call(const ProcCall& call, const SymState& caller) {
  debug(3, fmt::format("executing a 'procCall' command to \"{}.{}\".\n", call.module, call.name));
  debug_state(4, "state before call:", caller);
  // This copy protects the stored summary, which other calls instantiate with other values. Each
  // of its states becomes one path of the caller.
  SymStates states = summary_of(call);
  debug_states(5, "formal_res =", states);

  const SubstMap arguments = argument_map(call, caller), globals = global_map(call, caller);
  debug_map("argument_map", arguments);
  debug_map("global_map", globals);
  // Substitution must precede the merge: the caller's own values may contain the same entry
  // symbols, which there mean the caller's entry and must not be replaced.
  for (SymState& state : states) state = apply_subst(Util::concat(arguments, globals), state);
  debug_states(5, "formal_result =", states);

  // A call that discards its result still binds it, under a fixed name.
  const Ident target = call.result.value_or("intermediate_result");
  debug_map("result_map", {{result_name, mk_var(target)}});
  for (SymState& state : states) state = after_return(target, state);
  debug_states(5, "real_result =", states);

  for (SymState& state : states) state = merge_state(state, caller);
  debug_states(4, "states after call:", states);
  return states;
}

}  // namespace vanto::SymbolicExecution
