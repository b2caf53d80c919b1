/*
 * Takes each class through one pipeline: a field map built from the declarations, a pass over the
 * definitions, the fixed point over the methods, the verdict and, where that is favourable, the
 * rewriting of its formulas. One field map is handed through all these steps and is lowered in
 * place, so the rewriting sees what the methods did to it. A class that is not static leaves the
 * pipeline after a message.
 */
#include "analyses/instantiation/instantiation.h"

#include "analyses/instantiation/declarations.h"
#include "analyses/instantiation/formulas.h"
#include "analyses/instantiation/methods.h"
#include "analyses/instantiation/trace.h"
#include "analyses/instantiation/transformation.h"
#include "ast/lookup.h"
#include "ast/variables.h"
#include "util/format.h"
#include "util/lists.h"

namespace vanto::Static {

using namespace Ast;
using namespace AstUtil;

namespace {

std::string verdict(Ident module, const Outcome& outcome) {
  const std::string failed = fmt::to_string(fmt::join(outcome.failed, ", "));
  // A class without public methods ends here too, with an empty list of failures, since `Outcome`
  // asks for strictly more successes than failures.
  if (!outcome.instantiable) {
    return fmt::format("Module {} is not instantiable.\nThe following methods failed:\n{}", module,
                       failed);
  }
  if (outcome.failed.empty()) return fmt::format("Module {} is instantiable.\n\n", module);
  return fmt::format("Module {} is instantiable\nexcept for these methods: {}\n\n", module, failed);
}

}  // namespace

void analyze_program(const Program& program, const std::vector<std::string>& classes) {
  const std::vector<const ImplModule*> modules =
      Util::map(classes, [&](Ident name) { return &must_find_im(name, program); });
  for (const ImplModule* module : modules) analyze_impl(program, *module);
}

void analyze_impl(const Program& program, const ImplModule& module) {
  Util::Voice& voice = Util::voice();
  voice.amsg(fmt::format("Analyzing module {}...\n", module.name));
  if (!is_static_class(program, module))
    return voice.amsg(fmt::format("Module {} is not a static class.\n\n", module.name));

  EscMap fields = initialize_fields(program, module);
  const Definitions definitions = collect_all_vardefs(program);
  // `analyze_methods` repeats this pass only after a method has changed a field. Without it here,
  // a class whose methods change nothing would be judged with dependent variables that were never
  // brought into line.
  for (const Definition& definition : definitions)
    handle_dependent_var(program, fields, definition);
  trace("Initialized field map:\n");
  print_analysis_state(fields);

  const Outcome outcome = analyze_methods(program, module, fields, definitions);
  voice.amsg(verdict(module.name, outcome));
  if (outcome.instantiable) transform_impl(program, module, fields);
}

bool is_static_class(const Program& program, const ImplModule& module) {
  // The conditions run from left to right, so the specification module is looked up only for an
  // unclaimed class.
  return !module.owner &&
         std::ranges::all_of(must_find_sm(module.name, program).vars, is_static_field) &&
         std::ranges::all_of(module.vars, is_static_field) &&
         std::ranges::all_of(module.procs, is_static_method);
}

bool is_static_method(const ProcDef& proc) { return !Util::contains(get_locals(proc), this_name); }

}  // namespace vanto::Static
