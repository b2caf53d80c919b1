/*
 * Computes nested fixed points. The innermost repeats one method body until its maps settle;
 * around it, a work list runs until no summary is outstanding; and as soon as a method changes the
 * field map, all summaries are dropped and the work starts again from the public methods. Between
 * such restarts the definitions are applied to the field map, and at the end the recorded
 * summaries decide which public methods failed.
 */
#include "analyses/instantiation/methods.h"

#include "analyses/instantiation/commands.h"
#include "analyses/instantiation/declarations.h"
#include "analyses/instantiation/formulas.h"
#include "analyses/instantiation/trace.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/strings.h"

namespace vanto::Static {

using namespace Ast;

namespace {

WorkList mk_work_list(const Program& program, const ImplModule& module) {
  return Util::map(public_methods(module), [&](Method method) {
    return Work{method, mk_public_context(program, *method.proc)};
  });
}

/// Repeats the body until the maps are stable, which takes care of its loops as well.
bool analyze_body(CommandAnalysis& analysis, const Maps& maps, const Command& body) {
  // `maps` is the object that `analysis` works on, so it changes during the call and `before` has
  // to be a copy. Just the answer of the last pass counts, the one that began and ended with the
  // same maps; a failure or success reported on the way is superseded.
  for (;;) {
    trace("Entering analyze...\n");
    const Maps before = maps;
    print_analysis_state(maps.fields);
    print_analysis_state(maps.locals);
    const bool ok = analysis.analyze_command(body);
    if (maps == before) return ok;
  }
}

Context final_context(const ProcHeader& header, const EscMap& locals) {
  Context context;
  // `at` finds these entries because `initialize_locals` has made one for the result and for each
  // formal.
  if (has_result(header)) context.result = locals.at(result_name);
  for (const VarDecl& formal : header.formals) context.args.push_back(locals.at(formal.name));
  return context;
}

// Holds the field map by reference, so the caller sees each lowering at once. The call graph is
// built once, while the summaries live only until the next restart.
class ClassAnalysis {
 public:
  ClassAnalysis(const Program& program, const ImplModule& module, EscMap& fields)
      : program_(program),
        module_(module.name),
        fields_(fields),
        callers_(build_call_graph(program, module)) {}

  /// Computes the summaries afresh. False if that changed the field map, on which they all rest.
  bool summarize(WorkList pending) {
    summaries_.clear();
    for (;;) {
      trace([&] { return "Work list:\n" + Util::join("\n", pending, string_of_work) + "\n\n"; });
      if (pending.empty()) return true;
      const EscMap before = fields_;
      const WorkList more = analyze_method(pending.front());
      // The rest of the list is abandoned here. `pending` is a copy, so the caller can start over
      // from the same initial list.
      if (fields_ != before) return false;
      // The finished work goes before the new is merged in. A recursive method may ask for itself
      // again; were it still in the list, the union would take it for a duplicate and the erasure
      // would then lose it.
      pending.erase(pending.begin());
      pending = Util::union_of(pending, more);
    }
  }

  const SummaryTable& summaries() const { return summaries_; }

 private:
  /// Answers the further work: the callees that lack a summary and, if that of the method has
  /// changed, its callers.
  WorkList analyze_method(const Work& work) {
    const ProcDef& proc = *work.method.proc;
    Maps maps{fields_, initialize_locals(program_, proc, work.context)};
    Util::voice().amsg(fmt::format("\nAnalyzing method {}...\n", proc.header.name));
    trace("Initialized local variable map:\n");
    print_analysis_state(maps.locals);

    CommandAnalysis analysis(program_, module_, summaries_, maps);
    Summary summary;
    if (analyze_body(analysis, maps, proc.body)) summary = final_context(proc.header, maps.locals);
    // Kept even if the method failed: its writes lower the fields all the same, and `summarize`
    // compares this map with the one before.
    fields_ = std::move(maps.fields);

    trace([&] { return fmt::format("Final field map for method {}:\n", proc.header.name); });
    print_analysis_state(fields_);
    trace("Final local variable map:\n");
    print_analysis_state(maps.locals);
    // An unchanged summary gives the callers nothing new, and that is what lets the work list run
    // dry.
    if (!summaries_.record(work, summary)) return analysis.dependencies();
    return Util::union_of(analysis.dependencies(), work_of_callers(work.method));
  }

  // A caller is redone in the contexts recorded for it so far. One that has no summary yet adds
  // nothing, as it will meet the new summary when its turn comes.
  WorkList work_of_callers(Method callee) {
    WorkList work;
    for (Method caller : callers_[callee.full_name()])
      Util::append(work, summaries_.work_of(caller));
    return work;
  }

  const Program& program_;
  Ident module_;
  EscMap& fields_;
  CallGraph callers_;
  SummaryTable summaries_;
};

}  // namespace

Outcome analyze_methods(const Program& program, const ImplModule& module, EscMap& fields,
                        const Definitions& definitions) {
  ClassAnalysis analysis(program, module, fields);
  const WorkList initial = mk_work_list(program, module);
  // The field map only moves down, so the restarts come to an end.
  while (!analysis.summarize(initial))
    for (const Definition& definition : definitions)
      handle_dependent_var(program, fields, definition);

  Idents failed;
  // A public method may also have been analysed in contexts that arise from calls within the
  // class, and a failure in one of those counts against it. With five public methods and two
  // failures, 3 > 2 holds; with four and two, 2 > 2 does not.
  for (const Work& work : initial)
    if (!analysis.summaries().successful(work.method)) failed.push_back(work.method.full_name());
  return {.instantiable = initial.size() - failed.size() > failed.size(), .failed = failed};
}

}  // namespace vanto::Static
