/*
 * Takes a run from the Java sources to its verdict. `invoke` passes the front end's result through
 * the conversion to `Ast::Program`, checks the task against that program, and then either runs the
 * static analysis alone or prepares the program and verifies it. The phases change one `program`
 * in place, so their order matters.
 */
#include "driver/phase_chain.h"

#include "analyses/armc/armc.h"
#include "analyses/commute/commute.h"
#include "analyses/instantiation/instantiation.h"
#include "ast/background.h"
#include "ast/definition_checks.h"
#include "ast/encapsulation/encapsulation.h"
#include "ast/print_ast.h"
#include "ast/sast/sast.h"
#include "decision/decider.h"
#include "decision/isabelle/lemma_file.h"
#include "driver/analyze.h"
#include "driver/front_end.h"
#include "form/heap_fields.h"
#include "jast/jast2ast.h"
#include "util/files.h"
#include "util/format.h"
#include "util/messages.h"
#include "util/settings.h"
#include "util/strings.h"

namespace vanto {
namespace {

Ast::Program to_intermediate_form(const Jast::Program& source) {
  Ast::Program program = Jast2ast::c_program(source);
  // `heap_fields` is state shared beyond this function, and is filled from the program just
  // converted, before its definitions are checked.
  FormUtil::heap_fields = NameSet(Background::get_ref_fields(program));
  Vcgen::check_definitions(program);
  // Comes after both the conversion and the definition checks, so the warnings of both are out
  // before the run ends.
  Util::voice().fail_if_warned("CONVERSION TO Ast FAILED.");
  if (CmdLine::print_ast) Util::voice().amsg(PrintAst::pr_program(program));
  return program;
}

void prepare_for_analysis(Ast::Program& program) {
  Encapsulation::encapsulation_analysis(program);
  if (!CmdLine::sast_vc) return;
  Sast::ast2sast(program);
  if (CmdLine::print_sast) Util::voice().amsg(PrintAst::simplified_program(program));
}

/// "one assume statement", "3 assume statements"; "one lemma proved by sorry".
std::string counted(int count, std::string_view thing, std::string_view after = "") {
  return count == 1 ? fmt::format("one {}{}", thing, after)
                    : fmt::format("{} {}s{}", count, thing, after);
}

/// A success names what it takes on trust: the assume statements, the warnings past which
/// -resilient went on, leaving out what they were about, and the lemmas that nobody proved.
std::string verdict_line(bool verified, int assume_count) {
  // A failed run names nothing that it took on trust.
  if (!verified) return "-1=== Verification FAILED.";
  std::vector<std::string> trusted;
  if (assume_count > 0) trusted.push_back(counted(assume_count, "assume statement"));
  if (const int ignored = Util::voice().ignored_warnings(); ignored > 0) {
    trusted.push_back(counted(ignored, "ignored warning"));
  }
  if (const int unproved = Vclemmas::sorry_lemmas_used(); unproved > 0) {
    trusted.push_back(counted(unproved, "lemma", " proved by sorry"));
  }
  if (trusted.empty()) return "0=== Verification SUCCEEDED.";
  // Two assume statements and one sorry lemma give "(modulo 2 assume statements and one lemma
  // proved by sorry)". The counts are read at the call, so it has to follow the analysis.
  return fmt::format("0=== Verification SUCCEEDED (modulo {}).", Util::join(" and ", trusted));
}

}  // namespace

std::vector<std::string> library_files() {
  if (CmdLine::builtin_std) return {};
  return {Util::lib_name("Object.java"), Util::lib_name("Array.java")};
}

bool invoke() {
  const Javajast::Converted source = run_front_end(library_files());
  Ast::Program program = to_intermediate_form(source.program);
  // Has to precede the analyses, which look up the task's classes and methods by name and expect
  // to find them.
  Analyze::check_task(program, source.task);
  if (CmdLine::armc_out) ArmcI::translate_program(program);
  if (CmdLine::static_analysis) {
    Static::analyze_program(program, source.task.classes);
    return true;
  }
  prepare_for_analysis(program);

  Util::Voice& voice = Util::voice();
  // `Analyze::analyze` returns false at once without `CmdLine::verify`, so the failed verdict is
  // announced beforehand.
  if (!CmdLine::verify) voice.amsg("*** VERIFICATION WILL FAIL, -noverify option given.\n");
  const bool verified = CmdLine::commute ? Commute::run_commute(program, source.task)
                                         : Analyze::analyze(program, source.task);
  voice.amsg("\n" + verdict_line(verified, source.assume_count) + "\n");
  return verified;
}

}  // namespace vanto
