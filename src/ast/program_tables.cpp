/*
 * Builds the lookup tables of a program in one pass over each of its lists and keeps them in the
 * program itself. `tables` makes them on first use and again when the length of a list has
 * changed; `mappings_of` reads from them. The tables hold pointers to modules, mappings and
 * definition lists, so these must keep their addresses while the tables are in use.
 */
#include "ast/program_tables.h"

#include <algorithm>

namespace vanto::AstUtil {

using namespace Ast;

namespace {

bool has_owned_var(const SpecModule& module) {
  return std::ranges::any_of(module.vars,
                             [](const VarDecl& decl) { return decl.owner.has_value(); });
}

std::shared_ptr<const ProgramTables> make_tables(const Program& program) {
  auto made = std::make_shared<ProgramTables>(ProgramTables{.specs = program.specs.size(),
                                                            .impls = program.impls.size(),
                                                            .mappings = program.mappings.size()});
  const auto add_definitions = [&](const Definitions& definitions) {
    for (const Definition& definition : definitions) {
      std::vector<const Definitions*>& lists = made->defined_in[definition.name];
      // Looking at the last entry is enough to avoid duplicates, because one list is finished
      // before the next begins: if a list defines x, y and x again, the second x finds this list
      // at the back.
      if (lists.empty() || lists.back() != &definitions) lists.push_back(&definitions);
    }
  };
  for (const SpecModule& module : program.specs) {
    if (!module.vars.empty() || !module.constdefs.empty()) {
      const ImplModule* impl = program.impls.find(module.name);
      for (const Definition& constant : module.constdefs)
        made->declared_in[constant.name].push_back(made->declaring.size());
      // `declaring.size()` is the position that the module's entry is about to get, so the entry
      // must be pushed after both loops. With two entries present, the names are recorded under 2.
      for (const VarDecl& decl : module.vars)
        made->declared_in[decl.name].push_back(made->declaring.size());
      made->declaring.push_back({&module, impl ? impl->owner : std::nullopt});
    }
    if (!module.constdefs.empty() || !module.vardefs.empty()) made->defining.push_back(&module);
    add_definitions(module.constdefs);
    add_definitions(module.vardefs);
    if (!module.invariants.empty() || !module.free_invariants.empty())
      made->with_invariants.push_back(&module);
  }
  for (const ImplModule& module : program.impls) {
    if (module.owner) made->claimed_by[*module.owner].push_back(&module);
    add_definitions(module.constdefs);
    add_definitions(module.vardefs);
  }
  // The lists were filled in program order, so they can be turned round only once the loop over
  // the implementation modules is done.
  for (auto& [owner, claimed] : made->claimed_by) std::ranges::reverse(claimed);
  for (const Mapping& mapping : program.mappings) {
    made->mappings_of[mapping.impl].push_back(&mapping);
    add_definitions(mapping.vardefs);
    if (mapping.impl->owner || has_owned_var(*mapping.spec)) made->claiming.push_back(&mapping);
  }
  return made;
}

}  // namespace

// `made` refers to the program's own pointer. Only the three counts are compared, so a module
// exchanged for another goes unnoticed. Making the tables anew replaces the old ones, so a
// reference obtained earlier must not be kept while modules are being added.
const ProgramTables& tables(const Program& program) {
  const std::shared_ptr<const ProgramTables>& made = program.tables;
  if (!made || made->specs != program.specs.size() || made->impls != program.impls.size() ||
      made->mappings != program.mappings.size())
    program.tables = make_tables(program);
  return *program.tables;
}

// The key is the module's address: pass the module that the mappings point to, as a copy of it
// finds nothing. The static empty list lets the function return a reference even then.
const std::vector<const Mapping*>& mappings_of(const Program& program, const ImplModule& module) {
  static const std::vector<const Mapping*> none;
  const auto& all = tables(program).mappings_of;
  const auto found = all.find(&module);
  return found == all.end() ? none : found->second;
}

}  // namespace vanto::AstUtil
