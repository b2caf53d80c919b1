/*
 * Sorts methods into kinds and finds the methods they call, by walking their bodies.
 * `test_command` does the walk for the kinds: `imethod`, `umethod` and `no_calls_inline` differ
 * only in the `CommandTest` they hand it. Callees are looked up by name and become `MethodInfo`
 * values again, so `compute_extent` can ask for the callees of a callee. Which methods count as
 * inlined or atomic is read from the lists in `CmdLine` at each question, so those must be set
 * before. A `MethodInfo` points into the program, which has to outlive it.
 */
#include "analyses/commute/methods.h"

#include "analyses/commute/debug_lines.h"
#include "ast/command_walk.h"
#include "ast/lookup.h"
#include "ast/print_ast.h"
#include "ast/variables.h"
#include "form/match.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/overloaded.h"
#include "util/settings.h"

namespace vanto::Commute {

using namespace Ast;

namespace {

Ident callee_name(const ProcCall& call) { return AstUtil::c_name(call.module, call.name); }

bool is_inlined(Ident method) { return Util::contains(CmdLine::inline_methods, method.str()); }

// Compares a pair of class and method name, whereas `is_inlined` compares the joined
// `Class.method`; the two option lists have different element types.
bool is_atomic(const MethodInfo& method) {
  return Util::contains(CmdLine::not_parallel_methods,
                        Common::Member{method.module->name.str(), method.proc->header.name.str()});
}

/// What the body of an invocation method may do.
struct InvocationRules {
  const Program& program;
  Idents locals;
  Idents ghosts;

  bool is_local(Ident x) const { return Util::contains(locals, x); }

  // No array or field may be read or written in the formula, and each free name must be a local.
  // For a local `i`, `i + 1` passes; with a name `g` that is not local, `i + g` fails.
  bool iform(Form f) const {
    for (ConstValue access : {ArrayRead, ArrayWrite, FieldRead, FieldWrite})
      if (f.contains(access)) return false;
    return std::ranges::all_of(f.free_names(), [&](Ident x) { return is_local(x); });
  }

  bool iforms(const Forms& fs) const {
    return std::ranges::all_of(fs, [&](Form f) { return iform(f); });
  }

  // The order of the cases matters. A ghost variable may get any value, so its right side is not
  // looked at; a local needs a right side that passes `iform`. What is left must be a field,
  // accessed through a local variable.
  bool allows(const VarAssign& assign) const {
    const Ident x = assign.target.name;
    if (Util::contains(ghosts, x)) return true;
    if (is_local(x)) return iform(assign.rhs.formula);
    // Filled in by the `match` below, so `is_local(receiver)` has to stay the last operand of the
    // conjunction.
    Ident receiver;
    const auto object = through_types(var(&receiver));
    return AstUtil::is_field(x, program) &&
           match(skip_types(assign.rhs.formula),
                 either(op(FieldWrite, _, object, _), op(FieldRead, _, object))) &&
           is_local(receiver);
  }

  // Commands that store into a variable need a local target, and the formulas they evaluate must
  // pass `iform`. Kinds without a case of their own are accepted.
  bool icommand(const BasicCommand& command) const {
    return std::visit(
        Overloaded{
            [&](const VarAssign& c) { return allows(c); },
            [&](const Alloc& c) { return is_local(c.target.name); },
            [&](const ArrayAlloc& c) { return is_local(c.target.name) && iforms(c.dimensions); },
            [&](const ProcCall& c) {
              // The qualifier is needed: inside the unnamed namespace, `is_inlined(Ident)` hides
              // the overload that takes a call.
              return !Commute::is_inlined(c) && (!c.result || is_local(*c.result)) &&
                     iforms(c.args);
            },
            [](const auto&) { return true; },
        },
        command);
  }
};

// Only calls can fail here. A body without calls is therefore an update method whatever it
// assigns, and if it keeps to its locals it is an invocation method as well.
bool ucommand(const BasicCommand& command) {
  const auto* call = std::get_if<ProcCall>(&command);
  return !call || is_inlined(callee_name(*call));
}

// The mirror image of `ucommand`: here a call must not be inlined. An inlined callee is reported
// at level 1 already, the others only at level 2.
bool no_calls_inlined(const BasicCommand& command) {
  const auto* call = std::get_if<ProcCall>(&command);
  if (!call) return true;
  const Ident callee = callee_name(*call);
  const bool inlined = is_inlined(callee);
  debug(inlined ? 1 : 2, [&] {
    return fmt::format("{} is {}an inlined procedure.\n", callee, inlined ? "" : "not ");
  });
  return !inlined;
}

// The message puts "an" before `kind`, so `kind` should begin with a vowel sound, as "invocation"
// and "object" do.
bool has_kind(const MethodInfo& method, std::string_view kind, const CommandTest& test) {
  const bool holds = test_command(test, method.proc->body);
  debug(2, [&] {
    return holds ? fmt::format("{} is an {} method.\n", method.name, kind)
                 : fmt::format("{} is not an {} method.\n\n", method.name, kind);
  });
  return holds;
}

}  // namespace

// The result keeps the addresses of `program` and of parts of it. Two results for the same method
// of the same program are equal, which the set operations on `Methods` rely on.
MethodInfo get_proc_info(const Program& program, Ident class_name, Ident method) {
  const ImplModule& module = AstUtil::must_find_im(class_name, program);
  return {&program, &module, &AstUtil::must_find_proc(method, module),
          AstUtil::c_name(class_name, method)};
}

const ProcDef& get_proc_def(const Program& program, Ident class_name, Ident method) {
  return *get_proc_info(program, class_name, method).proc;
}

std::string method_names(const Methods& methods) {
  return join_names(Util::map(methods, [](const MethodInfo& m) { return m.name; }), " ");
}

void print_extent(int level, const std::string& title, const Methods& methods) {
  debug(level, [&] { return title + "[ " + method_names(methods) + " ]\n"; });
}

bool is_inlined(const ProcCall& call) { return is_inlined(callee_name(call)); }

// Walks the command and stops at the first part that fails, so `test.basic` may not see the later
// ones. A hook replaces the walk for its kind of command; it receives `test` itself and can call
// `test_command` to go on into the parts. An empty sequence or choice holds.
bool test_command(const CommandTest& test, const Command& command) {
  debug(5, [&] { return "test_command: " + PrintAst::pr_command(command); });
  const auto holds = [&](const Command& part) { return test_command(test, part); };
  return std::visit(
      Overloaded{
          [&](const Basic& cell) { return test.basic(cell.command); },
          [&](const Seq& c) {
            return test.seq ? test.seq(test, c) : std::ranges::all_of(c.commands, holds);
          },
          [&](const Choice& c) {
            return test.choice ? test.choice(test, c) : std::ranges::all_of(c.commands, holds);
          },
          [&](const If& c) {
            if (test.conditional) return test.conditional(test, c);
            return test.formula(c.condition) && holds(*c.then_branch) && holds(*c.else_branch);
          },
          [&](const Loop& c) {
            // Without a hook, the test covers the commands before the exit condition, the
            // condition and the commands after it, and nothing else of the loop.
            if (test.loop) return test.loop(test, c);
            return holds(*c.pre_body) && test.formula(c.condition) && holds(*c.post_body);
          },
          [&](const Return& c) { return c.value ? test.formula(*c.value) : test.otherwise; },
          [&](const auto&) { return test.otherwise; },
      },
      command.node);
}

// A method named with -notparallel is refused before its body is looked at, so it can only be an
// update method.
bool imethod(const MethodInfo& method) {
  if (is_atomic(method)) return false;
  // The lambdas below hold `rules` by reference; it lives until `has_kind` returns.
  const InvocationRules rules{*method.program, AstUtil::get_locals(*method.proc),
                              AstUtil::get_ghostvars(*method.program)};
  return has_kind(method, "invocation",
                  {.basic = [&](const BasicCommand& c) { return rules.icommand(c); },
                   .formula = [&](Form f) { return rules.iform(f); }});
}

// For a method named with -notparallel the answer comes without a walk, and so without the debug
// line of `has_kind`.
bool umethod(const MethodInfo& method) {
  return is_atomic(method) || has_kind(method, "object", {.basic = ucommand});
}

void check_decomp(const MethodInfo& method) {
  if (!imethod(method) && !umethod(method))
    Util::voice().fail("{} is not an update method or an invocation method.", method.name);
}

bool no_calls_inline(const ProcDef& proc) {
  print_ident_list(1, "Inlined procedures",
                   Idents(CmdLine::inline_methods.begin(), CmdLine::inline_methods.end()));
  debug(2, [&] { return PrintAst::pr_proc_def("", proc); });
  return test_command({.basic = no_calls_inlined}, proc.body);
}

// Prints on every call, also when there are no callees, so asking twice for the same method shows
// the list twice.
Methods get_callees(const MethodInfo& method) {
  Methods callees;
  for (const ProcCall* call : AstUtil::find_all<ProcCall>(method.proc->body))
    callees = Util::set_add(get_proc_info(*method.program, call->module, call->name), callees);

  Util::Voice& voice = Util::voice();
  voice.amsg(fmt::format("{} {}\n", method.name,
                         callees.empty() ? "does not invoke any methods." : "directly invokes:"));
  for (const MethodInfo& callee : callees) voice.amsg(fmt::format("    {}\n", callee.name));
  voice.amsg("\n");
  return callees;
}

// A worklist: `pending` holds methods that were reached but not yet expanded, `extent` those
// already taken. The method itself is included only if some call leads back to it. If m calls a,
// and a calls a and b, the extent is a, b.
Methods compute_extent(const MethodInfo& method) {
  Methods extent;
  for (Methods pending = get_callees(method); !pending.empty();) {
    const MethodInfo next = pending.front();
    pending.erase(pending.begin());
    // Must come before the callees of `next` are subtracted from the extent. Otherwise a method
    // that calls itself would be queued again and the loop would not end.
    extent.push_back(next);
    // An atomic method belongs to the extent, but what it calls is not added on its account.
    if (is_atomic(next)) {
      Util::voice().amsg(fmt::format(
          "{} is considered atomic by use of the '-notparallel' option.\n\n", next.name));
    } else {
      pending = Util::union_of(pending, Util::difference(get_callees(next), extent));
    }
  }
  print_extent(0, fmt::format("The extent of {} is: ", method.name), extent);
  return extent;
}

// Repeated calls are kept: a body that calls the same method twice gives two entries, unlike
// `get_callees`.
std::vector<ProcCall> compute_callee_multiset(const MethodInfo& method) {
  if (is_inlined(method.name) || is_atomic(method)) return {};
  std::vector<ProcCall> calls;
  for (const ProcCall* call : AstUtil::find_all<ProcCall>(method.proc->body)) {
    if (is_inlined(*call)) continue;
    calls.push_back(*call);
    // Changes the copy just made; the call in the program keeps its flag.
    calls.back().external = false;
  }
  return Util::reversed(calls);
}

}  // namespace vanto::Commute
