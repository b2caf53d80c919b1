#include "analyses/commute/commute.h"

#include "analyses/commute/both_orders.h"
#include "analyses/commute/debug_lines.h"
#include "analyses/commute/sections.h"
#include "ast/definitions.h"
#include "ast/lookup.h"
#include "ast/print_ast.h"
#include "ast/sast/frames.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/settings.h"

namespace vanto::Commute {

using namespace Ast;

namespace {

// What a method does to the names given with -commute.

/// The variables that the method writes itself, or through inlined calls.
Idents written_by(const MethodInfo& method) {
  return Sast::modified_vars_of(extract_invocation_section(*method.proc, {}));
}

/// The commute names that are among `changed`, or are defined from them.
Idents affected_commute_names(const Program& program, const Idents& changed) {
  return Util::intersect(commute_names(),
                         Vcgen::defined_affected_by(changed, Vcgen::all_definitions(program)));
}

/// Is it an invocation method that leaves all the work on the commute names to its callees?
bool only_invokes(const MethodInfo& method) {
  return imethod(method) && no_calls_inline(*method.proc) &&
         affected_commute_names(*method.program, written_by(method)).empty();
}

/// Can a call of the method stand for its body? Not if its contract hides a change of a commute
/// name, which would then pass for unchanged.
bool is_described_by_contract(const MethodInfo& method) {
  Idents declared;
  for (Form item : modified_items(method.proc->header.contract))
    Util::append(declared, Sast::mod_upper_bound(item));
  const Idents changed = Util::concat(declared, written_by(method));
  if (method.proc->header.is_public)
    Util::append(declared, Sast::silent_vars(*method.program, *method.module));
  const Idents hidden =
      Util::difference(affected_commute_names(*method.program, changed), declared);
  if (!hidden.empty()) {
    Util::voice().amsg(fmt::format("{} changes {}, which its modifies clause does not list.\n",
                                   method.name, join_names(hidden)));
  }
  return hidden.empty() && umethod(method);
}

// Pairs of methods.

bool same_call(const ProcCall& a, const ProcCall& b) {
  return a.result == b.result && a.module == b.module && a.name == b.name && a.args == b.args;
}

/// Do the two make the same calls, however often?
bool check_multiset(const MethodInfo& x, const MethodInfo& y) {
  const auto includes = [](const std::vector<ProcCall>& all, const std::vector<ProcCall>& some) {
    return std::ranges::all_of(some, [&](const ProcCall& call) {
      return std::ranges::any_of(all, std::bind_front(same_call, call));
    });
  };
  const std::vector<ProcCall> of_x = compute_callee_multiset(x), of_y = compute_callee_multiset(y);
  return includes(of_x, of_y) && includes(of_y, of_x);
}

bool methods_commute(const MethodInfo& x, const MethodInfo& y) {
  Util::Voice& voice = Util::voice();
  if (only_invokes(y)) {
    voice.amsg(fmt::format(
        "{} is an invocation method that does not have calls to inlined methods, so it commutes "
        "with {}\n\n",
        y.name, x.name));
    return true;
  }
  const std::string pair = fmt::format("{} and {}", x.name, y.name);
  voice.amsg("Checking if " + pair + " commute...\n");
  const bool updates =
      is_described_by_contract(x) && is_described_by_contract(y) && object_sections_commute(x, y);
  const bool invocations = check_multiset(x, y);
  if (updates && invocations)
    voice.amsg(pair + " commute.\n\n");
  else if (updates)
    voice.amsg("The invocation sections of " + pair + " do not commute.\n\n");
  else if (invocations)
    voice.amsg("The update sections of " + pair + " do not commute.\n\n");
  else
    voice.amsg("Neither the invocation nor the update sections of " + pair + " commute.\n\n");
  return updates && invocations;
}

// Extents.

/// Does the first of the methods commute with itself and with the others?
bool first_commutes(const Methods& methods) {
  Util::Voice& voice = Util::voice();
  print_extent(1, "\nextent_commute on: ", methods);
  const MethodInfo& x = methods.front();
  if (only_invokes(x)) {
    debug(1, [&] { return x.name.str() + " is an invocation method.\n"; });
    voice.amsg(
        x.name.str() +
        " is an invocation method and has no inlined calls, so it commutes with any method.\n");
    return true;
  }
  if (!std::ranges::all_of(methods, std::bind_front(methods_commute, x))) return false;
  voice.amsg(x.name.str() + " commutes with all other methods.\n\n");
  return true;
}

struct ExtentResult {
  bool parallel;
  /// The members that were given up on, the last first, and then the arguments of -inline.
  std::vector<std::string> inlined;
  Methods commuting;
};

/// A member that fails is left to its callers, as if inlined, and the rest are checked afresh.
ExtentResult extent_commute(Methods to_do) {
  Util::Voice& voice = Util::voice();
  std::vector<std::string> inlined = CmdLine::inline_methods;
  Methods done;
  while (!to_do.empty()) {
    const bool commutes = first_commutes(to_do);
    const MethodInfo x = to_do.front();
    to_do.erase(to_do.begin());
    if (commutes) {
      done.push_back(x);
    } else if (CmdLine::no_inlining || (done.empty() && to_do.empty())) {
      voice.amsg(fmt::format("Verification failed for {}.\n\n", x.name));
      return {false, inlined, {}};
    } else {
      voice.amsg(fmt::format("Verification failed for {}, trying inlining it and do all over.\n\n",
                             x.name));
      inlined.insert(inlined.begin(), x.name.str());
      to_do = Util::concat(std::exchange(done, {}), to_do);
    }
  }
  print_extent(1, "\nextent_commute on: ", to_do);
  return {true, inlined, done};
}

// Clients.

bool check_methods(const MethodInfo& client) {
  Util::Voice& voice = Util::voice();
  debug(1, [&] {
    return fmt::format("Analysing method{}:\n{}\n", client.name,
                       PrintAst::pr_proc_def(client.module->name, *client.proc));
  });
  const Methods extent = compute_extent(client);
  for (const MethodInfo& member : extent) check_decomp(member);
  voice.amsg("All methods can be separated.\n\n\n");

  const ExtentResult result = extent_commute(extent);
  voice.amsg(
      fmt::format("The methods that commute are: {}\nThe inlined methods are: {}\n"
                  "=== {} {} be parallelized. ===\n\n",
                  method_names(result.commuting), Util::join(" ", result.inlined), client.name,
                  result.parallel ? "might" : "cannot"));
  return result.parallel;
}

bool check_commute(const Program& program, const std::vector<Common::Member>& members) {
  const Methods clients = Util::map(members, [&](const Common::Member& member) {
    return get_proc_info(program, member.class_name, member.name);
  });
  print_extent(1, "Methods to analyze: ", clients);
  bool all_parallel = true;
  for (const MethodInfo& client : clients) all_parallel &= check_methods(client);
  return all_parallel;
}

bool run_class(const Program& program, const std::string& name) {
  const ImplModule& module = AstUtil::must_find_im(name, program);
  Util::voice().amsg(
      fmt::format("\n  -----  Starting analysis of module {}  -----\n", module.name));
  std::vector<Common::Member> members;
  for (const ProcDef& proc : module.procs) members.push_back({name, proc.header.name.str()});
  return check_commute(program, members);
}

/// A name that stands for nothing is changed by no method, so everything would commute.
void check_names(const Program& program) {
  Util::Voice& voice = Util::voice();
  for (Ident x : commute_names())
    if (!AstUtil::vd_of_field(program, x))
      voice.fail("Commute: the program declares no variable {}.", x);
  for (const ImplModule& module : program.impls)
    for (const VarDecl& decl : module.vars)
      if (AstUtil::vd_of_field(program, init(decl.name)))
        voice.fail("Commutativity analysis needs the name {} for the initial value of {}.",
                   init(decl.name), decl.name);
}

}  // namespace

bool run_commute(const Program& program, const Common::Task& task) {
  Util::Voice& voice = Util::voice();
  if (CmdLine::sast_vc) {
    voice.fail(
        "Commutativity analysis cannot determine separability with -sastvc, use '-nosastvc' "
        "option.\n");
  }
  check_names(program);
  if (!task.lemmas.empty()) voice.warn_unplaced("run_commute: lemmas not proved.");
  bool all_parallel = true;
  for (const std::string& name : task.classes) all_parallel &= run_class(program, name);
  return all_parallel && check_commute(program, task.methods);
}

}  // namespace vanto::Commute
