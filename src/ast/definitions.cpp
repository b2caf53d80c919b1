/*
 * Gathers the definitions of specification variables from mappings and modules into flat lists,
 * then uses such a list to put a formula under the definitions it needs or to unfold them in it.
 * Lookup takes the first definition of a name, so the order in which lists are joined decides
 * which one counts. The search for dependent variables feeds both uses: assume_dependencies makes
 * premises of its result, expose a substitution.
 */
#include "ast/definitions.h"

#include <algorithm>
#include <deque>

#include "ast/debug_lines.h"
#include "ast/lookup.h"
#include "ast/program_tables.h"
#include "ast/variables.h"
#include "form/builders.h"
#include "form/free_variables.h"
#include "form/substitution.h"
#include "util/lists.h"

namespace vanto::Vcgen {

using namespace Ast;
using namespace FormUtil;

namespace {

void append_private_defs(Definitions& definitions, const ImplModule& module) {
  Util::append(definitions, module.constdefs);
  Util::append(definitions, module.vardefs);
}

void append_public_defs(Definitions& definitions, const Program& program) {
  for (const SpecModule* module : AstUtil::tables(program).defining) {
    Util::append(definitions, module->constdefs);
    Util::append(definitions, module->vardefs);
  }
}

}  // namespace

Definitions get_defs(const SpecModule& module) {
  return Util::concat(module.constdefs, module.vardefs);
}

Definitions get_concretization(const Program& program, const ImplModule& module) {
  Definitions definitions;
  // Later mappings go in front: for M1 and then M2 the list is M2's definitions followed by M1's,
  // so M2 wins where both define a name.
  for (const Mapping* mapping : AstUtil::mappings_of(program, module))
    definitions = Util::concat(mapping->vardefs, definitions);
  return definitions;
}

Definitions get_relevant_defs(const Definitions& mapping_defs, const ImplModule& module,
                              const Program& program) {
  // The order is precedence: a mapping's definition hides a private one of the same name, which
  // hides a public one, and claimed modules come last.
  Definitions definitions = mapping_defs;
  append_private_defs(definitions, module);
  append_public_defs(definitions, program);
  for (const ImplModule* claimed : AstUtil::impl_modules_claimed_by(module, program)) {
    Util::append(definitions, get_concretization(program, *claimed));
    append_private_defs(definitions, *claimed);
  }
  return definitions;
}

Definitions get_relevant_defs(const ImplModule& module, const Program& program) {
  return get_relevant_defs(get_concretization(program, module), module, program);
}

Definitions all_definitions(const Program& program) {
  Definitions definitions;
  for (const Mapping& mapping : program.mappings) Util::append(definitions, mapping.vardefs);
  for (const ImplModule& module : program.impls) append_private_defs(definitions, module);
  append_public_defs(definitions, program);
  return definitions;
}

bool is_defined_anywhere(const Program& program, Ident name) {
  const auto& defined_in = AstUtil::tables(program).defined_in;
  const auto found = defined_in.find(name);
  // A list may have lost the definition since the tables were made.
  return found != defined_in.end() &&
         std::ranges::any_of(found->second, [&](const Definitions* definitions) {
           return AstUtil::find_definition(name, *definitions) != nullptr;
         });
}

Idents defined_names(const Definitions& definitions) {
  return Util::map(definitions, [](const Definition& d) { return d.name; });
}

Form form_of_def(const Definition& definition) {
  return mk_comment(definition.name.str() + "_def", mk_def(definition.name, definition.formula));
}

// With vars {a} and the definitions c = b, b = a, the first is passed over, the second adds b, and
// the retry of the first then adds c, which gives c, b, a. A name can occur twice in the result,
// for instance if it has two definitions that read an affected variable.
Idents defined_affected_by(const Idents& vars, const Definitions& definitions) {
  debug([&] { return "\nInput of affected_by:" + join_names(vars) + "\n"; });
  Idents affected = vars;
  std::deque<Definition> pending(definitions.begin(), definitions.end());
  Definitions passed_over;
  for (; !pending.empty(); pending.pop_front()) {
    if (contains_any_var(pending.front().formula, affected)) {
      affected.insert(affected.begin(), pending.front().name);
      // A passed-over definition may read the name just found, so all of them are tried again. The
      // hit itself is still at the front and leaves with the loop's pop_front, so it is not tried
      // again and cyclic definitions end too.
      pending.insert(pending.end(), passed_over.rbegin(), passed_over.rend());
      passed_over.clear();
    } else {
      passed_over.push_back(pending.front());
    }
  }
  debug([&] { return "\nOutput of affected by:" + join_names(affected) + "\n"; });
  return affected;
}

// Adding a premise can bring in the subject of one already skipped. For the goal P(b) and the
// premises a = 1, b = a in that order, the first round skips a and adds b = a, which mentions a,
// and the second round adds a = 1.
Form assume_needed(std::vector<Premise> premises, Form f) {
  for (bool added = !premises.empty(); added;) {
    std::vector<Premise> unused;
    for (const Premise& premise : premises) {
      if (f.free_names().contains(premise.subject))
        f = mk_impl(premise.fact, f);
      else
        unused.push_back(premise);
    }
    // A round that used no premise left f unchanged, so another would find nothing either.
    added = unused.size() < premises.size();
    premises = Util::reversed(unused);
  }
  return f;
}

Form assume_dependencies(const Definitions& definitions, const Idents& vars, Form f) {
  // Without the removal of duplicates a definition could become a premise twice. A definition that
  // reads none of vars, even indirectly, is no candidate unless it defines one of them.
  const Idents affected = Util::remove_dups(defined_affected_by(vars, definitions));
  debug([&] {
    return "Variables affected by " + join_names(vars, ",") + " are: " + join_names(affected) +
           "\n";
  });
  std::vector<Premise> premises;
  for (Ident x : affected)
    if (const Definition* definition = AstUtil::find_definition(x, definitions))
      premises.push_back({x, form_of_def(*definition)});
  return assume_needed(std::move(premises), f);
}

Form expose(Ident x, const Definitions& definitions, Form f) {
  const Idents dependents = Util::difference(defined_affected_by({x}, definitions), {x});
  SubstMap unfolding;
  // Names other than x enter the result only from the definitions, so the lookup finds each of
  // them.
  for (Ident y : dependents)
    unfolding.push_back({y, AstUtil::find_definition(y, definitions)->formula});
  // No chain of definitions is longer than this, unless it is a cycle.
  for (std::size_t i = 0; i < dependents.size() && contains_any_var(f, dependents); ++i)
    f = subst(unfolding, f);
  return f;
}

}  // namespace vanto::Vcgen
