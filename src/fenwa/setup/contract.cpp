/*
 * Translates the contract of a procedure and replaces quantified variables by fresh constants
 * where it can. Existential conjuncts of the precondition get witnesses; universal conjuncts of
 * the postcondition get constants whose constraints are added to the precondition. The stages
 * therefore depend on their order: background and loop candidates are ready before the
 * postcondition is treated, and the precondition is joined after it. The new constants end up in
 * the vocabulary's environment.
 */
#include "fenwa/setup/contract.h"

#include <algorithm>

#include "ast/background.h"
#include "ast/lookup.h"
#include "ast/sast/contracts.h"
#include "ast/sast/frames.h"
#include "fenwa/formulas.h"
#include "fenwa/services.h"
#include "form/alpha_equality.h"
#include "form/builders.h"
#include "form/match.h"
#include "form/old_state.h"
#include "form/print_form.h"
#include "form/simplifying_builders.h"
#include "form/special_predicates.h"
#include "form/type_builders.h"
#include "util/debug.h"
#include "util/fresh_names.h"
#include "util/lists.h"
#include "util/settings.h"

namespace vanto::FenwaInterface {

using namespace FormUtil;
using FenwaProgram::Skolem;
using FenwaUtil::split_conjuncts;
using PrintForm::wr_form;

namespace {

/// The names `v_1`, `v_2`, ... are bound in the definitions of predicates.
TypedIdent fresh_constant(const TypedIdent& v) {
  return {Util::fresh_name(v.name == "v" ? "vv" : v.name), v.type};
}

// The lists are paired by position, so `constants` needs at least as many entries as `vars`.
Form instantiate(const TypedIdents& vars, const TypedIdents& constants, Form f) {
  SubstMap instance;
  for (std::size_t i = 0; i < vars.size(); ++i)
    instance.push_back({vars[i].name, mk_typedvar(constants[i].name, constants[i].type)});
  return FenwaUtil::tidy(subst(instance, f));
}

Forms background_facts(const Subject& subject, Form precondition) {
  const auto unchanged = [](Ident x, Type type) {
    return mk_eq(mk_typedvar(oldname(x), type), mk_typedvar(x, type));
  };
  const Idents modified = Sast::modified_vars_of(subject.proc.body);
  Forms facts;
  // A formal that the body assigns is left out, because `old x = x` could fail after the
  // assignment, while the background is assumed at all locations.
  for (const Ast::VarDecl& formal : subject.proc.header.formals)
    if (!Util::contains(modified, formal.name))
      facts.push_back(unchanged(formal.name, formal.type));
  if (!CmdLine::background) return facts;
  return Util::concat(facts, Background::get_alloc_conditions(subject.program, subject.module.name,
                                                              precondition.free_names()));
}

/// Adds to each conjunct `EX x. p` over one object the instance of `p` for a new constant.
void skolemize_pre_condition(Forms& conjuncts, TypedIdents& skolems) {
  // Runs over a copy, since the loop appends to the list. The existential itself stays, and an
  // instance is not visited again, so an existential nested in it is not opened.
  for (Form conjunct : Forms(conjuncts)) {
    TypedIdent v;
    Form body;
    if (!match(conjunct, binder1(Exists, &v, &body)) || !is_object_type(v.type)) continue;
    skolems.push_back(fresh_constant(v));
    Util::append(conjuncts, split_conjuncts(instantiate({v}, {skolems.back()}, body)));
  }
}

/// Replaces `ALL x. p & q --> r`, where `p` is about the pre-state, by `q --> r` for a constant of
/// which the precondition assumes `p`. That loses no state if some object is known to satisfy `p`.
class PostSkolemizer {
 public:
  PostSkolemizer(PreAndPost& contract, Forms& pre, const Idents& constants, const SubstMap& vardefs)
      : contract_(contract), pre_(pre), constants_(constants), vardefs_(vardefs) {}

  Form skolemize(Form conjunct) {
    TypedIdents vars;
    Form premise, conclusion;
    const auto shape = binder(Forall, &vars, op(Impl, &premise, &conclusion));
    if (!match(conjunct, either(shape, op(Comment, _, shape)))) return conjunct;
    const Forms premises = split_conjuncts(premise);
    const Forms olds = Util::filter(premises, [&](Form p) {
      return FenwaUtil::is_oldform(Util::concat(names_of(vars), constants_), p);
    });
    if (olds.empty()) return conjunct;

    // Take `ALL x. x : old S & P x --> Q x`, where some object is known to be in `S`. The
    // postcondition becomes `P c --> Q c` and the precondition gains `c : S`. An old premise that
    // is not accepted stays in front of the conclusion, so the result claims no more than was
    // shown.
    const Forms accepted = satisfiable_part(vars, olds);
    const TypedIdents skolems = skolems_for(vars, smk_and(accepted));
    // If the precondition has the same conjunct, as an invariant does, it is swapped for its
    // instance at the same constants, so that both sides speak of the same objects. This comes
    // after `satisfiable_part`, which may still use the general form.
    if (std::erase_if(pre_, [&](Form f) { return equal(f, conjunct); }) > 0)
      pre_.push_back(instantiate(vars, skolems, mk_impl(premise, conclusion)));
    for (Form p : accepted) pre_.push_back(instantiate(vars, skolems, on_entry(p)));
    return instantiate(vars, skolems,
                       smk_impl(smk_and(Util::difference(premises, accepted)), conclusion));
  }

 private:
  // At the entry the old value of a variable is its current one, so `old` can be dropped.
  Form on_entry(Form f) const { return FenwaUtil::tidy(subst(vardefs_, remove_old(f))); }

  Forms satisfiable_part(const TypedIdents& vars, const Forms& premises) const {
    const Form known = smk_and(Util::concat(contract_.background, contract_.loop_cands, pre_));
    Forms accepted;
    for (Form p : premises) {
      // Each premise is tried together with those already accepted: `x = a` and `x = b` may each
      // have a witness and yet have none in common. The outcome can thus depend on the order of
      // the premises.
      const Form witnessed = smk_exists(vars, on_entry(smk_and(Util::concat(accepted, Forms{p}))));
      if (FenwaUtil::decider().decide(FenwaUtil::no_context(), smk_impl(known, witnessed)))
        accepted.push_back(p);
    }
    return accepted;
  }

  /// Constants are shared only under the very same constraint: two that can each be met need not
  /// be met by one object.
  TypedIdents skolems_for(const TypedIdents& vars, Form constraint) {
    // The stored constraint is compared with the new one at the stored constants, so the names of
    // the bound variables do not matter.
    for (const Skolem& known : contract_.post_skolems)
      if (types_of(known.vars) == types_of(vars) &&
          equal(known.constraint, instantiate(vars, known.vars, constraint)))
        return known.vars;
    TypedIdents fresh = Util::map(vars, fresh_constant);
    contract_.post_skolems.push_back({fresh, instantiate(vars, fresh, constraint)});
    return fresh;
  }

  PreAndPost& contract_;
  Forms& pre_;
  const Idents constants_;
  const SubstMap& vardefs_;
};

}  // namespace

PreAndPost get_pre_and_post(const Subject& subject, Vocabulary& vocabulary) {
  const auto& [program, module, proc, header, mapping_defs] = subject;
  PreAndPost result = {
      .concretized_pre = Sast::concretized_pre(program, module, header),
      .concretized_post = Sast::concretized_post(program, module, proc, header, proc.body)};
  const Form precondition = vocabulary.translate(result.concretized_pre);
  for (Form fact : background_facts(subject, precondition))
    result.background.push_back(vocabulary.translate(fact));

  Forms pre = split_conjuncts(precondition);
  skolemize_pre_condition(pre, result.pre_skolems);
  result.loop_cands =
      Util::filter(pre, [](Form f) { return is_tree_constraint(f) || is_field_constraint(f); });
  // Taken out so that the candidates are not stated twice: they travel separately in `loop_cands`.
  pre = Util::difference(pre, result.loop_cands);
  Debug::lmsg(3, [&] {
    return "Loop invariant candidates:\n" + wr_form(smk_and(result.loop_cands)) + "\n";
  });

  const Form post = subst({{oldname(this_ident), this_form()}}, result.concretized_post);
  const Idents constants = Util::concat(Idents{this_ident}, AstUtil::get_class_names(program));
  PostSkolemizer skolemizer(result, pre, constants, vocabulary.vardefs);
  for (Form conjunct : split_conjuncts(vocabulary.translate(post)))
    result.postcondition.push_back(skolemizer.skolemize(conjunct));
  // The skolemizer holds `pre` by reference and adds to it for each conjunct, so joining it any
  // earlier would lose those constraints.
  result.precondition = smk_and(pre);

  Util::append(vocabulary.env, result.pre_skolems);
  for (const Skolem& skolem : result.post_skolems) Util::append(vocabulary.env, skolem.vars);
  Debug::print_msg(2, [&] {
    return "Precondition of procedure:\n" +
           wr_form(smk_metaand(Util::concat(pre, result.background))) +
           "\n\nPost condition of Procedure :\n" + wr_form(mk_metaand(result.postcondition)) + "\n";
  });
  return result;
}

}  // namespace vanto::FenwaInterface
