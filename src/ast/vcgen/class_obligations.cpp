#include "ast/vcgen/class_obligations.h"

#include <algorithm>

#include "ast/background.h"
#include "ast/debug_lines.h"
#include "ast/definitions.h"
#include "ast/lookup.h"
#include "ast/program_tables.h"
#include "ast/variables.h"
#include "form/builders.h"
#include "form/decorations.h"
#include "form/match.h"
#include "form/substitution.h"
#include "form/type_builders.h"
#include "util/format.h"
#include "util/lists.h"

namespace vanto::Vcgen {

using namespace Ast;
using namespace FormUtil;

namespace {

Form labelled_invariant(const Invariant& invariant) { return Specs::good_looking_inv(invariant); }

Form typed_var(const VarDecl& decl) {
  return decl.type.has_universe() ? mk_var(decl.name) : mk_typedvar(decl.name, decl.type);
}

Forms initial_values(const VarDecls& decls) {
  Forms facts;
  for (const VarDecl& decl : decls) Util::append(facts, init_of_vd(decl));
  return facts;
}

/// Collects the obligations of a pseudo-method, the last added first.
class Collector {
 public:
  Collector(const Program& program, const Mapping& mapping, const char* method)
      : program_(program),
        module_(mapping.impl->name),
        position_{mapping.spec->name.str(), method} {}

  void add(std::string name, Form f) {
    push(std::move(name), Background::add_background_form(program_, module_, f));
  }

  /// For what other obligations take for granted: without the free invariants, which could
  /// otherwise prove each other.
  void add_foundation(std::string name, Form f, const Invariant* shown = nullptr) {
    push(std::move(name), Background::add_heap_facts(program_, module_, f));
    shown_.push_back(shown);
  }

  std::vector<Obligation> obligations() const { return Util::reversed(added_); }

  /// The obligations given to `add_foundation`, with what they show.
  std::vector<InitialObligation> foundations() const {
    std::vector<InitialObligation> result;
    for (std::size_t i = added_.size(); i-- > 0;) result.push_back({added_[i], shown_[i]});
    return result;
  }

 private:
  void push(std::string name, Form f) { added_.push_back({position_, std::move(name), f}); }

  const Program& program_;
  const Ident module_;
  const Common::SourcePos position_;
  std::vector<Obligation> added_;
  std::vector<const Invariant*> shown_;
};

/// The initial state as one class sees it.
class InitialState {
 public:
  InitialState(const Program& program, const Mapping& mapping)
      : program_(program),
        impl_(*mapping.impl),
        spec_(*mapping.spec),
        definitions_(Util::remove_dups_assoc(get_relevant_defs(mapping.vardefs, impl_, program))) {}

  /// Everything that the class knows. A defined variable has its value from the definition alone;
  /// a second one could contradict it.
  Form private_view() const {
    VarDecls decls =
        Util::concat(AstUtil::get_rep_vars(impl_, program_), get_public_ghostvars(spec_));
    debug([&] { return "INIT: rep var decls: " + AstUtil::pr_vds(decls) + "\n"; });
    for (const ImplModule* claimed : AstUtil::impl_modules_claimed_by(impl_, program_))
      Util::append(decls, claimed->vars);
    std::erase_if(decls, [&](const VarDecl& decl) { return is_defined(decl); });
    for (const VarDecl& decl : certain_values())
      if (!AstUtil::find_var(decl.name, decls)) decls.push_back(decl);
    return mk_and(Util::concat(Forms{mk_eq(alloc_set_var(), mk_singleton(mk_null()))}, trees(),
                               initial_values(decls), Util::map(definitions_, form_of_def)));
  }

  /// The declared or default values of the public variables. Those of defined variables may be
  /// wrong, which does no harm to an invariant that is proved in the private view as well.
  Form public_view() const {
    return mk_and(initial_values(AstUtil::accessible_specvars(program_, impl_.name)));
  }

  /// Only what is certain of the public variables. The length of an array is fixed from the start,
  /// and is not its default.
  Form interface_view() const {
    VarDecls decls = AstUtil::accessible_specvars(program_, impl_.name);
    std::erase_if(decls, [&](const VarDecl& decl) {
      return is_defined_anywhere(program_, decl.name) || decl.name == array_length_name;
    });
    return mk_and(Util::concat(initial_values(decls), Util::map(definitions_, form_of_def)));
  }

  /// The public variables whose initial value is a fact: those of the program and the ghost ones,
  /// where nothing defines them. The value that a specification variable declares is a claim of
  /// its class, and taking it here would let the class's initial state rest on it.
  VarDecls certain_values() const {
    VarDecls decls = AstUtil::accessible_specvars(program_, impl_.name);
    std::erase_if(decls, [&](const VarDecl& decl) {
      return is_defined_anywhere(program_, decl.name) || decl.name == array_length_name ||
             (decl.abstract && !decl.ghost);
    });
    return decls;
  }

  /// The class's variables whose declared initial value is a claim, and not a fact.
  VarDecls claimed_values() const {
    VarDecls decls = Util::filter(spec_.vars, [&](const VarDecl& decl) {
      return decl.init && (!decl.ghost || is_defined(decl));
    });
    for (const VarDecl& decl : impl_.vars)
      if (decl.init && is_defined(decl) && !AstUtil::find_var(decl.name, decls))
        decls.push_back(decl);
    return decls;
  }

 private:
  bool is_defined(const VarDecl& decl) const {
    return AstUtil::find_definition(decl.name, definitions_) != nullptr;
  }

  /// A field that a definition fixes, be it one that the class cannot see, starts with the value
  /// of that definition.
  bool starts_null(Form field) const {
    const VarDecl* decl = field.is_var() ? AstUtil::vd_of_field(program_, field.name()) : nullptr;
    return decl && !is_defined_anywhere(program_, decl->name) &&
           (!decl->init ||
            match(strip_types(decl->init->formula), binder1(Lambda, nullptr, mk_null())));
  }

  /// While all fields are null, they form trees.
  Forms trees() const {
    Forms known, fields;
    for (const Invariant& invariant : impl_.invariants)
      if (match(strip_types(invariant.formula),
                app(named("tree"), op_args(ListLiteral, &fields))) &&
          std::ranges::all_of(fields, [&](Form field) { return starts_null(field); }))
        known.push_back(labelled_invariant(invariant));
    debug([&] {
      return fmt::format("vcgen.vcs_of_initial_state: Total {} known_invs computed.\n",
                         known.size());
    });
    return known;
  }

  const Program& program_;
  const ImplModule& impl_;
  const SpecModule& spec_;
  const Definitions definitions_;
};

}  // namespace

Form init_for(Form x, Form e) {
  if (!e.is_binder(Lambda)) return mk_eq(x, e);
  return mk_foralls(e.vars(), mk_eq(Form::app(x, mk_vars(e.vars())), e.body()));
}

Forms init_by_tf(Form x, Type type) {
  if (type == mk_int_type()) return {mk_eq(x, mk_int(0))};
  if (type == mk_bool_type()) return {mk_eq(x, mk_false())};
  if (type == mk_object_type()) return {mk_eq(x, mk_null())};
  return {};
}

Forms init_of_vd(const VarDecl& decl) {
  if (decl.init) return {init_for(typed_var(decl), decl.init->formula)};
  return init_by_tf(typed_var(decl), decl.type);
}

VarDecls get_public_ghostvars(const SpecModule& module) {
  return Util::filter(module.vars, [](const VarDecl& decl) { return decl.ghost; });
}

std::vector<InitialObligation> vcs_of_initial_state(const Program& program, const Mapping& mapping,
                                                    InitialPart part) {
  // Made only for a class that has something to show: the public part of most has nothing.
  std::optional<InitialState> made_state;
  const auto state = [&]() -> const InitialState& {
    if (!made_state) made_state.emplace(program, mapping);
    return *made_state;
  };
  std::optional<Form> made_known;
  Collector collector(program, mapping, "INIT");

  // What is shown here is what the methods assume, so none of it may be assumed here: every
  // obligation is a foundation, without the free invariants of the other classes.
  const auto known = [&] {
    if (!made_known) made_known = state().private_view();
    return *made_known;
  };
  if (part == InitialPart::Whole) {
    for (const VarDecl& decl : state().claimed_values())
      collector.add_foundation(
          "initialValueFor" + decl.name.str(),
          mk_impl(known(), mk_comment(fmt::format("initial value of {}", decl.name),
                                      init_for(typed_var(decl), decl.init->formula))));
  }
  for (const Invariant& invariant : mapping.impl->invariants) {
    if (part == InitialPart::Public && !invariant.is_public) continue;
    collector.add_foundation("PrivateInvHoldsInitially",
                             mk_impl(known(), labelled_invariant(invariant)), &invariant);
  }
  for (const Invariant& invariant : mapping.spec->invariants)
    collector.add_foundation("PublicInvariantHoldsInitially",
                             mk_impl(state().public_view(), labelled_invariant(invariant)),
                             &invariant);

  // Every procedure assumes these, and an interface has no initial-state check of its own. The
  // whole initial state of the class of any method shows them.
  if (part == InitialPart::Public) return collector.foundations();
  for (const SpecModule* module : AstUtil::tables(program).with_invariants) {
    if (!module->is_interface) continue;
    for (const Invariants* invariants : {&module->invariants, &module->free_invariants})
      for (const Invariant& invariant : *invariants)
        collector.add_foundation("PublicInvariantHoldsInitially",
                                 mk_impl(state().interface_view(), labelled_invariant(invariant)),
                                 &invariant);
  }
  return collector.foundations();
}

std::vector<Obligation> vcs_of_rep(const Program&, const Mapping&) { return {}; }

std::vector<Obligation> original_vcs_of_rep(const Program& program, const Mapping& mapping) {
  const ImplModule& module = *mapping.impl;
  const VarDecls accessible = AstUtil::accessible_specvars(program, module.name);
  const Idents outside = Util::difference(
      AstUtil::names_of(accessible), AstUtil::names_of(AstUtil::get_rep_vars(module, program)));
  debug([&] { return "REP: externally modifiable: " + join_names(outside) + "\n"; });

  const auto after = [](Ident x) { return mk_var(x.str() + "_after"); };
  SubstMap change;
  Forms same_fields;
  for (Ident x : outside) {
    change.push_back({x, after(x)});
    if (AstUtil::find_var(x, accessible)->field) same_fields.push_back(mk_def(x, after(x)));
  }
  const Form o = mk_var("framedObj");
  const Form owned = mk_eq(AstUtil::mk_old_owner_of(o), AstUtil::mk_class_token(module.name));
  const Form before = mk_and(Util::concat(Util::map(module.invariants, labelled_invariant),
                                          Util::map(mapping.spec->invariants, labelled_invariant),
                                          Util::map(mapping.vardefs, form_of_def)));
  const Form known =
      mk_and({mk_subseteq(alloc_set_var(), after(alloc_set_name)), before,
              mk_forall(o.name(), mk_object_type(), mk_impl(owned, mk_and(same_fields)))});

  Collector collector(program, mapping, "REP");
  for (const Invariant& invariant : module.invariants)
    collector.add("Invariant_" + invariant.name + "_PreservedByOutside",
                  mk_impl(known, subst(change, invariant.formula)));
  for (const Definition& def : mapping.vardefs)
    collector.add("PreservationOfVariable" + def.name.str() + "ByOutside",
                  mk_impl(known, mk_eq(def.formula, subst(change, def.formula))));
  return collector.obligations();
}

}  // namespace vanto::Vcgen
