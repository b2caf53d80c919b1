#include "ast/resolve_program.h"

#include <algorithm>

#include "ast/command_walk.h"
#include "ast/declaration_checks.h"
#include "ast/lookup.h"
#include "ast/variables.h"
#include "form/builders.h"
#include "form/old_state.h"
#include "form/type_builders.h"
#include "util/debug.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/strings.h"

namespace vanto::ResolveAst {

using namespace Ast;
using namespace AstUtil;
using fmt::format;

namespace {

constexpr auto debug_id = Debug::register_debug_module("ResolveAst");

/// The names that the formulas of one module can use, indexed once for all of them.
class ModuleScope {
 public:
  /// As clients see the module.
  ModuleScope(const Program& program, const StandardIdents& standard, const SpecModule& spec)
      : ModuleScope(program, standard, spec.name, {&spec.vars}) {}
  /// From inside.
  ModuleScope(const Program& program, const StandardIdents& standard, const ImplModule& impl)
      : ModuleScope(program, standard, impl.name,
                    {&impl.vars, &must_find_sm(impl.name, program).vars}) {}

  Scope with(const VarTable& locals) const {
    return {program_, standard_, module_, locals, accessible_, module_vars_};
  }
  Scope global() const { return with(none_); }
  /// Only the standard identifiers.
  Scope constant() const { return {program_, standard_, module_, none_, none_, none_}; }

 private:
  ModuleScope(const Program& program, const StandardIdents& standard, Ident module,
              VarTable module_vars)
      : program_(program),
        standard_(standard),
        module_(module),
        module_vars_(std::move(module_vars)) {
    const VarDecls accessible = accessible_specvars(program, module);
    accessible_ = {&accessible};
  }

  const Program& program_;
  const StandardIdents& standard_;
  Ident module_;
  VarTable none_, accessible_, module_vars_;
};

Ident qualified(const Scope& scope, Ident name) {
  return Util::qualify_if_needed(scope.module.str(), name.str());
}

/// Resolves a formula about a single state.
Form resolve_without_old(const Scope& scope, const Context& context, Form f) {
  if (FormUtil::contains_old(f)) context.warn("Found construct 'old'; ");
  return resolve_form_and_this_tch(scope, context, f);
}

void resolve_constdefs(const Scope& scope, Definitions& constdefs) {
  for (Definition& def : constdefs) {
    def.name = qualified(scope, def.name);
    const Context context{def.place, format("constdef {} in class {}", def.name, scope.module)};
    def.formula = resolve_form_tch(scope, context, def.formula);
  }
}

void resolve_vardefs(const Scope& scope, const VarDecls& definable, Definitions& vardefs) {
  for (Definition& def : vardefs) {
    def.name = qualified(scope, def.name);
    const VarDecl* decl = find_var(def.name, definable);
    if (!decl)
      Util::warn(Util::placed(def.place.where,
                              "Defining a non-existing abstract variable " + def.name.str()));
    const Context context{def.place,
                          format("while resolving definition of abstract variable {} in class {}",
                                 def.name, scope.module)};
    Form f = resolve_form_and_this_tch_notc(scope, context, def.formula);
    if (decl && decl->field) f = add_this_lambda(f);
    // The value must be of the variable's type, which the equation between the two checks.
    if (decl) {
      typecheck({context.place, context.text, Context::Value::Truth},
                FormUtil::mk_eq(FormUtil::mk_typedvar(decl->name, decl->type), f));
    } else {
      typecheck(context, f);
    }
    def.formula = f;
  }
}

/// Resolves the initial values of the specification variables among `vars`; those of Java fields
/// are literals.
void resolve_initial_values(const Scope& scope, VarDecls& vars) {
  for (VarDecl& decl : vars) {
    if (!decl.abstract || !decl.init) continue;
    const Context context{
        decl.init_place,
        format("in the initial value of abstract variable {} in class {}", decl.name, scope.module),
        Context::Value::Truth};
    decl.init = resolve_form(scope, context, *decl.init);
    typecheck(context, FormUtil::mk_eq(FormUtil::mk_typedvar(decl.name, decl.type), *decl.init));
  }
}

/// Gives a new list, so that an invariant that cites another of the list speaks of the same `this`.
Invariants resolve_invariants(const Scope& scope, const char* kind, Invariants invariants) {
  for (Invariant& invariant : invariants) {
    const Context context{invariant.place,
                          format("in {} invariant {} of {}", kind, invariant.name, scope.module),
                          Context::Value::Truth};
    invariant.formula =
        add_forall_this(scope.module, resolve_without_old(scope, context, invariant.formula));
  }
  return invariants;
}

/// In verbose mode, tells of an invariant whose variables do not suit its being ensured or not.
void advise_on_ensured(const Scope& scope, const Invariant& invariant) {
  const auto is_outside = [&](Ident x) {
    const std::optional<Ident> module = module_of(x);
    const SpecModule* spec = module ? find_sm(*module, scope.program) : nullptr;
    return spec && spec->name != scope.module && find_var(x, spec->vars) &&
           !(invariant.ensured && x == alloc_set_name);
  };
  if (std::ranges::any_of(invariant.formula.free_names(), is_outside) != invariant.ensured) return;
  if (invariant.ensured) {
    Util::msg(
        format("Ensured invariant {} in module {} is unlikely to be ensurable because it connects "
               "variables from different modules.\n",
               invariant.name, scope.module));
  } else {
    Util::msg(
        format("Public invariant {} in module {} not declared as ensured, but it could be because "
               "it involves only variables from this module.\n",
               invariant.name, scope.module));
  }
}

void classify_invariants(const Scope& scope, SpecModule& spec) {
  for (const Invariant& invariant : spec.invariants) advise_on_ensured(scope, invariant);
  const auto is_ensured = [](const Invariant& invariant) { return invariant.ensured; };
  spec.free_invariants = Util::filter(spec.invariants, is_ensured);
  std::erase_if(spec.invariants, is_ensured);
}

void resolve_proc_hdr(const ModuleScope& module, ProcHeader& header) {
  Contract& contract = header.contract;
  if (contract.resolved) return;
  // The returned value is there only once the method has returned one.
  const VarDecls result =
      header.result_type == FormUtil::mk_unit_type() ? VarDecls{} : VarDecls{mk_result_vd(header)};
  const VarTable on_entry{&header.formals};
  const VarTable on_exit{&result, &header.formals};
  const Scope scope = module.with(on_entry);
  const Specs::Contract::Places& places = contract.places;
  const auto context = [&](const Specs::Place& place, const char* clause, Context::Value value) {
    return Context{place, format("in {} of {}.{}", clause, scope.module, header.name), value};
  };

  contract.precondition = resolve_without_old(
      scope, context(places.precondition, "precondition", Context::Value::Truth),
      contract.precondition);
  if (contract.modifies) {
    Forms& items = *contract.modifies;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const Specs::Place place = i < places.modifies.size() ? places.modifies[i] : Specs::Place{};
      items[i] = resolve_without_old(scope, context(place, "modifies clause", Context::Value::Any),
                                     items[i]);
    }
  }
  contract.postcondition = FormUtil::expand_old_markers(resolve_form_and_this_tch(
      module.with(on_exit), context(places.postcondition, "postcondition", Context::Value::Truth),
      contract.postcondition));
  contract.resolved = true;
}

/// Resolves the commands of one procedure.
struct BodyResolver {
  Scope scope;
  const ImplModule& impl;
  std::string context;

  void resolve(Command& c) const {
    // The arguments of a call are Java values, whose names are complete already.
    if (auto* call = c.as<ProcCall>()) return resolve_call(*call);
    if (auto* assign = c.as<VarAssign>())
      assign->target = res_lhs(assign->target.name, assign->place);
    if (auto* alloc = c.as<Alloc>()) alloc->target = res_lhs(alloc->target.name, {});
    if (auto* alloc = c.as<ArrayAlloc>()) alloc->target = res_lhs(alloc->target.name, {});
    if (auto* hint = c.as<Hint>()) hint->tracked_specvar = res_lhs(hint->tracked_specvar, {}).name;
    for_each_part(
        c, [&](Form& f) { f = resolve_formula(context_of(c, f), f); },
        [this](Command& child) { resolve(child); });
    // The value that the user gave a variable must be of its type.
    if (auto* assign = c.as<VarAssign>(); assign && !assign->place.text.empty()) {
      const Form target = FormUtil::mk_typedvar(assign->target.name, assign->target.type);
      typecheck({assign->place, context}, FormUtil::mk_eq(target, assign->rhs));
    }
  }

  /// The context of `part`, a formula of `c` itself. A formula that the user wrote as a fact, such
  /// as a claim, an assumption, a loop invariant or the condition of a proof step, must be a truth;
  /// the value of an assignment may be any.
  Context context_of(const Command& c, const Form& part) const {
    if (const auto* assign = c.as<VarAssign>())
      return {assign->place, context, Context::Value::Any};
    Specs::Place place = place_of(c, part);
    const Context::Value value = place.text.empty() ? Context::Value::Any : Context::Value::Truth;
    return {std::move(place), context, value};
  }

  /// Where the user wrote `part`; empty for a formula made by Vanto, a condition of Java and the
  /// terms of a command (the regions of a havoc, the terms of an instantiation).
  static Specs::Place place_of(const Command& c, const Form& part) {
    const auto written = [&](const Form& formula, const Specs::Place& place) {
      return &part == &formula ? place : Specs::Place{};
    };
    const auto written_opt = [&](const std::optional<Form>& formula, const Specs::Place& place) {
      return formula ? written(*formula, place) : Specs::Place{};
    };
    if (const auto* claim = c.as<Assert>()) return written(claim->formula, claim->place);
    if (const auto* claim = c.as<NoteThat>()) return written(claim->formula, claim->place);
    if (const auto* assume = c.as<Assume>()) return written(assume->formula, assume->place);
    if (const auto* split = c.as<Split>()) return written(split->formula, split->place);
    if (const auto* havoc = c.as<Havoc>()) return written_opt(havoc->such_that, havoc->place);
    if (const auto* inst = c.as<Instantiate>()) return written(inst->formula, inst->place);
    if (const auto* mp = c.as<Mp>()) return written(mp->formula, mp->place);
    if (const auto* loop = c.as<Loop>()) return written_opt(loop->invariant, loop->invariant_place);
    if (const auto* pick = c.as<PickAny>()) return written_opt(pick->such_that, pick->place);
    if (const auto* pick = c.as<PickWitness>()) return written_opt(pick->such_that, pick->place);
    if (const auto* induct = c.as<Induct>()) return written(induct->formula, induct->place);
    if (const auto* contra = c.as<Contradict>()) return written(contra->formula, contra->place);
    if (const auto* assuming = c.as<Assuming>()) {
      if (&part == &assuming->conclusion.formula) return assuming->conclusion.place;
      return written(assuming->formula, assuming->place);
    }
    if (const auto* proof = c.as<Proof>())
      return written(proof->conclusion.formula, proof->conclusion.place);
    return {};
  }

  Form resolve_formula(const Context& in_body, Form f) const {
    const Form resolved = resolve_form_and_this_tch_notc(scope, in_body, f);
    return typecheck(in_body, FormUtil::expand_old_markers(resolved));
  }

  /// The variable that `x`, the target of an assignment whose value was written at `place`, is.
  TypedIdent res_lhs(Ident x, const Specs::Place& place) const {
    Debug::debug_lmsg(debug_id, 3, [&] { return format("Resolving lhs: {}\n", x); });
    const std::optional<TypedIdent> found = resolve_form_ident(scope, {place, context}, x);
    if (!found) {
      Util::warn(Util::placed(
          place.where,
          format("resolveAst.res_lhs1: Could not resolve lhs '{}' of assignment in {}.\n", x,
                 scope.module)));
    }
    const TypedIdent target = found.value_or(TypedIdent{x});
    Debug::debug_lmsg(debug_id, 3, [&] { return format("Resolved as: {}\n", target.name); });
    return target;
  }

  void resolve_call(ProcCall& call) const {
    if (call.module != impl.name) {
      const SpecModule* callee = find_sm(call.module, scope.program);
      if (!callee) Util::fail("Could not find module " + call.module.str());
      call.header = find_proc_header(call.name, *callee);
    } else if (const ProcDef* proc = find_proc(call.name, impl)) {
      call.header = &proc->header;
      if (!proc->header.is_public) call.external = false;
    }
    if (!call.header)
      Util::fail(format("Could not resolve a call to procedure {}.{}", call.module, call.name));
  }
};

void resolve_proc(const ModuleScope& module, const ImplModule& impl, ProcDef& proc) {
  resolve_proc_hdr(module, proc.header);
  const VarTable locals{&proc.locals, &proc.header.formals};
  const Scope scope = module.with(locals);
  const std::string where = c_name(impl.name, proc.header.name).str();
  check_var_status(where, proc.locals, proc.vardefs);
  resolve_vardefs(scope, impl.vars, proc.vardefs);
  BodyResolver{scope, impl, "in the body of procedure " + where}.resolve(proc.body);
}

void resolve_declarations(const ModuleScope& module, SpecModule& spec) {
  resolve_constdefs(module.constant(), spec.constdefs);
  resolve_vardefs(module.global(), spec.vars, spec.vardefs);
  spec.invariants = resolve_invariants(module.global(), "public", spec.invariants);
  classify_invariants(module.global(), spec);
}

void resolve_declarations(const ModuleScope& module, ImplModule& impl) {
  resolve_constdefs(module.constant(), impl.constdefs);
  impl.invariants = resolve_invariants(module.global(), "private class", impl.invariants);
  resolve_vardefs(module.global(), impl.vars, impl.vardefs);
}

void resolve_map(const ModuleScope& module, Mapping& mapping) {
  const SpecModule& spec = *mapping.spec;
  const ImplModule& impl = *mapping.impl;
  check_var_status(spec.name.str() + " spec", spec.vars,
                   Util::concat(spec.constdefs, spec.vardefs, mapping.vardefs));
  check_var_status(impl.name.str() + " impl", impl.vars,
                   Util::concat(impl.constdefs, impl.vardefs));
  resolve_vardefs(module.global(), spec.vars, mapping.vardefs);
}

}  // namespace

void resolve_program(Program& program, const StandardIdents& standard) {
  const auto scope_of = [&](const auto& module) { return ModuleScope(program, standard, module); };
  begin_resolution();
  check_class_claim(program);
  check_global_names(program, standard);
  // Before any formula, whose messages a misnamed variable would only confuse.
  for (const ImplModule& impl : program.impls)
    for (const ProcDef& proc : impl.procs)
      check_local_names(impl.name, proc.header, proc.locals, standard);

  // All invariants come before any contract. A public contract is resolved once for its callers and
  // once for its body, and `theinv` must expand to the same formula both times.
  for (SpecModule& spec : program.specs) resolve_declarations(scope_of(spec), spec);
  for (ImplModule& impl : program.impls) resolve_declarations(scope_of(impl), impl);
  // The class gives its variables their first values, so these may name its private ones too.
  for (SpecModule& spec : program.specs) {
    const ImplModule* impl = find_im(spec.name, program);
    const ModuleScope module = impl ? scope_of(*impl) : scope_of(spec);
    resolve_initial_values(module.global(), spec.vars);
  }
  for (ImplModule& impl : program.impls) resolve_initial_values(scope_of(impl).global(), impl.vars);

  for (SpecModule& spec : program.specs) {
    const ModuleScope module = scope_of(spec);
    for (ProcHeader& header : spec.procs) resolve_proc_hdr(module, header);
  }
  Debug::msg("spec resolve completed.\n");

  for (ImplModule& impl : program.impls) {
    const ModuleScope module = scope_of(impl);
    for (ProcDef& proc : impl.procs) resolve_proc(module, impl, proc);
  }
  Debug::msg("impl resolve completed.\n");

  for (Mapping& mapping : program.mappings) resolve_map(scope_of(*mapping.impl), mapping);
  Debug::msg("Resolve completed.\n");
}

}  // namespace vanto::ResolveAst
