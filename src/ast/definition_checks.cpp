#include "ast/definition_checks.h"

#include <map>
#include <set>

#include "ast/command_walk.h"
#include "ast/definitions.h"
#include "ast/lookup.h"
#include "form/match.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/strings.h"

namespace vanto::Vcgen {

using namespace Ast;

namespace {

/// The names that can be reached from one of their own equations, each with the place of its first.
std::map<Ident, Util::Place> cyclic_names(const Definitions& equations) {
  std::map<Ident, Idents> uses;
  for (const Definition& d : equations)
    for (Ident x : d.formula.free_names()) uses[d.name].push_back(x);

  const auto reaches = [&](Ident start) {
    std::set<Ident> seen;
    for (Idents pending = {start}; !pending.empty();) {
      const auto it = uses.find(pending.back());
      pending.pop_back();
      if (it == uses.end()) continue;
      for (Ident x : it->second)
        if (seen.insert(x).second) pending.push_back(x);
    }
    return seen.contains(start);
  };

  std::map<Ident, Util::Place> cyclic;
  for (const Definition& d : equations)
    if (!cyclic.contains(d.name) && reaches(d.name)) cyclic.emplace(d.name, d.place);
  return cyclic;
}

/// In the initial state, the initial values are assumed beside the definitions.
Definitions initial_values(const Program& program) {
  Definitions values;
  const auto add = [&](const VarDecls& decls) {
    for (const VarDecl& decl : decls)
      if (decl.init && !decl.init->formula.free_names().empty())
        values.push_back({*decl.init, decl.name});
  };
  for (const ImplModule& module : program.impls) add(module.vars);
  for (const SpecModule& module : program.specs) add(module.vars);
  return values;
}

/// Leaves out every definition and initial value of the `told` names: -resilient goes on past
/// their warning, and what they say of the initial state could contradict itself.
void leave_out(Program& program, const std::set<Ident>& told) {
  const auto is_told = [&](const Definition& d) { return told.contains(d.name); };
  const auto leave_out_of = [&](auto& module) {
    std::erase_if(module.constdefs, is_told);
    std::erase_if(module.vardefs, is_told);
    for (VarDecl& decl : module.vars)
      if (told.contains(decl.name)) decl.init.reset();
  };
  for (Mapping& mapping : program.mappings) std::erase_if(mapping.vardefs, is_told);
  for (ImplModule& module : program.impls) leave_out_of(module);
  for (SpecModule& module : program.specs) leave_out_of(module);
}

/// Warns of definitions that cannot hold in every state, and returns the names that are defined
/// both in public and in private.
std::set<Ident> check_equations(const Program& program, const Definitions& definitions) {
  for (const Definition& d : definitions)
    if (d.formula.free_names().contains(this_name))
      Util::voice().warn(d.place, "The definition of the static variable {} refers to 'this'",
                         d.name);

  // The class would go by the one and its clients by the other, and the two together could
  // contradict each other.
  std::set<Ident> twice;
  for (const Mapping& mapping : program.mappings) {
    const Definitions public_defs = get_defs(*mapping.spec);
    for (const Definition& d :
         Util::concat(mapping.vardefs, mapping.impl->constdefs, mapping.impl->vardefs)) {
      const Definition* other = AstUtil::find_definition(d.name, public_defs);
      if (!other || other->formula == d.formula) continue;
      Util::voice().warn(d.place, "{} has both a public and a private definition", d.name);
      twice.insert(d.name);
    }
  }
  return twice;
}

/// Checks the statements of one procedure.
struct BodyCheck {
  /// Those that the procedure's class sees.
  const Definitions& definitions;
  const Definitions& all_definitions;
  const NameSet& defined;
  Ident module;
  Ident procedure;
  /// Where the procedure was declared, where a command that the user did not write is told of.
  Util::Place declaration;

  void operator()(const Command& c) const {
    if (const auto* assign = c.as<VarAssign>())
      check_target(assign->target.name, Util::Words("assign"), place_of(assign->rhs));
    if (const auto* havoc = c.as<Havoc>()) check_havoc(*havoc);
  }

  const Util::Place& place_of(const Specs::Written& written) const {
    return written.place.empty() ? declaration : written.place;
  }

  void check_target(Ident x, const Util::Words& action, const Util::Place& place) const {
    if (defined.contains(x))
      Util::voice().warn(place, "Cannot {} the defined variable {} in {}", action, x, procedure);
    check_hidden_dependents(x, place);
  }

  /// A variable defined from another class's variable changes with it. Where the class that
  /// writes it cannot see that definition, it would go on with the old value.
  void check_hidden_dependents(Ident x, const Util::Place& place) const {
    const std::string owner = Util::unqualify_getting_module(x.str());
    if (owner.empty() || owner == module.str()) return;
    for (Ident v : defined_affected_by({x}, all_definitions))
      if (v != x && !AstUtil::find_definition(v, definitions))
        Util::voice().warn(
            place,
            "{} changes {}, which the definition of {} reads, but that definition is hidden "
            "from {}",
            procedure, x, v, module);
  }

  void check_havoc(const Havoc& havoc) const {
    Idents targets;
    for (Form region : havoc.regions)
      if (Ident x; match(region, through_types(var(&x)))) targets.push_back(x);
    // The regions of a havoc have no place of their own, but the formula after `suchThat` has.
    const Util::Place& place = havoc.such_that ? place_of(*havoc.such_that) : declaration;
    for (Ident x : targets) check_target(x, Util::Words("havoc"), place);
    if (!havoc.such_that) return;

    // The proof of feasibility varies the targets only, and would hold these fixed.
    for (Ident x : Util::difference(defined_affected_by(targets, definitions), targets))
      if (havoc.such_that->formula.free_names().contains(x))
        Util::voice().warn(
            place,
            "The suchThat formula of a havoc in {} mentions {}, which is defined from the "
            "havocked variables",
            procedure, x);
  }
};

}  // namespace

void check_definitions(Program& program) {
  const Definitions definitions = all_definitions(program);
  const std::map<Ident, Util::Place> cyclic =
      cyclic_names(Util::concat(definitions, initial_values(program)));
  for (const auto& [x, place] : cyclic) Util::voice().warn(place, "Cyclic definition of {}", x);
  std::set<Ident> told = check_equations(program, definitions);
  for (const auto& [x, place] : cyclic) told.insert(x);

  const NameSet defined(defined_names(definitions));
  for (const ImplModule& module : program.impls) {
    const Definitions relevant = get_relevant_defs(module, program);
    for (const ProcDef& proc : module.procs) {
      const Ident name = AstUtil::c_name(module.name, proc.header.name);
      AstUtil::for_each_command(proc.body, BodyCheck{relevant, definitions, defined, module.name,
                                                     name, proc.header.place});
    }
  }
  leave_out(program, told);
}

}  // namespace vanto::Vcgen
