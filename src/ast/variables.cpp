/*
 * Answers which variables and invariants a class sees or owns, and what specification variables
 * rest on. The queries on visibility and ownership filter the shared program tables, where a claim
 * may cover a whole module or a single variable. The dependency queries build on support_of, which
 * gives the direct dependencies as one class sees them. collect_support follows these down to
 * variables without support, and affected_by reads the resulting table backwards.
 */
#include "ast/variables.h"

#include <algorithm>

#include "ast/lookup.h"
#include "ast/program_tables.h"
#include "form/builders.h"
#include "form/free_variables.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/strings.h"

namespace vanto::AstUtil {

using namespace Ast;

namespace {

/// The support of a public variable that the class's own specification module leaves undefined.
Idents support_in_mappings(const Program& program, const ImplModule& impl, Ident x) {
  // Several mappings may define `x`, and their dependencies add up, the latest in front: [a, b]
  // and then [c] give [c, b, a]. Nothing is deduplicated.
  Idents support;
  for (const Mapping* mapping : mappings_of(program, impl)) {
    if (const std::optional<Idents> deps = deps_lookup(x, mapping->vardefs))
      support = Util::concat(Util::reversed(*deps), support);
  }
  return support;
}

/// Adds the undefined variables below `x` to `leaves`; `path` leads from the root to `x`.
void collect_support(const Program& program, Ident class_name, Ident x, Idents& path,
                     Idents& leaves) {
  // `path` holds only the variables between the root and `x`, so this stops a cycle, which adds no
  // leaf by itself, but still lets a variable be reached along two ways. If a rests on b and c,
  // and b on c, the leaves of a are c and c.
  if (Util::contains(path, x)) return;
  const Idents support = support_of(program, class_name, x);
  if (support.empty()) leaves.push_back(x);
  path.push_back(x);
  for (Ident y : support) collect_support(program, class_name, y, path, leaves);
  // Undoes the push, so that the next sibling starts from the same path.
  path.pop_back();
}

/// Whether the class sees the public variables of `module`, which `claimant` may claim.
bool sees(Ident class_name, const SpecModule* module, const std::optional<Ident>& claimant) {
  // An unclaimed module is visible to all classes. A claimed one is visible to its claimant and to
  // the class of the same name.
  return !claimant || *claimant == class_name || module->name == class_name;
}

}  // namespace

Idents get_locals(const ProcDef& proc) {
  return Util::concat(names_of(proc.header.formals), names_of(proc.locals));
}

Idents get_ghostvars(const Program& program) {
  Idents names;
  for (const auto& [module, claimant] : tables(program).declaring)
    for (const VarDecl& decl : module->vars)
      if (decl.ghost && decl.name != FormUtil::array_state_name && decl.name != alloc_set_name)
        names.push_back(decl.name);
  return names;
}

// Leaves out by name alone: unlike accessible_specvars, it also returns the variables of modules
// that some class has claimed.
VarDecls specvars_except(Ident module, const Program& program) {
  VarDecls decls;
  for (const auto& [other, claimant] : tables(program).declaring)
    if (other->name != module) Util::append(decls, other->vars);
  return decls;
}

VarDecls accessible_specvars(const Program& program, Ident class_name) {
  VarDecls decls;
  for (const auto& [module, claimant] : tables(program).declaring) {
    if (!sees(class_name, module, claimant)) continue;
    for (const Definition& constant : module->constdefs)
      decls.push_back({.name = constant.name, .abstract = true});
    Util::append(decls, module->vars);
  }
  return decls;
}

// Gives the answer without building the whole list of declarations: the table maps a name to the
// positions in `declaring` of the modules that declare it, and one visible module among them is
// enough.
bool is_accessible(const Program& program, Ident class_name, Ident x) {
  const ProgramTables& made = tables(program);
  const auto found = made.declared_in.find(x);
  if (found == made.declared_in.end()) return false;
  // The module may have lost the declaration since the tables were made.
  return std::ranges::any_of(found->second, [&](std::size_t position) {
    const auto& [module, claimant] = made.declaring[position];
    return sees(class_name, module, claimant) &&
           (find_var(x, module->vars) || find_definition(x, module->constdefs));
  });
}

std::vector<const ImplModule*> impl_modules_claimed_by(const ImplModule& owner,
                                                       const Program& program) {
  const auto& all = tables(program).claimed_by;
  const auto claimed = all.find(owner.name);
  // A class that claims nothing has no entry in the table and gets an empty list.
  return claimed == all.end() ? std::vector<const ImplModule*>{} : claimed->second;
}

// Each claimed implementation module needs a specification module of the same name. The pointers
// lead into `program` and are valid only as long as its modules stay in place.
std::vector<const SpecModule*> modules_claimed_by(const ImplModule& owner, const Program& program) {
  return Util::map(impl_modules_claimed_by(owner, program),
                   [&](const ImplModule* module) { return &must_find_sm(module->name, program); });
}

// Goes by the owner of the single variable, whoever claims the module around it.
VarDecls pub_mod_vars_claimed_by(const ImplModule& owner, const SpecModule& module) {
  return Util::filter(module.vars, [&](const VarDecl& decl) { return decl.owner == owner.name; });
}

VarDecls pub_prog_vars_claimed_by(const ImplModule& owner, const Program& program) {
  VarDecls decls;
  for (const auto& [module, claimant] : tables(program).declaring)
    Util::append(decls, pub_mod_vars_claimed_by(owner, *module));
  return decls;
}

VarDecls get_unclaimed_vars(const SpecModule& module) {
  return Util::filter(module.vars, [](const VarDecl& decl) { return !decl.owner; });
}

// The last two sources cannot overlap, as one takes variables with an owner and the other those
// without. A variable in a claimed module that names another class as its owner is in neither.
VarDecls get_rep_vars(const ImplModule& owner, const Program& program) {
  VarDecls decls = Util::concat(owner.vars, pub_prog_vars_claimed_by(owner, program));
  for (const SpecModule* module : modules_claimed_by(owner, program))
    Util::append(decls, get_unclaimed_vars(*module));
  return decls;
}

// An unqualified name is never one. For a name of this module, a public declaration rules it out.
// For a name of another module, the declaration must be public, and a claim on either the variable
// or its whole module will do.
bool is_rep_var(Ident x, const ImplModule& owner, const Program& program) {
  const std::optional<Ident> module = module_of(x);
  if (!module) return false;
  const VarDecl* public_decl = find_var(x, must_find_sm(*module, program).vars);
  if (*module == owner.name) return !public_decl && find_var(x, owner.vars);
  if (!public_decl) return false;
  // An interface has no implementation module, and nobody can claim it.
  const ImplModule* impl = find_im(*module, program);
  return public_decl->owner == owner.name || (impl && impl->owner == owner.name);
}

// The class's own invariants come first, then the public ones, then those of the claimed modules.
// The flag governs just the free invariants in the tables, and no duplicates are removed here.
Invariants find_invariants(const Program& program, Ident class_name, FreeInvariants free) {
  const ImplModule& impl = must_find_im(class_name, program);
  Invariants found = impl.invariants;
  for (const SpecModule* module : tables(program).with_invariants) {
    if (free == FreeInvariants::Included) Util::append(found, module->free_invariants);
    Util::append(found, module->invariants);
  }
  for (const ImplModule* module : impl_modules_claimed_by(impl, program))
    Util::append(found, module->invariants);
  for (const SpecModule* module : modules_claimed_by(impl, program))
    Util::append(found, module->invariants);
  return Util::map(found, Specs::add_comment);
}

// The first match counts, so the order of find_invariants puts the class's own invariants ahead of
// others with the same name. On a miss, the caller still gets a formula to go on with: for `foo`,
// the variable `UnknownInvariantfoo`.
Form find_invariant(const Program& program, Ident class_name, Ident name,
                    const Util::Place& place) {
  const Ident qualified = c_name(class_name, name);
  for (const Invariant& invariant : find_invariants(program, class_name, FreeInvariants::Included))
    if (invariant.name == name.str() || invariant.name == qualified.str()) return invariant.formula;
  Util::voice().warn(place, "find_invariant: Could not find invariant {}.\n", name);
  return Form::var("UnknownInvariant" + name.str());
}

// An empty list means a definition without free variables, and no value means no definition.
// support_of needs the difference to know whether to look further.
std::optional<Idents> deps_lookup(Ident x, const Definitions& definitions) {
  const Definition* definition = find_definition(x, definitions);
  return definition ? std::optional(FormUtil::fv(definition->formula)) : std::nullopt;
}

Idents support_of(const Program& program, Ident class_name, Ident x) {
  const std::optional<Ident> module = module_of(x);
  if (!module || *module == token_name) return {};
  // Only for a variable of the class itself is the implementation module consulted, so private
  // definitions of other classes stay hidden.
  const ImplModule* own = *module == class_name ? &must_find_im(class_name, program) : nullptr;
  if (own && find_var(x, own->vars)) return deps_lookup(x, own->vardefs).value_or(Idents{});

  const SpecModule& spec = must_find_sm(*module, program);
  if (!find_var(x, spec.vars)) return {};
  // A definition in the specification module takes precedence. The mappings are tried only if
  // there is none and the variable is the class's own.
  if (std::optional<Idents> deps = deps_lookup(x, spec.vardefs)) return *deps;
  return own ? support_in_mappings(program, *own, x) : Idents{};
}

Idents rtrancl_support_of(const Program& program, Ident class_name, Ident x) {
  Idents path, leaves;
  collect_support(program, class_name, x, path, leaves);
  return leaves;
}

// Unqualified names are dropped from the supports, but a name whose support becomes empty keeps
// its entry.
Dependencies rtrancl_support_of_all(const Program& program, Ident class_name, const Idents& names) {
  return Util::map(names, [&](Ident x) {
    return Dependency{x, Util::filter(rtrancl_support_of(program, class_name, x),
                                      [](Ident y) { return module_of(y).has_value(); })};
  });
}

// For example, x with support a and b, and y with support c, print as `[x<-a, b; y<-c]`.
std::string string_of_defdeps(const Dependencies& dependencies) {
  const auto print = [](const Dependency& dependency) {
    return fmt::format("{}<-{}", dependency.name, fmt::join(dependency.support, ", "));
  };
  return '[' + Util::join("; ", dependencies, print) + ']';
}

// Looks one step back through the supports as given and does not chain entries, so indirect
// dependencies count only if the table already contains them, as that of rtrancl_support_of_all
// does for the leaves.
Idents affected_by(const Dependencies& dependencies, Ident y) {
  Idents affected;
  for (const Dependency& dependency : dependencies)
    if (Util::contains(dependency.support, y)) affected.push_back(dependency.name);
  return Util::remove_dups(Util::reversed(affected));
}

// With x resting on a and b, and y on b, the input a gives a and x, while b gives b, x and y. An
// input stays in the result even if nothing depends on it.
Idents affected_by_ids(const Dependencies& dependencies, const Idents& ys) {
  Idents affected = ys;
  for (Ident y : ys) Util::append(affected, affected_by(dependencies, y));
  return Util::remove_dups(affected);
}

}  // namespace vanto::AstUtil
