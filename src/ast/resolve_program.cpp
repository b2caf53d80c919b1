#include "ast/resolve_program.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "ast/command_builders.h"
#include "ast/command_variables.h"
#include "ast/command_walk.h"
#include "ast/declaration_checks.h"
#include "ast/lookup.h"
#include "ast/program_tables.h"
#include "ast/variables.h"
#include "form/builders.h"
#include "form/decorations.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/old_state.h"
#include "form/print_form.h"
#include "form/type_builders.h"
#include "util/debug.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/strings.h"

namespace vanto::ResolveAst {

using namespace Ast;
using namespace AstUtil;
using fmt::format;

namespace {

constexpr auto debug_id = Debug::register_debug_module("ResolveAst");

/// The public variables that each class sees, indexed once for the program. A class that claims no
/// module and that no class claims sees those of the class itself and of every module that no class
/// claims, which are the same for all such classes: they share one table.
class AccessibleVars {
 public:
  explicit AccessibleVars(const Program& program) : program_(program) {}

  const VarTable& of(Ident class_name) {
    const ImplModule* impl = find_im(class_name, program_);
    const bool in_claims =
        tables(program_).claimed_by.contains(class_name) || (impl && impl->owner);
    std::optional<VarTable>& table = in_claims ? own_[class_name] : shared_;
    if (!table) {
      const VarDecls accessible = accessible_specvars(program_, class_name);
      table.emplace({&accessible});
    }
    return *table;
  }

 private:
  const Program& program_;
  std::optional<VarTable> shared_;
  std::unordered_map<Ident, std::optional<VarTable>> own_;
};

/// The names that the formulas of one module can use, indexed once for all of them.
class ModuleScope {
 public:
  /// As clients see the module.
  ModuleScope(const Program& program, const StandardIdents& standard, AccessibleVars& accessible,
              const SpecModule& spec)
      : ModuleScope(program, standard, spec.name, accessible.of(spec.name), {&spec.vars}) {}
  /// From inside.
  ModuleScope(const Program& program, const StandardIdents& standard, AccessibleVars& accessible,
              const ImplModule& impl)
      : ModuleScope(program, standard, impl.name, accessible.of(impl.name),
                    {&impl.vars, &must_find_sm(impl.name, program).vars}) {}

  Scope with(const VarTable& locals) const {
    return {program_, standard_, module_, locals, accessible_, module_vars_};
  }
  Scope global() const { return with(none_); }
  /// Only the standard identifiers.
  Scope constant() const { return {program_, standard_, module_, none_, none_, none_}; }

 private:
  ModuleScope(const Program& program, const StandardIdents& standard, Ident module,
              const VarTable& accessible, VarTable module_vars)
      : program_(program),
        standard_(standard),
        module_(module),
        accessible_(accessible),
        module_vars_(std::move(module_vars)) {}

  const Program& program_;
  const StandardIdents& standard_;
  Ident module_;
  const VarTable& accessible_;
  VarTable none_, module_vars_;
};

/// `place`, told at the declaration where the formula has no place of its own.
Util::Place in_declaration(Util::Place place, const Util::Place& declaration) {
  if (!place.empty()) return place;
  Util::Place at = declaration;
  at.text = std::move(place.text);
  return at;
}

Ident qualified(const Scope& scope, Ident name) {
  return Util::qualify_if_needed(scope.module.str(), name.str());
}

/// Resolves a formula about a single state, without checking its type.
Form resolve_one_state(const Scope& scope, const Context& context, Form f) {
  if (FormUtil::contains_old(f)) context.warn(Util::Words("Found construct 'old'; "));
  return resolve_form_and_this_tch_notc(scope, context, f);
}

/// Resolves a formula about a single state.
Form resolve_without_old(const Scope& scope, const Context& context, Form f) {
  return typecheck(context, resolve_one_state(scope, context, f));
}

/// What is wrong with a resolved item of a modifies clause, which the frame condition takes only
/// as a variable or as one object's field; a field that the clause names `whole` needs no object.
std::optional<Util::Words> modifies_problem(const Specs::Written& item, const Idents& whole) {
  const Form bare = FormUtil::strip_types(item.formula);
  const Util::Quote quoted(item.place.text.empty() ? PrintForm::wr_form(bare)
                                                   : std::string(item.place.text));
  Ident field;
  if (bare.is_var()) return std::nullopt;
  if (match(bare, op(ObjLocs, _)))
    return Util::Words("Unsupported item \"{}\": objlocs is not supported yet, ", quoted);
  if (!match(bare, op(FieldRead, var(&field), _))) {
    return Util::Words("Unsupported item \"{}\", neither a variable nor a field of an object, ",
                       quoted);
  }
  if (Util::contains(whole, field))
    return Util::Words("Redundant item \"{}\": the clause names all of {} already, ", quoted,
                       field);
  return std::nullopt;
}

void resolve_constdefs(const Scope& scope, Definitions& constdefs) {
  for (Definition& def : constdefs) {
    def.name = qualified(scope, def.name);
    const Context context{def.place,
                          Util::Words("constdef {} in class {}", def.name, scope.module)};
    def.formula = resolve_form_tch(scope, context, def.formula);
  }
}

/// A variable of the program has the values that the program gives it, from its initial one on,
/// which a definition could contradict; so -resilient leaves out the definition of one.
void resolve_vardefs(const Scope& scope, const VarDecls& definable, Definitions& vardefs) {
  std::erase_if(vardefs, [&](Definition& def) {
    def.name = qualified(scope, def.name);
    const VarDecl* decl = find_var(def.name, definable);
    if (decl && !decl->abstract) {
      Util::voice().warn(def.place,
                         "Cannot define {}, a variable of the program, which has the values that "
                         "the program gives it; define a specvar instead",
                         def.name);
    }
    return decl && !decl->abstract;
  });
  for (Definition& def : vardefs) {
    const VarDecl* decl = find_var(def.name, definable);
    if (!decl)
      Util::voice().warn(def.place, "Defining a non-existing abstract variable {}", def.name);
    const Context context{
        def.place, Util::Words("while resolving definition of abstract variable {} in class {}",
                               def.name, scope.module)};
    Form f = resolve_form_and_this_tch_notc(scope, context, def.formula);
    if (decl && decl->field) f = add_this_lambda(f);
    def.formula = decl ? typecheck_value({context.place, context.text, Context::Value::Truth},
                                         {decl->name, decl->type}, f)
                       : typecheck(context, f);
  }
}

/// Resolves the initial values of the specification variables among `vars`; those of Java fields
/// are literals.
void resolve_initial_values(const Scope& scope, VarDecls& vars) {
  for (VarDecl& decl : vars) {
    if (!decl.abstract || !decl.init) continue;
    Specs::Written& init = *decl.init;
    const Context context{init.place,
                          Util::Words("in the initial value of abstract variable {} in class {}",
                                      decl.name, scope.module),
                          Context::Value::Truth};
    init.formula = typecheck_value(context, {decl.name, decl.type},
                                   resolve_form(scope, context, init.formula));
  }
}

/// Gives a new list, so that an invariant that cites another of the list speaks of the same `this`.
Invariants resolve_invariants(const Scope& scope, const Util::Words& kind, Invariants invariants) {
  for (Invariant& invariant : invariants) {
    const Context context{
        invariant.place,
        Util::Words("in {} invariant {} of {}", kind, Util::Quote(invariant.name), scope.module),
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
    Util::voice().msg(
        format("Ensured invariant {} in module {} is unlikely to be ensurable because it connects "
               "variables from different modules.\n",
               invariant.name, scope.module));
  } else {
    Util::voice().msg(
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

/// Resolves the contract of `header`, which the module's formulas see as `module` does.
void resolve_contract(const ModuleScope& module, ProcHeader& header) {
  Contract& contract = header.contract;
  const VarDecls result =
      header.result_type == FormUtil::mk_unit_type() ? VarDecls{} : VarDecls{mk_result_vd(header)};
  const VarTable on_entry{&header.formals};
  const VarTable on_exit{&result, &header.formals};
  const Scope scope = module.with(on_entry);
  // A clause that the method lacks is true, and its messages name the method.
  const auto context = [&](const Specs::Written& written, const Util::Words& clause,
                           Context::Value value) {
    return Context{in_declaration(written.place, header.place),
                   Util::Words("in {} of {}.{}", clause, scope.module, header.name), value};
  };

  Specs::Written& pre = contract.precondition;
  pre.formula = resolve_without_old(
      scope, context(pre, Util::Words("precondition"), Context::Value::Truth), pre.formula);
  if (contract.modifies) {
    const auto in_clause = [&](const Specs::Written& item) {
      return context(item, Util::Words("modifies clause"), Context::Value::Any);
    };
    for (Specs::Written& item : *contract.modifies)
      item.formula = resolve_one_state(scope, in_clause(item), item.formula);
    Idents whole;
    for (const Specs::Written& item : *contract.modifies)
      if (Ident x; match(FormUtil::strip_types(item.formula), var(&x))) whole.push_back(x);
    // An item that the frame cannot take is told once, and not again for its type.
    for (Specs::Written& item : *contract.modifies) {
      if (const std::optional<Util::Words> problem = modifies_problem(item, whole))
        in_clause(item).warn(*problem);
      else
        item.formula = typecheck(in_clause(item), item.formula);
    }
  }
  Specs::Written& post = contract.postcondition;
  post.formula = FormUtil::expand_old_markers(resolve_form_and_this_tch(
      module.with(on_exit), context(post, Util::Words("postcondition"), Context::Value::Truth),
      post.formula));
  contract.resolved = true;
}

/// Resolves the commands of one procedure.
struct BodyResolver {
  Scope scope;
  const ImplModule& impl;
  Util::Words context;
  /// Where the procedure was declared, where a formula that Vanto made is told of.
  Util::Place declaration;
  std::set<std::string>& told;
  /// The variables whose names Vanto's own take, after a warning: a command that names one would
  /// mean Vanto's, and is left out.
  const Idents& taken;

  void resolve(Command& c) const {
    if (names_taken(c)) {
      c = mk_skip();
      return;
    }
    // The arguments of a call are Java values, whose names are complete already.
    if (auto* call = c.as<ProcCall>()) return resolve_call(*call);
    if (auto* assign = c.as<VarAssign>())
      assign->target = res_lhs(assign->target.name, assign->rhs.place);
    if (auto* alloc = c.as<Alloc>()) alloc->target = res_lhs(alloc->target.name, {});
    if (auto* alloc = c.as<ArrayAlloc>()) alloc->target = res_lhs(alloc->target.name, {});
    if (auto* hint = c.as<Hint>()) hint->tracked_specvar = res_lhs(hint->tracked_specvar, {}).name;
    for_each_placed_part(
        c, [&](Form& f, const Util::Place& place) { f = resolve_formula(context_of(c, place), f); },
        [this](Command& child) { resolve(child); });
    // The value that the user gave a variable must be of its type.
    if (auto* assign = c.as<VarAssign>(); assign && !assign->rhs.place.text.empty()) {
      assign->rhs.formula =
          typecheck_value(context_of(c, assign->rhs.place), assign->target, assign->rhs.formula);
    }
    // An instance that does not type would reach the provers; it is left out where it is told.
    if (const auto* instantiate = c.as<Instantiate>(); instantiate && !takes_instance(*instantiate))
      c.as<Basic>()->command = Skip{};
  }

  /// Whether `c` itself, not counting its sub-commands, names a variable of `taken`.
  bool names_taken(const Command& c) const {
    if (taken.empty()) return false;
    const auto is_taken = [&](Ident x) { return Util::contains(taken, x); };
    if (const std::optional<Ident> target = receiver_of_value(c); target && is_taken(*target))
      return true;
    if (const std::optional<TypedIdent> target = allocated_variable(c);
        target && is_taken(target->name))
      return true;
    return std::ranges::any_of(evaluated_at_top(c), [&](Form f) {
      return std::ranges::any_of(FormUtil::fv(f), is_taken);
    });
  }

  /// Whether each term of an instantiation fits its variable; if not, after a warning at its place.
  bool takes_instance(const Instantiate& instantiate) const {
    const Util::Place place = in_declaration(instantiate.place, declaration);
    // The desugaring tells of more terms than variables, where it instantiates.
    const std::optional<Form> instance = instance_of(instantiate);
    if (!instance) return true;
    const Context in_instance{place, Util::Words("in the instance of the fact {}", context),
                              Context::Value::Truth, &told};
    return typecheck(in_instance, *instance) == *instance;
  }

  /// The context of a formula of `c` itself, written at `place`. A formula that the user wrote as a
  /// fact, such as a claim, an assumption, a loop invariant or the condition of a proof step, must
  /// be a truth; the value of an assignment may be any.
  Context context_of(const Command& c, const Util::Place& place) const {
    const bool is_fact = !place.text.empty() && !c.is<VarAssign>();
    return {in_declaration(place, declaration), context,
            is_fact ? Context::Value::Truth : Context::Value::Any, &told};
  }

  Form resolve_formula(const Context& in_body, Form f) const {
    const Form resolved = resolve_form_and_this_tch_notc(scope, in_body, f);
    return typecheck(in_body, FormUtil::expand_old_markers(resolved));
  }

  /// The variable that `x`, the target of an assignment whose value was written at `place`, is.
  TypedIdent res_lhs(Ident x, const Util::Place& place) const {
    Debug::debug_lmsg(debug_id, 3, [&] { return format("Resolving lhs: {}\n", x); });
    const Context in_body{in_declaration(place, declaration), context, Context::Value::Any, &told};
    const std::optional<TypedIdent> found = resolve_form_ident(scope, in_body, x);
    if (!found) {
      Util::voice().warn(in_body.place,
                         "resolveAst.res_lhs1: Could not resolve lhs '{}' of assignment in {}.\n",
                         x, scope.module);
    }
    const TypedIdent target = found.value_or(TypedIdent{x});
    Debug::debug_lmsg(debug_id, 3, [&] { return format("Resolved as: {}\n", target.name); });
    return target;
  }

  void resolve_call(ProcCall& call) const {
    if (call.module != impl.name) {
      const SpecModule* callee = find_sm(call.module, scope.program);
      if (!callee) Util::voice().fail("Could not find module {}", call.module);
      call.header = find_proc_header(call.name, *callee);
    } else if (const ProcDef* proc = find_proc(call.name, impl)) {
      call.header = &proc->header;
      if (!proc->header.is_public) call.external = false;
    }
    if (!call.header)
      Util::voice().fail("Could not resolve a call to procedure {}.{}", call.module, call.name);
  }
};

/// `taken` are the variables that the procedure sees whose names Vanto's own take.
void resolve_proc(const ModuleScope& module, const ImplModule& impl, const SpecModule* spec,
                  ProcDef& proc, const Idents& taken) {
  // A public contract is the callers', and the body goes by the same one: resolving it again with
  // the class's private names would tell each mistake in it twice.
  const ProcHeader* published =
      spec && proc.header.is_public ? find_proc_header(proc.header.name, *spec) : nullptr;
  if (published)
    proc.header.contract = published->contract;
  else
    resolve_contract(module, proc.header);
  const VarTable locals{&proc.locals, &proc.header.formals};
  const Scope scope = module.with(locals);
  const Ident where = c_name(impl.name, proc.header.name);
  check_var_status(Util::Words("{}", where), proc.header.place, proc.locals, proc.vardefs);
  resolve_vardefs(scope, impl.vars, proc.vardefs);
  std::set<std::string> told;
  BodyResolver{scope, impl, Util::Words("in the body of procedure {}", where), proc.header.place,
               told,  taken}
      .resolve(proc.body);
}

/// Returns the public invariants, resolved, in the order of the class.
Invariants resolve_declarations(const ModuleScope& module, SpecModule& spec) {
  resolve_constdefs(module.constant(), spec.constdefs);
  resolve_vardefs(module.global(), spec.vars, spec.vardefs);
  spec.invariants = resolve_invariants(module.global(), Util::Words("public"), spec.invariants);
  Invariants published = spec.invariants;
  classify_invariants(module.global(), spec);
  return published;
}

/// The class holds its public invariants too, and takes them as `published` resolved them for its
/// clients, in order: resolving them again would tell each mistake in them twice.
void resolve_declarations(const ModuleScope& module, ImplModule& impl,
                          const Invariants& published) {
  resolve_constdefs(module.constant(), impl.constdefs);
  const bool matches =
      std::ranges::count_if(impl.invariants, &Invariant::is_public) == std::ssize(published);
  const auto is_published = [&](const Invariant& invariant) {
    return matches && invariant.is_public;
  };
  Invariants own = resolve_invariants(module.global(), Util::Words("private class"),
                                      Util::filter(impl.invariants, std::not_fn(is_published)));
  auto next_own = own.begin();
  auto next_published = published.begin();
  for (Invariant& invariant : impl.invariants)
    invariant = is_published(invariant) ? *next_published++ : *next_own++;
  resolve_vardefs(module.global(), impl.vars, impl.vardefs);
}

/// A lemma states a closed formula, which is proved on its own and so may name no variable of the
/// program: its other free names stand for any values. Its formula stays as written, unless it is
/// ill-typed.
void check_lemmas(const ModuleScope& module, ImplModule& impl) {
  const Scope scope = module.global();
  for (Specs::Lemma& lemma : impl.lemmas) {
    const Context context{in_declaration(lemma.place, impl.place),
                          Util::Words("in lemma {} of {}", lemma.name, impl.name),
                          Context::Value::Truth};
    bool closed = true;
    for (Ident x : FormUtil::fv(lemma.formula)) {
      if (x == FormUtil::this_ident || scope.standard.contains(x) || module_of(x) == token_name)
        continue;
      if (const std::optional<TypedIdent> variable = resolve_form_ident(scope, context, x)) {
        context.warn(
            Util::Words("The program variable {} is named ", variable->name),
            Util::Words("; a lemma states a closed formula, which cannot name program variables"));
        closed = false;
      }
    }
    if (closed) lemma.formula = typecheck(context, lemma.formula);
  }
}

void resolve_map(const ModuleScope& module, Mapping& mapping) {
  const SpecModule& spec = *mapping.spec;
  const ImplModule& impl = *mapping.impl;
  check_var_status(Util::Words("{} spec", spec.name), spec.place, spec.vars,
                   Util::concat(spec.constdefs, spec.vardefs, mapping.vardefs));
  check_var_status(Util::Words("{} impl", impl.name), impl.place, impl.vars,
                   Util::concat(impl.constdefs, impl.vardefs));
  resolve_vardefs(module.global(), spec.vars, mapping.vardefs);
}

/// Leaves out the user's declarations of the variables `refused`, which are named like one that
/// the class declares first, before its own.
void leave_out_declarations(Program& program, const Idents& refused) {
  if (refused.empty()) return;
  const auto is_refused = [&](const VarDecl& decl) { return Util::contains(refused, decl.name); };
  for (SpecModule& spec : program.specs) std::erase_if(spec.vars, is_refused);
  for (ImplModule& impl : program.impls) {
    std::unordered_set<Ident> seen;
    std::erase_if(impl.vars, [&](const VarDecl& decl) {
      return is_refused(decl) && !seen.insert(decl.name).second;
    });
  }
}

}  // namespace

void resolve_program(Program& program, const StandardIdents& standard) {
  check_class_claim(program);
  const Idents refused = check_global_names(program, standard);
  leave_out_declarations(program, refused);
  AccessibleVars accessible(program);
  const auto scope_of = [&](const auto& module) {
    return ModuleScope(program, standard, accessible, module);
  };
  // Before any formula, whose messages a misnamed variable would only confuse.
  std::unordered_map<const ProcDef*, Idents> taken;
  for (const ImplModule& impl : program.impls) {
    for (const ProcDef& proc : impl.procs) {
      taken[&proc] =
          Util::concat(refused, check_local_names(impl.name, proc.header, proc.locals, standard));
    }
  }

  // All invariants come before any contract, so that `theinv` in a contract expands to the resolved
  // invariant.
  std::unordered_map<Ident, Invariants> published;
  for (SpecModule& spec : program.specs)
    published[spec.name] = resolve_declarations(scope_of(spec), spec);
  for (ImplModule& impl : program.impls)
    resolve_declarations(scope_of(impl), impl, published[impl.name]);
  // The class gives its variables their first values, so these may name its private ones too.
  for (SpecModule& spec : program.specs) {
    const ImplModule* impl = find_im(spec.name, program);
    const ModuleScope module = impl ? scope_of(*impl) : scope_of(spec);
    resolve_initial_values(module.global(), spec.vars);
  }
  for (ImplModule& impl : program.impls) resolve_initial_values(scope_of(impl).global(), impl.vars);

  for (SpecModule& spec : program.specs) {
    const ModuleScope module = scope_of(spec);
    for (ProcHeader& header : spec.procs) resolve_contract(module, header);
  }
  Debug::msg("spec resolve completed.\n");

  for (ImplModule& impl : program.impls) {
    const ModuleScope module = scope_of(impl);
    const SpecModule* spec = find_sm(impl.name, program);
    for (ProcDef& proc : impl.procs) resolve_proc(module, impl, spec, proc, taken[&proc]);
    check_lemmas(module, impl);
  }
  Debug::msg("impl resolve completed.\n");

  for (Mapping& mapping : program.mappings) resolve_map(scope_of(*mapping.impl), mapping);
  Debug::msg("Resolve completed.\n");
}

}  // namespace vanto::ResolveAst
