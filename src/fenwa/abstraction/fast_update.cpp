// The structural abstraction of a predicate's update: what the facts say about sets is read as
// inclusions, along which knowledge about the update term spreads.
#include "fenwa/abstraction/structural.h"
#include "form/builders.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/print_form.h"
#include "form/sequent.h"
#include "form/type_builders.h"
#include "form/type_reconstruct.h"

namespace vanto::FenwaAbstraction {
namespace {

using namespace FenwaPred;
using namespace FormUtil;

Form extract_update(Form goal) {
  Form update;
  const auto object = through_types(free_var(0));
  if (match(goal, either(op(Eq, &update, object), op(Elem, object, &update)))) return update;
  throw Failure("FenwaAbstraction.fast_uabstract_form: unknown update:\n" +
                PrintForm::wr_form(goal));
}

/// Reads facts as implications between Boolean functions.
class Inclusions {
 public:
  Inclusions(const Context& context, Form hypothesis, const TypeEnv& env, Form update)
      : context_(context), hypothesis_(hypothesis), env_(env), update_(update) {}

  void assume(Form decorated) {
    const Form fact = skip_decorations(decorated);
    Form a, b;
    Type type;
    TypedIdent x;
    const auto equation = either(op(Eq, &a, &b), op(Seteq, &a, &b));
    const auto absent = [](auto element, Form* set) { return op(Not, op(Elem, element, set)); };

    if (match(fact, either(op(Subseteq, &a, &b), op(Subset, &a, &b), op(Elem, &a, &b)))) {
      relate(a, b, [&](const Bf::t& s, const Bf::t& t) { include(s, t); });
    } else if (match(fact, op_commuted(Seteq, through_types(constant(EmptysetConst)),
                                       typed(both(&a, op_args(Cap)), &type))) &&
               !a.args().empty()) {
      const Form rest = Form::app(Cap, {a.args().begin() + 1, a.args().end()});
      separate(mk_typedform(rest, type), mk_typedform(a.args().front(), type));
    } else if (match(fact, equation)) {
      relate(a, b, [&](const Bf::t& s, const Bf::t& t) { identify(s, t); });
    } else if (match(fact, op(Not, equation)) && a.is_typed() && is_object_type(a.type())) {
      separate(a, b);
      separate(b, a);
    } else if (match(fact, absent(&a, &b))) {
      separate(a, b);
    } else if (match(fact, binder1(Forall, &x, op(Impl, &a, &b)))) {
      instantiate(x, a, b);
    } else if (match(fact, binder1(Forall, &x, absent(&a, &b))) &&
               skip_types(a) == mk_var(x.name) && !contains_var(b, x.name)) {
      if (const auto set = members(b)) include(*set, Bf::bottom());
    } else {
      assume_instance_of_predicate(fact);
    }
  }

  /// All that follows about the update term: what is inside a set that is inside it is inside it,
  /// and what is outside a set that covers it is outside it.
  Update propagate() const {
    auto [in, out] = abstract_expression(env_, Bf::bottom(), update_);
    for (bool grown = true; grown;) {
      const Update before{in, out};
      for (const auto& [smaller, larger] : inclusions_) {
        if (Bf::le(larger, in)) in |= smaller;
        if (Bf::le(~smaller, out)) out |= ~larger;
      }
      grown = in != before.positive || out != before.negative;
    }
    return {in, out};
  }

 private:
  /// Nothing for a term whose extent is not exact.
  std::optional<Bf::t> members(Form e) const {
    const auto [in, out] = abstract_expression(env_, Bf::bottom(), e);
    return in == ~out ? std::optional(in) : std::nullopt;
  }

  void relate(Form a, Form b, const std::function<void(Bf::t, Bf::t)>& record) const {
    const auto s = members(a);
    const auto t = members(b);
    if (s && t) record(*s, *t);
  }

  void include(const Bf::t& smaller, const Bf::t& larger) {
    inclusions_.emplace_back(smaller, larger);
  }

  void identify(const Bf::t& s, const Bf::t& t) {
    include(s, t);
    include(t, s);
    include(~s, ~t);
    include(~t, ~s);
  }

  void separate(Form a, Form b) {
    relate(a, b, [&](const Bf::t& s, const Bf::t& t) { include(s, ~t); });
  }

  /// Uses `ALL x. premise --> conclusion` for the variable whose field the update term reads.
  void instantiate(TypedIdent x, Form premise, Form conclusion) {
    Ident z;
    const auto variable = through_types(var(&z));
    if (!match(update_, through_types(either(op(FieldRead, _, variable), app(_, variable)))))
      return;
    const std::optional<Type> type = lookup_type(env_, z);
    if (!type || !equal_types(*type, x.type)) return;
    const SubstMap instance{{x.name, mk_var(z)}};
    if (entails_fast(context_, hypothesis_, subst(instance, premise)))
      assume(subst(instance, conclusion));
  }

  /// If the fact says that an object satisfies a predicate, its singleton lies inside that.
  void assume_instance_of_predicate(Form fact) {
    if (object_arity(fact) > 0) return;
    const std::optional<Match> m = form_to_preds({}, fact);
    if (m && m->arguments.size() == 1) include(bf_of(m->arguments.front()), bf_of(m->pred));
  }

  const Context& context_;
  const Form hypothesis_;
  const TypeEnv& env_;
  const Form update_;
  std::vector<std::pair<Bf::t, Bf::t>> inclusions_;
};

}  // namespace

Update fast_uabstract_form(const Preds& keep, const Context& context, Form hypothesis, Form f) {
  const auto [typed_f, env] = TypeReconstruct::reconstruct_types({typed_free_var(0)}, f);
  // Only the outermost premise holds facts. A further one is part of the predicate, which is true
  // where that premise is false.
  const Form whole = TypeReconstruct::disambiguate(typed_f);
  Form facts, goal;
  if (!match(whole, either(op(Impl, &facts, &goal), op(MetaImpl, &facts, &goal)))) goal = whole;

  Inclusions inclusions(context, hypothesis, env, extract_update(skip_decorations(goal)));
  for (Form fact : sequent_of_form(mk_impl(facts, mk_false())).assumptions) inclusions.assume(fact);
  const auto [in, out] = inclusions.propagate();
  return {forall_unknown(keep, in), forall_unknown(keep, out)};
}

}  // namespace vanto::FenwaAbstraction
