/*
 * Executes a procedure's commands directly on a simulated state and checks contracts, assertions
 * and loop invariants as it meets them. A `Run` holds the state of one execution: `interpret_main`
 * prepares it, `interpret_rec` dispatches on the command and recurses, and `interpret_bc` carries
 * out basic commands, where a call gets back to `interpret_rec` through `activate`. A return
 * travels upwards as `Flow::Returned`, while its value waits in `return_value_` for the caller.
 * Failures travel as exceptions, and `interpret` prints those that end the run. Under
 * `test_invariants` the same run also thins out a list of candidate invariants.
 */
#include "analyses/interpreter/interpreter.h"

#include <random>

#include "analyses/interpreter/checks.h"
#include "analyses/interpreter/creation.h"
#include "analyses/interpreter/evaluation.h"
#include "ast/lookup.h"
#include "ast/print_ast.h"
#include "ast/sast/contracts.h"
#include "ast/unhandled.h"
#include "form/print_form.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/overloaded.h"

namespace vanto::Interpreter {

using namespace Ast;
using PrintAst::pr_basic_cmd;

namespace {

/// The candidate invariants of a loop that no iteration has refuted yet.
struct LoopCheck {
  // Shrinks during the run; what is left at the end is the answer of `test_invariants`.
  Forms candidates;
  const Loop& loop;
};

/// How a command ends.
enum class Flow { Next, Returned };

/// A procedure's contract, with the class invariants and frame conditions or without them.
struct Conditions {
  // Both are evaluated in the frame of the procedure they belong to.
  Form pre, post;
};

/// The same numbers in every run of the program.
std::size_t draw_below(std::size_t limit) {
  // Default-seeded and shared by all runs in the process, so a second run continues the sequence
  // instead of repeating it. The limit must not be zero, which `choose` rules out before it draws.
  static std::mt19937 generator;
  return generator() % limit;
}

/// Desugaring makes a test into a choice whose alternatives each begin by assuming one outcome.
const Assume* test_outcome(const Command& alternative) {
  // Only the very first command counts, however deeply sequences are nested; an assumption further
  // on does not make the alternative a test outcome.
  if (const Seq* seq = alternative.as<Seq>())
    return seq->commands.empty() ? nullptr : test_outcome(seq->commands.front());
  static constexpr std::string_view labels[] = {"TrueBranch", "FalseBranch", "LoopConditionHolds",
                                                "LoopConditionFalse"};
  const Assume* assume = alternative.as<Assume>();
  return assume && Util::contains(labels, assume->label) ? assume : nullptr;
}

/// Desugaring cuts the path off after a `return`.
bool is_desugared_return(const Assume& assume) {
  // Both parts are compared, so an assumption of `False` under another label still runs as an
  // ordinary basic command.
  return assume.label == "ProcedureReturn" && assume.formula == Form::boolean(false);
}

std::string evaluated_to_false(const char* what, const BasicCommand& c) {
  return fmt::format("interpret_bc:\n\tThe following {} evaluated to false:\n\t{}", what,
                     pr_basic_cmd(c));
}

void announce_skipping(const ProcDef& proc, const char* reason) {
  Util::voice().amsg(fmt::format("\n\nSkipping interpretation of procedure {}\n({})\n\n",
                                 proc.header.name, reason));
}

// One execution from start to end. The program must outlive it, because the cache of conditions is
// keyed by the addresses of procedures.
class Run {
 public:
  Run(const Program& program, LoopCheck* loop_check) : state_(program), loop_check_(loop_check) {}

  void interpret_main(const ImplModule& module, const ProcDef& proc) {
    // There is no `enter` here: the main procedure uses the frame that the constructor of
    // `ExecState` has pushed.
    instantiate_classes(state_);
    const Conditions conditions = concretized(module, proc);
    // A failure in the precondition means that the starting state does not suit the procedure, so
    // it is skipped and no error is reported. `Undefined` and `NullPointer` pass through to
    // `interpret`.
    try {
      evaluate_preconditions(state_, proc.header.name, conditions.pre);
    } catch (const InterpreterFailure&) {
      return announce_skipping(proc, "Preconditions not satisfied.");
    }
    instantiate_locals(state_, proc);
    // The flow can be dropped, since a return and reaching the end of the body both lead to the
    // postcondition.
    interpret_rec(proc.body);
    evaluate_postconditions(state_, proc.header.name, conditions.post);
    Util::voice().amsg("\nThe execution completed successfully.\n\n");
  }

 private:
  Flow interpret_rec(const Command& c) {
    Util::voice().amsg(".");
    debug([&] { return "\ninterpreting: " + PrintAst::pr_command(c); });
    return std::visit(
        Overloaded{
            [&](const Basic& basic) { return interpret_basic(basic.command); },
            [&](const Seq& seq) { return interpret_seq(seq.commands); },
            [&](const Choice& choice) { return interpret_rec(choose(choice.commands)); },
            [&](const If& test) {
              return interpret_rec(check_form(state_, test.condition) ? *test.then_branch
                                                                      : *test.else_branch);
            },
            [&](const Loop& loop) { return interpret_loop(loop); },
            [&](const Return& exit) { return interpret_return(exit); },
            [&](const auto&) -> Flow { AstUtil::fail_uncaught("interpret_rec", c); },
        },
        c.node);
  }

  // Stops at the first command that returns and hands this on, so that enclosing sequences and
  // loops stop as well.
  Flow interpret_seq(const Commands& commands) {
    for (const Command& c : commands)
      if (interpret_rec(c) == Flow::Returned) return Flow::Returned;
    return Flow::Next;
  }

  // Takes the first alternative whose leading test holds. With `x` equal to 5, a choice between
  // assuming `x > 0` and assuming its negation takes the first. If no test holds, or the
  // alternatives have none, one is drawn at random.
  const Command& choose(const Commands& alternatives) {
    if (alternatives.empty()) throw InterpreterFailure("a choice has no alternatives\n");
    for (const Command& alternative : alternatives) {
      const Assume* outcome = test_outcome(alternative);
      if (outcome && check_form(state_, outcome->formula)) return alternative;
    }
    return alternatives[draw_below(alternatives.size())];
  }

  /// The invariant holds before the part of the body that computes the condition.
  Flow interpret_loop(const Loop& loop) {
    // The invariant is checked on each arrival at the loop head, including the last, where the
    // condition fails. A loop whose body runs 3 times therefore has 4 checks and runs `pre_body` 4
    // times.
    while (true) {
      // The loop under test has its candidates filtered in place of its own invariant, which is
      // not checked in such a run.
      if (loop_check_ && loop_check_->loop.point == loop.point)
        check_candidates(loop_check_->candidates);
      else
        check_invariant(Specs::formula_of(loop.invariant));
      if (interpret_rec(*loop.pre_body) == Flow::Returned) return Flow::Returned;
      if (!check_form(state_, loop.condition)) return Flow::Next;
      if (interpret_rec(*loop.post_body) == Flow::Returned) return Flow::Returned;
    }
  }

  // A loop without an invariant passes; a violated one ends the run.
  void check_invariant(std::optional<Form> invariant) {
    Util::voice().amsg("x");
    if (invariant && !assert_form(state_, *invariant)) {
      throw InterpreterFailure("Violation of user-supplied loop invariant:\n\t" +
                               PrintForm::wr_form(*invariant));
    }
  }

  // A candidate that is dropped once is never tested again, also when the loop is entered anew
  // later in the run.
  void check_candidates(Forms& candidates) {
    Util::voice().amsg("-");
    candidates = Util::filter(candidates, [&](Form f) { return resilient_check_form(state_, f); });
  }

  // The value is kept twice: under `result_name` in the current frame, where the postcondition can
  // refer to it, and in `return_value_`, which outlives that frame.
  Flow interpret_return(const Return& exit) {
    if (exit.value) {
      return_value_ = evaluate(state_, *exit.value);
      state_.bind_local(result_name, *return_value_);
    }
    return Flow::Returned;
  }

  Flow interpret_basic(const BasicCommand& c) {
    debug([&] { return state_.string_of_store_stack(); });
    // This has to be recognised before `interpret_bc`, which would treat it as an assumption and
    // let the path continue.
    if (const auto* assume = std::get_if<Assume>(&c); assume && is_desugared_return(*assume))
      return Flow::Returned;
    // A null access becomes an `InterpreterFailure` that names the command, so that the calls
    // around it can add their own context. After a `Termination` execution goes on with the next
    // command.
    try {
      interpret_bc(c);
    } catch (const NullPointer&) {
      throw InterpreterFailure("NullPointerException: " + pr_basic_cmd(c));
    } catch (const Termination&) {
      // Only this command ends.
    }
    return Flow::Next;
  }

  void interpret_bc(const BasicCommand& c) {
    // Claims and splits share this check. A false assumption is handled differently below: it goes
    // to `report_and_continue`.
    const auto check_assertion = [&](Form f) {
      if (!check_form(state_, f)) fail_unless_resilient(evaluated_to_false("assertion", c));
    };
    const auto proof_step = [&] { AstUtil::fail_uncaught("interpret_bc", c); };
    std::visit(
        Overloaded{
            [](const Skip&) {},
            [](const Hint&) {},
            [&](const VarAssign& assignment) { interpret_assignment(assignment); },
            [&](const Alloc& alloc) { allocate(state_, alloc); },
            [&](const ArrayAlloc& alloc) { allocate_array(state_, alloc); },
            [&](const Claim& claim) { check_assertion(claim.formula); },
            [&](const Split& split) { check_assertion(split.formula); },
            [&](const Assume& assume) {
              if (!check_form(state_, assume.formula))
                report_and_continue(evaluated_to_false("assumption", c));
            },
            [&](const Havoc&) {
              throw InterpreterFailure(
                  "interpret_bc:\n\tProcedures should not contain havocs:\n\t" + pr_basic_cmd(c));
            },
            [&](const ProcCall& call) { invoke_procedure(call); },
            [&](const Instantiate&) { proof_step(); },
            [&](const Mp&) { proof_step(); },
        },
        c);
  }

  // If the right-hand side is itself a write to a field or an array, the target plays no part and
  // the formula is executed for its effect.
  void interpret_assignment(const VarAssign& assignment) {
    if (array_or_field_write(assignment.rhs.formula))
      execute(state_, assignment.rhs.formula);
    else
      state_.assign(assignment.target.name, evaluate(state_, assignment.rhs.formula));
  }

  void invoke_procedure(const ProcCall& call) {
    debug([&] { return fmt::format("Invoking procedure {}\n\n", call.name); });
    // Arguments are evaluated before `activate` enters the new frame, because they refer to the
    // caller's variables.
    const Values arguments = Util::map(call.args, [&](Form f) { return evaluate(state_, f); });
    const ImplModule& module = AstUtil::must_find_im(call.module, state_.program());
    const ProcDef* callee = AstUtil::find_proc(call.name, module);
    if (!callee) throw InterpreterFailure("invoke_procedure: cannot find proc_def");
    const Contract& contract = callee->header.contract;
    try {
      // An external call is held to the concretized contract, any other call to the contract as it
      // is written.
      activate(*callee, arguments,
               call.external
                   ? concretized(module, *callee)
                   : Conditions{contract.precondition.formula, contract.postcondition.formula});
      // Taking the value also empties the member; otherwise a later callee that returns nothing
      // would seem to return this one.
      const std::optional<Value> returned = std::exchange(return_value_, std::nullopt);
      if (call.result && !returned) throw InterpreterFailure("invoke_procedure missing result");
      // By now the callee's frame is gone, so the target is looked up among the caller's
      // variables.
      if (call.result) state_.assign(*call.result, *returned);
    } catch (const InterpreterFailure& failure) {
      // Each enclosing call wraps the message once more, so the text lists the active procedures
      // with the innermost first.
      throw InterpreterFailure(
          fmt::format("\n{}\n\nin\t{}\n\n", failure.message(),
                      PrintAst::pr_proc_header_line(module.name, callee->header)));
    }
    debug([&] { return fmt::format("Returned from {}\n", call.name); });
  }

  // The frame comes first so that formals and locals land in it, and both are bound before the
  // precondition is evaluated. The postcondition must precede `leave`, which drops the variables
  // and the log of old values.
  void activate(const ProcDef& proc, const Values& arguments, Conditions conditions) {
    state_.enter();
    instantiate_formals(state_, proc, arguments);
    instantiate_locals(state_, proc);
    evaluate_preconditions(state_, proc.header.name, conditions.pre);
    interpret_rec(proc.body);
    evaluate_postconditions(state_, proc.header.name, conditions.post);
    state_.leave();
  }

  // Computed once per procedure and run, since a procedure may be called many times.
  Conditions concretized(const ImplModule& module, const ProcDef& proc) {
    if (const auto it = concretized_.find(&proc); it != concretized_.end()) return it->second;
    const Program& program = state_.program();
    return concretized_[&proc] = {
               Sast::concretized_pre(program, module, proc.header),
               Sast::concretized_post(program, module, proc, proc.header, proc.body)};
  }

  ExecState state_;
  /// Null unless candidates are tested.
  LoopCheck* loop_check_;
  // Set by a return with a value and emptied by the call that receives it.
  std::optional<Value> return_value_;
  std::unordered_map<const ProcDef*, Conditions> concretized_;
};

void interpret(const Program& program, const ImplModule& module, const ProcDef& proc,
               LoopCheck* loop_check) {
  const auto report = [](const std::string& error) {
    Util::voice().amsg("\nThe execution could not be completed because of an error:\n" + error +
                       (error.ends_with('\n') ? "" : "\n"));
  };
  try {
    // The heap and all frames belong to this temporary and are gone when the statement ends,
    // however the run went.
    Run(program, loop_check).interpret_main(module, proc);
  } catch (const InterpreterFailure& failure) {
    report(failure.message());
  } catch (const Undefined& undefined) {
    report(undefined.message());
  } catch (const NullPointer&) {
    report("NullPointerException\n");
  }
}

/// Answers whether the procedure could be started.
bool launch(const Program& program, const ImplModule& module, const ProcDef& proc,
            LoopCheck* loop_check) {
  Util::Voice& voice = Util::voice();
  // A run that stops with an error still counts as started, so `test_invariants` then gives the
  // candidates that had survived until that point.
  const bool can_start = proc.header.formals.empty();
  if (can_start) {
    voice.amsg(fmt::format("\n\nInvoking interpreter for procedure: {}\n", proc.header.name));
    interpret(program, module, proc, loop_check);
  } else {
    announce_skipping(proc, "Interpreter must be run on procedures with no arguments.");
  }
  voice.amsg("Exit interpreter.\n");
  return can_start;
}

}  // namespace

void test(const Program& program, const ImplModule& module, const ProcDef& proc) {
  launch(program, module, proc, nullptr);
}

Forms test_invariants(const Program& program, const ImplModule& module, const ProcDef& driver,
                      const Forms& candidates, const Loop& loop) {
  // The candidates are copied, so the caller's list stays as it is. If the run never reaches the
  // loop, all of them come back.
  LoopCheck check{candidates, loop};
  return launch(program, module, driver, &check) ? check.candidates : Forms{};
}

}  // namespace vanto::Interpreter
