/*
 * Runs the whole analysis of one procedure, from its conversion into a graph of guarded commands
 * to the annotated result. A procedure with a clashing name is returned unchanged, before any
 * global state is touched. Otherwise the options, the decider and the predicates are reset, the
 * graph is built and enriched step by step in place, and the outcome of `Fenwa::analyze` is
 * written back into the procedure. The steps share the graph, so each sees what the earlier ones
 * added to it.
 */
#include "fenwa/fenwa.h"

#include <algorithm>

#include "ast/command_walk.h"
#include "ast/lookup.h"
#include "ast/sast/frames.h"
#include "ast/variables.h"
#include "fenwa/formulas.h"
#include "fenwa/options.h"
#include "fenwa/services.h"
#include "fenwa/setup/carry.h"
#include "fenwa/setup/conversion.h"
#include "fenwa/setup/initial_predicates.h"
#include "fenwa/setup/propagation.h"
#include "fenwa/write_back.h"
#include "form/free_variables.h"
#include "form/old_state.h"
#include "util/debug.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/process.h"
#include "util/settings.h"

namespace vanto::FenwaInterface {

using FenwaUtil::phase;

namespace {

void init() {
  FenwaOptions::readCmdLine();
  FenwaUtil::decider().reset_stats();
  FenwaUtil::decider().clear_cache();
  FenwaPred::reset();
}

/// A name of the procedure that the analysis would confuse with one of its own, or with a value of
/// the pre-state, which never changes.
std::optional<Ident> clashing_name(const Ast::Program& program, const Ast::ProcDef& proc) {
  // Names of old values are refused only where the procedure declares or modifies them. Formulas
  // may mention them, which is why the variables collected from formulas below are not put to this
  // test.
  for (Ident x : Util::concat(AstUtil::get_locals(proc), Sast::modified_vars_of(proc.body)))
    if (FormUtil::is_oldname(x)) return x;
  Idents names = Util::concat(AstUtil::get_locals(proc), AstUtil::get_class_names(program));
  AstUtil::for_each_formula(proc.body, [&](Form f) { Util::append(names, FormUtil::fv(f)); });
  const auto clash = std::ranges::find_if(names, [](Ident x) {
    return FenwaPred::is_reserved_name(x) || x.str().ends_with(FenwaUtil::havoced_suffix);
  });
  return clash == names.end() ? std::nullopt : std::optional(*clash);
}

}  // namespace

Ast::ProcDef analyze_proc(const Ast::Program& program, const Ast::ImplModule& module,
                          const Ast::ProcDef& proc, const Ast::ProcHeader& header,
                          const Ast::Definitions& mapping_defs) {
  // Checked before `init`, so giving up costs nothing but a warning, and the caller can go on with
  // the procedure as it was.
  if (const auto name = clashing_name(program, proc)) {
    Util::voice().warn(proc.header.place,
                       "Fenwa: no invariants are inferred for {}, because the name {} is reserved.",
                       proc.header.name, *name);
    return proc;
  }
  init();
  // Has to come after `init`, which clears the cache of the decider.
  if (!CmdLine::cache_file.empty()) phase("Loading persistent cache", PersistentCache::load_cache);

  // Read before the conversion, so that runs left without an answer during the conversion are
  // counted from this mark too.
  const unsigned unanswered = Util::runs_without_answer();
  FenwaProgram::Program graph = convert_proc({program, module, proc, header, mapping_defs});
  graph.unanswered_runs_before = unanswered;
  propagate_asserts_assumes(graph);
  if (FenwaOptions::pred_discovery)
    phase("Deriving initial predicates", [&] { derive_initial_predicates(graph); });
  if (FenwaOptions::carry) phase("Propagating context", [&] { FenwaCarry::analyze(graph); });
  Debug::print_msg(1, [&] { return print_program(graph); });

  Ast::ProcDef annotated = annotate_proc(graph, Fenwa::analyze(graph), proc);
  if (CmdLine::store_cache)
    phase("Storing persistent cache", [] { FenwaUtil::decider().store_persistent_cache(); });
  return annotated;
}

}  // namespace vanto::FenwaInterface
