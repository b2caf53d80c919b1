/*
 * Verifies a procedure against the contract of each refinement mapping of its module, and has
 * lists of proof obligations proved. For each mapping, `analyze_proc` chooses the contract, and
 * `analyze_proc_to_spec` adds loop invariants if asked, generates the verification conditions and
 * hands them to `process_obligations`. The class and lemma checks of the driver end in that last
 * function too, so a change to it reaches them all. Each of its runs lies between `Decider::start`
 * and `Decider::stop`, which must stay paired.
 */
#include <algorithm>

#include "analyses/inference/inference.h"
#include "analyses/interpreter/interpreter.h"
#include "ast/lookup.h"
#include "ast/print_ast.h"
#include "ast/program_tables.h"
#include "ast/vcgen/vcgen.h"
#include "decision/decider.h"
#include "driver/analyze.h"
#include "fenwa/fenwa.h"
#include "form/print_form.h"
#include "util/debug.h"
#include "util/files.h"
#include "util/format.h"
#include "util/messages.h"
#include "util/settings.h"

namespace vanto::Analyze {

using namespace Ast;

namespace {

constexpr auto debug_id = Debug::register_debug_module("Analyze");

void debug(LazyText text) { Debug::debug_lmsg(debug_id, 0, text); }

// Writes one formula per line; prefix "out", module List and procedure add give "out_List_add.vc".
// A file that exists is left as it is, and the verification goes on without the dump.
void print_vcs_to_file(const ImplModule& module, const ProcDef& proc,
                       const std::vector<Obligation>& obligations) {
  Util::Voice& voice = Util::voice();
  const std::string file =
      fmt::format("{}_{}_{}.vc", CmdLine::vc_prefix, module.name, proc.header.name);
  debug("\nPrinting VCs to file " + file + "...\n");
  if (Util::file_exists(file))
    return voice.amsg("\nVerification condition file " + file +
                      " already exists.\nPlease re-run with new prefix.\n\n");
  std::string contents;
  for (const Obligation& obligation : obligations) {
    const std::string line = PrintForm::wr_form(obligation.form) + "\n";
    voice.amsg(fmt::format("String has {} characters\n", line.size()));
    contents += line;
  }
  Util::write_new_file(file, contents);
}

bool analyze_proc_to_spec(Program& program, ImplModule& module, ProcDef& original,
                          const ProcHeader& header, const Definitions& vardefs) {
  // What the shape analysis infers holds under this contract only, so it stays out of the program.
  std::optional<ProcDef> annotated;
  if (CmdLine::fenwa) {
    annotated = FenwaInterface::analyze_proc(program, module, original, header, vardefs);
    if (CmdLine::print_ast || CmdLine::print_sast)
      Util::voice().amsg("Ast after annotation:\n" + PrintAst::pr_command(annotated->body));
  }
  // `proc` may refer into `annotated`, which therefore has to live until the obligations are
  // generated. Invariants inferred below go into whichever definition was chosen: the local copy,
  // or the program itself.
  ProcDef& proc = annotated ? *annotated : original;
  if (CmdLine::infer)
    LoopInvariantInference::infer_loop_invariants(program, module, proc, header, vardefs);
  else if (CmdLine::interpret)
    Interpreter::test(program, module, proc);

  Util::Voice& voice = Util::voice();
  voice.msg("Generating VCs...\n");
  const std::vector<Obligation> obligations =
      Vcgen::vcs_of_procedure(program, module, proc, header, vardefs,
                              CmdLine::fenwa ? Vcgen::LoopRule::Plain : Vcgen::LoopRule::Context);
  if (CmdLine::print_vcs) print_vcs_to_file(module, proc, obligations);
  voice.msg("Done generating VCs.\n");
  voice.msg("Processing VCs...");
  return process_obligations(fmt::format("{}_{}", proc.header.name, module.name), obligations);
}

bool prove(const Obligation& obligation) {
  return Decider::traced_valid(debug_id, obligation, Decider::FailFast{CmdLine::fail_fast});
}

}  // namespace

bool analyze_proc(Program& program, ImplModule& module, ProcDef& proc) {
  const std::string name = AstUtil::c_name(module.name, proc.header.name).str();
  Util::Voice& voice = Util::voice();
  voice.amsg(Util::verbose ? "\nNow analyzing: ==== Procedure " + name + " ====\n"
                           : "\n[" + name + ":");
  const std::vector<const Mapping*>& mappings = AstUtil::mappings_of(program, module);
  const bool has_mapping = !mappings.empty();
  // Stops at the first mapping that fails, with or without -failfast. Over no mappings `all_of` is
  // true, so `has_mapping` is needed to keep a procedure without a contract from counting as
  // verified.
  const bool verified = std::ranges::all_of(mappings, [&](const Mapping* mapping) {
    // A procedure that the mapping's specification does not declare is held to its own header
    // instead.
    const ProcHeader* declared = AstUtil::find_proc_header(proc.header.name, *mapping->spec);
    if (!declared) voice.msg("Procedure " + name + " is not a public procedure.\n");
    return analyze_proc_to_spec(program, module, proc, declared ? *declared : proc.header,
                                mapping->vardefs);
  });
  voice.amsg(Util::verbose ? "\nDone analyzing Procedure " + name + ".\n" : ":" + name + "]");
  if (!has_mapping)
    Debug::msg("Could not find refinement conditions to analyze spec for procedure " + name + "\n");
  return has_mapping && verified;
}

bool process_obligations(const std::string& run_name, const std::vector<Obligation>& obligations,
                         const std::function<void(std::size_t)>& unproved) {
  Decider::start(run_name);
  Util::voice().msg(
      [&] { return fmt::format("Generated {} proof obligations.\n", obligations.size()); });
  bool all_proved = true;
  // Of three obligations where the second fails, -failfast reports index 1 and never tries the
  // third; otherwise the third is tried too. An empty list is proved, and still makes a run.
  for (std::size_t i = 0; i < obligations.size() && (all_proved || !CmdLine::fail_fast); ++i) {
    if (prove(obligations[i])) continue;
    all_proved = false;
    if (unproved) unproved(i);
  }
  // A procedure makes one counted run per mapping. `analyze_method` relies on this when it
  // withdraws as many methods as there are mappings.
  Decider::stop(run_name.ends_with(CmdLine::init_name) ? Decider::CountsAsMethod::No
                                                       : Decider::CountsAsMethod::Yes);
  return all_proved;
}

}  // namespace vanto::Analyze
