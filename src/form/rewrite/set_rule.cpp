// Set elimination: statements about sets become statements about their elements.
#include "form/builders.h"
#include "form/decorations.h"
#include "form/match.h"
#include "form/print_form.h"
#include "form/rewrite/rules.h"
#include "form/simplifying_builders.h"
#include "form/substitution.h"
#include "form/type_builders.h"
#include "form/type_reconstruct.h"
#include "form/walk.h"
#include "util/errors.h"
#include "util/format.h"
#include "util/fresh_names.h"

namespace vanto::TermRewrite {

using namespace FormUtil;

namespace {

/// An element of a set.
struct Element {
  Form term;
  /// The term itself, or one term for each position of a tuple.
  Forms components;
  /// The fresh variables among the components.
  TypedIdents vars;
};

/// An arbitrary element of a set of the type.
Element generate_elem(Type set_type) {
  const Type type = normalize_type(set_type);
  const Type of = type.is(TypeSet) && type.args().size() == 1 ? type.args()[0] : Type::universe();
  const bool scalar = of.is(TypeKind::Var) || (of.is(TypeKind::App) && of.args().empty());
  if (!scalar && !of.is(TypeKind::Prod))
    throw Failure(fmt::format("\nrewrite_sets encountered unexpected type: {}\n",
                              PrintForm::wr_type(set_type)));

  Element x;
  for (Type t : scalar ? Types{of} : of.args()) {
    x.vars.push_back({Util::fresh_name("v"), t});
    x.components.push_back(Form::var(x.vars.back().name));
  }
  x.term = scalar ? x.components[0] : mk_tuple(x.components);
  return x;
}

Element given_elem(Form term) {
  const Form plain = normalize(1, term);
  return {term, plain.op() == Tuple ? plain.args() : Forms{plain}, {}};
}

bool is_set_expr(Form t) {
  t = skip_labels(t);
  return t.is_const(EmptysetConst) || t.op() == Cap || t.op() == Cup || t.op() == Diff ||
         t.op() == FiniteSetConst || t.is_binder(Comprehension) ||
         (t.is_typed() && t.type().is(TypeSet));
}

/// The body of a comprehension, said of the components. A variable of a product type takes one
/// component if there are no more components than variables, and else one for each position.
Form mk_compr(Form comprehension, const Forms& components) {
  const TypedIdents& vars = comprehension.vars();
  const auto width = [&](const TypedIdent& v) {
    if (vars.size() == 1) return components.size();
    const bool split = vars.size() < components.size() && v.type.is(TypeKind::Prod);
    return split ? v.type.args().size() : 1;
  };
  std::size_t needed = 0;
  for (const TypedIdent& v : vars) needed += width(v);
  if (needed != components.size())
    throw InvalidArgument(fmt::format("rewrite_sets: {} is no set of elements with {} components",
                                      PrintForm::wr_form(comprehension), components.size()));

  SubstMap instance;
  auto next = components.begin();
  for (const TypedIdent& v : vars) {
    const Forms taken(next, next + std::ptrdiff_t(width(v)));
    next += std::ssize(taken);
    instance.push_back({v.name, taken.size() == 1 ? taken[0] : mk_tuple(taken)});
  }
  return subst(instance, comprehension.body());
}

/// What it means for `x` to be in `set`.
Form rewrite_setexp(Site& site, const Element& x, Form set) {
  const auto membership = [&](Form operand) { return rewrite_setexp(site, x, operand); };
  const Form s = normalize(1, set);
  if (s.is_const(EmptysetConst)) return mk_false();
  if (s.is_const(UniversalSetConst)) return mk_true();
  if (s.op() == Cap) return smk_and(map_forms(s.args(), membership));
  if (s.op() == Cup) return smk_or(map_forms(s.args(), membership));
  if (Form a, b; match(s, op(Diff, &a, &b)))
    return smk_and({membership(a), smk_not(membership(b))});
  if (s.op() == FiniteSetConst)
    return smk_or(map_forms(s.args(), [&](Form e) { return mk_eq(x.term, e); }));
  // The later rules may depend on the element and on the polarity, so they must wait until the
  // replacement is finished.
  if (s.is_binder(Comprehension)) return site.rewrite_alone(mk_compr(s, x.components), x.vars);
  return mk_elem(x.term, set);
}

Form rewrite_relation(Site& site, ConstValue relation, Form a, Form b) {
  const bool annotated = a.is_typed() && b.is_typed();
  const Element x =
      generate_elem(annotated ? a.type() : TypeReconstruct::get_type(site.env_of(a), a));
  const Form in_a = rewrite_setexp(site, x, annotated ? a.inner() : a);
  const Form in_b = rewrite_setexp(site, x, annotated ? b.inner() : b);
  if (relation == Subseteq) return Form::binder(Forall, x.vars, smk_impl(in_a, in_b));
  if (relation == Seteq) return Form::binder(Forall, x.vars, mk_iff(in_a, in_b));
  return mk_and({smk_foralls(x.vars, smk_impl(in_a, in_b)),
                 smk_exists(x.vars, smk_and({in_b, smk_not(in_a)}))});
}

/// A term that is no tuple itself, in a set of tuples, is taken apart where the set needs that.
Form rewrite_typed_membership(Site& site, Form term, Form set, Type set_type) {
  Element x = generate_elem(set_type);
  if (x.vars.size() == 1) return rewrite_setexp(site, {term, {term}, {}}, set);
  if (skip_decorations(term).op() == Tuple) return rewrite_setexp(site, given_elem(term), set);

  const Form tuple = std::exchange(x.term, term);
  const Form membership = rewrite_setexp(site, x, set);
  for (const TypedIdent& v : x.vars)
    if (membership.free_names().contains(v.name))
      return smk_exists(x.vars, smk_and({mk_eq(term, tuple), membership}));
  return membership;
}

Form rewrite_membership(Site& site, Form term, Form set) {
  const Form s = set.is_typed() ? set.inner() : set;
  if (Form c, t, e; match(s, op(Ite, &c, &t, &e)))
    return Form::app(Ite, {site.rewrite_alone(c, {}), site.rewrite(mk_elem(term, t)),
                           site.rewrite(mk_elem(term, e))});
  if (s.is_binder(Comprehension)) return rewrite_setexp(site, given_elem(term), s);
  if (set.is_typed()) return rewrite_typed_membership(site, term, s, set.type());
  if (!set.is_app()) return rewrite_setexp(site, given_elem(term), set);
  return rewrite_typed_membership(site, term, s, TypeReconstruct::get_type(site.env_of(s), s));
}

Form remove_sets(Site& site, Form atom) {
  if (atom.op() == NoOp || atom.args().size() != 2) return atom;
  const Form a = atom.args()[0], b = atom.args()[1];
  switch (atom.op()) {
    case Subseteq:
    case Subset:
    case Seteq: return rewrite_relation(site, atom.op(), a, b);
    case Eq: return is_set_expr(a) || is_set_expr(b) ? rewrite_relation(site, Seteq, a, b) : atom;
    case Elem: return rewrite_membership(site, a, b);
    default: return atom;
  }
}

}  // namespace

Rule rewrite_sets() { return {remove_sets, Target::Atoms}; }

}  // namespace vanto::TermRewrite
