#include "ast/invariant_checks.h"

#include <algorithm>

#include "ast/background.h"
#include "ast/lookup.h"
#include "form/builders.h"
#include "form/decorations.h"
#include "form/match.h"
#include "form/parse_form.h"
#include "form/simplifying_builders.h"
#include "form/substitution.h"
#include "form/type_builders.h"
#include "form/walk.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/settings.h"
#include "util/strings.h"

namespace vanto::Vcgen {

using namespace Ast;
using namespace FormUtil;

namespace {

/// What the background says of null, as the values of the terms that it decides.
struct FactsOfNull {
  FormSet true_atoms;  ///< null is allocated and an object of each class
  FormSet null_terms;  ///< the reference fields of null

  /// No facts at all, to decide what a formula says by itself.
  FactsOfNull() = default;
  explicit FactsOfNull(const Program& program) {
    true_atoms.insert(mk_elem(mk_null(), alloc_set_var()));
    for (Ident c : AstUtil::get_class_names(program))
      true_atoms.insert(mk_elem(mk_null(), mk_var(c)));
    for (Ident f : Background::get_ref_fields(program))
      null_terms.insert(mk_fieldRead(mk_var(f), mk_null()));
  }

  /// `f` with these facts put in, and with the connectives whose value that fixes replaced by
  /// it. Every step keeps the meaning under the facts, so False comes out only of a formula that
  /// they refute.
  Form decide(Form f) const {
    return transform_bottom_up(f, [&](Form g) {
      Form p, q;
      if (true_atoms.contains(g)) return mk_true();
      if (null_terms.contains(g)) return mk_null();
      if (match(g, op(Eq, &p, &q))) return smk_eq(p, q);
      if (match(g, op(Not, &p))) return smk_not(p);
      if (match(g, op(Impl, &p, &q))) return smk_impl(p, q);
      if (g.op() == And) return smk_and(g.args());
      if (g.op() == Or) return smk_or(g.args());
      if (g.is_binder(Forall) || g.is_binder(Exists)) return decide_quantifier(g);
      return g;
    });
  }

 private:
  /// The quantifier `g`, whose body is decided, as far as its instance at null decides it: null is
  /// an object, so what is false of it is false of all objects, and what is true of it is true of
  /// some.
  Form decide_quantifier(Form g) const {
    // No type is empty, so a quantifier over a truth value is that value.
    if (g.body().is_const(BoolConst)) return g.body();
    TypedIdents others;
    SubstMap at_null;
    for (const TypedIdent& x : g.vars()) {
      if (x.type == mk_object_type())
        at_null.push_back({x.name, mk_null()});
      else
        others.push_back(x);
    }
    if (at_null.empty()) return g;
    const Form instance = subst(at_null, g.body());
    const bool universal = g.is_binder(Forall);
    const Form decided =
        decide(universal ? smk_foralls(others, instance) : smk_exists(others, instance));
    return decided == (universal ? mk_false() : mk_true()) ? decided : g;
  }
};

/// What `invariant`, a formula over all objects `this` of its class, says of null; nothing for
/// one that is not about `this`.
std::optional<Form> of_null(Form invariant) {
  if (!invariant.is_binder(Forall)) return std::nullopt;
  TypedIdents others = invariant.vars();
  if (std::erase_if(others, [](const TypedIdent& x) { return x.name == this_name; }) == 0) {
    return std::nullopt;
  }
  return smk_foralls(others, subst({{this_name, mk_null()}}, invariant.body()));
}

/// What the user wrote of `this`, without the guard that it is an allocated object of the class.
std::optional<Form> said_of_this(Form invariant) {
  TypedIdents vars;
  Form guard, written;
  if (!match(invariant, binder(Forall, &vars, op(Impl, &guard, &written))) || vars.size() != 1 ||
      vars[0].name != this_name) {
    return std::nullopt;
  }
  return written;
}

/// The warning about an invariant that the facts about null refute, or nothing. An invariant that
/// is not about `this` is then false in every state; one that is false by itself, such as False,
/// is left to the check of the initial state, which tells of it. The advice to guard `this` is
/// given only where it mends the invariant: where the facts refute what it says of any object, it
/// does not.
std::optional<Util::Words> refuted(const FactsOfNull& facts, Ident module,
                                   const Invariant& invariant) {
  const Form f = remove_comments_and_typedform(invariant.formula);
  const std::optional<Form> at_null = of_null(f);
  if (facts.decide(at_null.value_or(f)) != mk_false()) return std::nullopt;
  if (!at_null && FactsOfNull().decide(f) == mk_false()) return std::nullopt;
  const Util::Words name = invariant.name.empty()
                               ? Util::Words("An invariant")
                               : Util::Words("The invariant {}", Util::Quote(invariant.name));
  const std::optional<Form> written = said_of_this(f);
  if (!at_null || (written && facts.decide(*written) == mk_false())) {
    return Util::Words("{} of {} is false of null, so every method of {} would assume False.", name,
                       module, module);
  }
  const std::string_view text = invariant.place.text;
  const std::string guarded =
      text.empty() ? "this ~= null --> ..." : fmt::format("this ~= null --> ({})", text);
  return Util::Words(
      "{} of {} is false of null, over which it ranges too, so every method of {} would assume "
      "False. Write it as \"{}\".",
      name, module, module, Util::Quote(guarded));
}

/// An invariant that the facts refute, and what stands for it once it is left out. A public
/// invariant is held both by its class and by the class's public view, which leave out the same
/// one.
struct LeftOut {
  std::string where;
  Form formula;
  Form placeholder;
};

/// Warns of each of the `invariants` that the facts refute, and leaves it out of the program:
/// -resilient goes on past the warning, and a method that assumed it would assume False.
void check(const FactsOfNull& facts, Ident module, Invariants& invariants,
           std::vector<LeftOut>& left_out) {
  for (Invariant& invariant : invariants) {
    const std::string where =
        Util::placed(invariant.place, "{}", Util::Quote(invariant.name)).str();
    auto known = std::ranges::find_if(left_out, [&](const LeftOut& out) {
      return out.where == where && out.formula == invariant.formula;
    });
    if (known == left_out.end()) {
      const std::optional<Util::Words> warning = refuted(facts, module, invariant);
      if (!warning) continue;
      Util::voice().warn(invariant.place, *warning);
      left_out.push_back({where, invariant.formula, ParseForm::placeholder()});
      known = std::prev(left_out.end());
    }
    invariant.formula = known->placeholder;
  }
}

}  // namespace

void check_invariants(Program& program) {
  // Without the background nothing is known of null.
  if (!CmdLine::background) return;
  const FactsOfNull facts(program);
  std::vector<LeftOut> left_out;
  // A class holds its public invariants too, and is told of first.
  for (ImplModule& module : program.impls) check(facts, module.name, module.invariants, left_out);
  for (SpecModule& module : program.specs) {
    check(facts, module.name, module.free_invariants, left_out);
    check(facts, module.name, module.invariants, left_out);
  }
}

}  // namespace vanto::Vcgen
