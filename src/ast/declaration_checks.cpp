#include "ast/declaration_checks.h"

#include <algorithm>
#include <unordered_set>

#include "ast/lookup.h"
#include "form/old_state.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"

namespace vanto::ResolveAst {

using namespace Ast;
using namespace AstUtil;

namespace {

/// The chain of owners from `module` on, if it ends well: at an unclaimed or a checked class.
Idents checked_claim_chain(const Program& program, const ImplModule* module,
                           const std::unordered_set<Ident>& checked) {
  Idents path;
  while (!checked.contains(module->name)) {
    const bool seen = Util::contains(path, module->name);
    path.push_back(module->name);
    if (seen) {
      Util::voice().warn(module->place, "Cyclic class claims: {}",
                         Util::Quote(fmt::format("{}", fmt::join(Util::reversed(path), " -> "))));
      return {};
    }
    if (!module->owner) break;
    const Ident owner = *module->owner;
    const Util::Place& place = module->place;
    module = find_im(owner, program);
    if (!module) {
      Util::voice().warn(place, "Class {} is declared as claimed by an unknown class {}",
                         path.back(), owner);
      return {};
    }
  }
  return path;
}

void warn_reserved(const Util::Place& place, Ident name, const Util::Words& where,
                   const Util::Words& reason) {
  Util::voice().warn(place, "Reserved name {} in {}: {}", name, where, reason);
}

/// Is `x` also the pre-state name of something, given which names are declared?
bool names_a_pre_state(Ident x, const auto& is_declared) {
  if (!FormUtil::is_oldname(x)) return false;
  const Ident plain = FormUtil::unoldname(x);
  return plain == this_name || plain == result_name || is_declared(plain);
}

bool declares_variables(const SpecModule& spec, const Program& program) {
  const ImplModule* impl = find_im(spec.name, program);
  const auto is_users = [&](const VarDecl& v) { return v.name != c_name(spec.name, hidden_name); };
  return !spec.vars.empty() || (impl && std::ranges::any_of(impl->vars, is_users));
}

constexpr char pre_state_reason[] = "the prefix old_ marks values in the pre-state";

}  // namespace

void check_class_claim(const Program& program) {
  std::unordered_set<Ident> checked;
  for (const ImplModule& module : program.impls)
    for (Ident name : checked_claim_chain(program, &module, checked)) checked.insert(name);
}

void check_var_status(const Util::Words& where, const Util::Place& declaration,
                      const VarDecls& decls, const Definitions& definitions) {
  for (const VarDecl& decl : decls) {
    if (decl.abstract && !decl.ghost && !find_definition(decl.name, definitions)) {
      Util::voice().warn(decl.place.empty() ? declaration : decl.place,
                         "Missing definition for non-ghost variable {} in {}", decl.name, where);
    }
  }
}

Idents check_global_names(const Program& program, const StandardIdents& standard) {
  Idents refused;
  for (const SpecModule& spec : program.specs) {
    // The variables of a class `old_C` have qualified names that begin with the prefix too.
    if (names_a_pre_state(spec.name, [&](Ident x) {
          return standard.contains(x) || declares_variables(spec, program);
        })) {
      warn_reserved(spec.place, spec.name, Util::Words("a class declaration"),
                    Util::Words(pre_state_reason));
    }
    // Methods change the hidden set without saying so, so clients must not rely on its value.
    if (const VarDecl* hidden = find_var(c_name(spec.name, hidden_name), spec.vars)) {
      warn_reserved(hidden->place.empty() ? spec.place : hidden->place, hidden_name,
                    Util::Words("{}", spec.name),
                    Util::Words("it is the set of the class's hidden objects"));
      refused.push_back(hidden->name);
    }
  }
  return refused;
}

Idents check_local_names(Ident module, const ProcHeader& header, const VarDecls& locals,
                         const StandardIdents& standard) {
  const Util::Words where("{}", c_name(module, header.name));
  if (!Util::disjoint(names_of(header.formals), names_of(locals)))
    Util::voice().warn(header.place, "Local variable has same name as a parameter in {}", where);
  if (find_var(result_name, header.formals))
    warn_reserved(header.place, result_name, where,
                  Util::Words("a parameter cannot have the name of the returned value"));

  const auto is_declared = [&](Ident x) {
    return standard.contains(x) || find_var(x, header.formals) || find_var(x, locals);
  };
  Idents taken;
  for (const VarDecls* decls : {&header.formals, &locals}) {
    for (const VarDecl& decl : *decls) {
      if (names_a_pre_state(decl.name, is_declared))
        warn_reserved(header.place, decl.name, where, Util::Words(pre_state_reason));
      // Proof statements choose values for their variables, and frames pass over locals. Neither
      // is sound for a name that a formula can mention without spelling it, or that is global.
      // The names that the theory defines and the names of classes mean the same in every
      // formula, so they would take the place of the variable in those made from the code.
      if (standard.contains(decl.name)) {
        warn_reserved(header.place, decl.name, where,
                      Util::Words("a class or the theory gives it another meaning"));
        taken.push_back(decl.name);
      } else if (decl.abstract && (Util::contains(decl.name.str(), '.') || decl.name == this_name))
        warn_reserved(header.place, decl.name, where,
                      Util::Words("a local specification variable needs a name of its own"));
    }
  }
  return taken;
}

}  // namespace vanto::ResolveAst
