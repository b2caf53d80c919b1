/*
 * Widens a written contract into the formula assumed at a procedure's entry or proved at its exit.
 * Entry and exit draw on the same list, boundary_invariants, so both speak of the same invariants
 * under the same labels. Constructors take a path of their own on entry, since `this` cannot meet
 * its class's invariants yet. The exit side also adds frame conditions, which check_modifies
 * derives from the variables that the body changes.
 */
#include "ast/sast/contracts.h"

#include "ast/definitions.h"
#include "ast/lookup.h"
#include "ast/program_tables.h"
#include "ast/sast/calls.h"
#include "ast/sast/frames.h"
#include "ast/variables.h"
#include "form/builders.h"
#include "form/match.h"
#include "form/simplifying_builders.h"
#include "form/substitution.h"
#include "util/format.h"
#include "util/lists.h"

namespace vanto::Sast {

using namespace Ast;
using namespace FormUtil;
using Group = BoundaryInvariant::Group;

namespace {

/// The value of the field at a new object, if that is the same whenever the object is made.
std::optional<Form> value_at_birth(const VarDecl& field) {
  // With no initial value given, a field marked array_base starts as null; of the others nothing
  // is known.
  if (!field.init) return field.array_base ? std::optional(mk_null()) : std::nullopt;
  const Form init = field.init->formula;
  Form value;
  // The initial value has to be a one-argument function without free names: `% x. 0` yields 0, but
  // `% x. y` yields nothing, because y may differ from one creation to the next.
  if (match(init, binder1(Lambda, nullptr, &value)) && init.free_names().empty() &&
      !value.is_const(StringConst))
    return value;
  return std::nullopt;
}

Form fields_are_initial(const Program& program, const ImplModule& module,
                        const Definitions& definitions) {
  Forms facts;
  const SpecModule& spec = AstUtil::must_find_sm(module.name, program);
  for (const VarDecl& decl : Util::concat(module.vars, spec.vars)) {
    // A defined variable gets its value from its definition, so it needs no equation here.
    if (!decl.field || AstUtil::find_definition(decl.name, definitions)) continue;
    const Form field = mk_typedvar(decl.name, decl.type);
    if (const auto value = value_at_birth(decl))
      facts.push_back(mk_eq(mk_fieldRead(field, this_var()), *value));
  }
  return mk_comment("InitialFieldValues", smk_and(facts));
}

}  // namespace

std::vector<BoundaryInvariant> boundary_invariants(const Program& program, const ImplModule& module,
                                                   const ProcHeader& header) {
  std::vector<BoundaryInvariant> result;
  // `of` must be the declaring module: concretized_pre compares it with the class to pick the
  // invariants that it weakens.
  const auto add = [&](Group group, Ident of, const Invariants& invariants,
                       const std::string& prefix) {
    for (const Invariant& invariant : invariants)
      result.push_back({group, of, Specs::good_looking_inv(invariant, prefix)});
  };
  const auto add_private = [&](const ImplModule& of, const char* suffix) {
    if (header.is_public) add(Group::Private, of.name, of.invariants, of.name.str() + suffix);
  };
  const auto add_free = [&](const ImplModule& of, const char* suffix) {
    const SpecModule& spec = AstUtil::must_find_sm(of.name, program);
    add(Group::Free, spec.name, spec.free_invariants, spec.name.str() + suffix);
  };

  add_private(module, "_PrivateInv");
  add_free(module, "_FreeInv");
  const auto claimed = AstUtil::impl_modules_claimed_by(module, program);
  for (const ImplModule* owned : claimed) add_private(*owned, "_OwnedPrivateInv");
  for (const ImplModule* owned : claimed) add_free(*owned, "_OwnedFreeInv");
  for (const SpecModule* spec : AstUtil::tables(program).with_invariants)
    if (!spec->invariants.empty())
      add(Group::Public, spec->name, spec->invariants,
          fmt::format("WhileIn_{}_OutsidePublicInvOf_{}", module.name, spec->name));
  return result;
}

// For example, `ALL x. x : alloc --> P x` turns into `ALL x. x : alloc - {this} --> P x`, which no
// longer asks for `P this`. The definitions are needed because an invariant may depend on the
// allocated set only through a defined variable.
Form except_object(Form invariant, Form object, const Definitions& definitions) {
  const Form exposed = Vcgen::expose(alloc_set_name, definitions, invariant);
  if (!exposed.free_names().contains(alloc_set_name)) return invariant;
  return subst({{alloc_set_name, mk_setdiff(alloc_set_var(), mk_singleton(object))}}, exposed);
}

Form conjoin_concretize(const Program& program, const ImplModule& module, const ProcHeader& header,
                        Form f) {
  Forms conjuncts = {f};
  for (const BoundaryInvariant& invariant : boundary_invariants(program, module, header))
    conjuncts.push_back(invariant.formula);
  return mk_and(conjuncts);
}

Form concretized_pre(const Program& program, const ImplModule& module, const ProcHeader& header) {
  const Form precondition = header.contract.precondition.formula;
  if (!header.is_constructor) return conjoin_concretize(program, module, header, precondition);

  const Definitions definitions = Vcgen::get_relevant_defs(module, program);
  Forms conjuncts = {precondition};
  // Only the class's own invariants, of whichever group, are weakened. Those of other modules are
  // assumed in full.
  for (const auto& [group, of, formula] : boundary_invariants(program, module, header))
    conjuncts.push_back(of == module.name ? except_object(formula, this_var(), definitions)
                                          : formula);
  conjuncts.push_back(fields_are_initial(program, module, definitions));
  return mk_and(conjuncts);
}

Form concretized_post(const Program& program, const ImplModule& module, const ProcDef& proc,
                      const ProcHeader& header, const Command& body) {
  // Calls count with all that they would havoc, not just with what their modifies clauses name.
  const Idents modified = changed_vars_of({program, module, &proc}, body);
  const Form frame = mk_comment("FrameCondition",
                                smk_and(check_modifies(program, module, proc, header, modified)));
  // Unlike entry, exit makes no exception for `this`: a constructor has to establish its class's
  // invariants for the new object too.
  return conjoin_concretize(program, module, header,
                            smk_and({header.contract.postcondition.formula, frame}));
}

}  // namespace vanto::Sast
