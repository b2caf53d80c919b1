/*
 * The translation descends in layers: `tr` takes connectives and binders, `tri` integer terms and
 * `trs` set terms, which `tri` reaches through cardinalities. The polarity goes down with `tr` and
 * flips under a negation and in a premise. A term that does not fit raises a Failure, which
 * `attempt` catches at the enclosing atom and turns into a truth value. At the end `form_to_bapa`
 * adds the premise that the objects of the environment have size one, and binds the set variables.
 */
#include "bapa/from_form.h"

#include "form/builders.h"
#include "form/match.h"
#include "form/ml_print_form.h"
#include "form/print_form.h"
#include "form/type_builders.h"
#include "form/type_reconstruct.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/strings.h"
#include "util/work_limit.h"

namespace vanto::Formbapa {

using namespace FormUtil;
using Alpha::form, Alpha::intTerm, Alpha::setTerm;

namespace {

// Under a negation in a goal the polarity is flipped, so an unknown part there becomes True, and
// Not{True} is again the stronger choice.
form approximation(Polarity p) {
  return p == Polarity::Goal ? form(Alpha::False{}) : Alpha::True{};
}

form mk_ax(Ident object) {
  return Alpha::Inteq{Alpha::Card{Alpha::Setvar{object}}, Alpha::Const{1}};
}

[[noreturn]] void give_up(Form term, const char* where) {
  throw Failure("Approximated away formula " + PrintForm::wr_form(term) + " in " + where + ".");
}

/// A variable of this type, or one that `env` does not know. The operators alone do not tell:
/// `{A}` is not the set `A`, although `{a}` is the set that stands for the object `a`.
auto var_of_type(const TypeEnv& env, Type type, Ident* name) {
  return both(var(name), [&env, type](Form x) {
    return equal_types(lookup_type(env, x.name()).value_or(type), type);
  });
}

setTerm trs(const TypeEnv& env, Form t) {
  const auto recur = [&](Form part) { return trs(env, part); };
  Ident x;
  Form a, b;
  // An object is represented by its singleton, so both shapes give a plain Setvar. If `env` has
  // the types, a bare object variable and the singleton of a set variable match neither and end in
  // `give_up`.
  if (match(t, either(var_of_type(env, mk_objset_type(), &x),
                      op(FiniteSetConst, var_of_type(env, mk_object_type(), &x)))))
    return Alpha::Setvar{x};
  if (t.is_const(EmptysetConst)) return Alpha::Emptyset{};
  if (t.is_const(UniversalSetConst)) return Alpha::Fullset{};
  if (t.op() == Cap) return Alpha::Inter{Util::map(t.args(), recur)};
  if (t.op() == Cup) return Alpha::Union{Util::map(t.args(), recur)};
  if (match(t, op(Diff, &a, &b))) return Alpha::Inter{{recur(a), Alpha::Complement{recur(b)}}};
  give_up(t, "trs");
}

intTerm tri(const TypeEnv& env, Form t) {
  const auto recur = [&](Form part) { return tri(env, part); };
  Ident x;
  std::int64_t k = 0;
  Form a, b;
  if (match(t, var_of_type(env, mk_int_type(), &x))) return Alpha::Intvar{x};
  if (match(t, int_const(&k))) return Alpha::Const{k};
  if (match(t, op(Card, &a))) return Alpha::Card{trs(env, a)};
  if (t.op() == Plus) return Alpha::Plus{Util::map(t.args(), recur)};
  if (match(t, op(Minus, &a, &b))) return Alpha::Minus{recur(a), recur(b)};
  // A product needs a constant as its first factor here, and a quotient a constant divisor, which
  // keeps the terms linear.
  if (match(t, op(Mult, int_const(&k), &b))) return Alpha::Times{k, recur(b)};
  if (match(t, op(Div, &a, int_const(&k)))) return Alpha::Div{recur(a), k};
  give_up(t, "tri");
}

/// The atom, if both of its operands can be translated.
template <class Atom>
form attempt(Polarity p, const TypeEnv& env, const auto& translate, Form a, Form b) {
  // A term has no truth value to fall back on, so a failure at any depth gives up the whole atom:
  // in a goal, x * y < 3 becomes False. The right operand goes first, and if both would fail, only
  // its message appears.
  try {
    const auto right = translate(env, b);
    return Atom{translate(env, a), right};
  } catch (const Failure& failure) {
    Util::voice().msg([&] { return failure.printed_form(); });
    return approximation(p);
  }
}

form tr_equation(Polarity p, const TypeEnv& env, Form a, Form b) {
  // The type of the left side decides for both sides. An equation between truth values has no case
  // here and is approximated.
  const Type type = TypeReconstruct::get_type(env, a);
  if (type == mk_int_type()) return attempt<Alpha::Inteq>(p, env, tri, a, b);
  if (type == mk_objset_type()) return attempt<Alpha::Seteq>(p, env, trs, a, b);
  if (type == mk_object_type())
    return attempt<Alpha::Seteq>(p, env, trs, mk_singleton(a), mk_singleton(b));
  return approximation(p);
}

// The body is already translated. It is thrown away with the quantifier if the binder or the type
// has no counterpart.
form tr_binder(Polarity p, BinderKind kind, const TypedIdent& x, const form& body) {
  using enum Alpha::binder;
  if (kind != Forall && kind != Exists) return approximation(p);
  const bool all = kind == Forall;
  if (x.type == mk_int_type()) return Alpha::Bind{all ? forallint : existsint, x.name, body};
  if (x.type == mk_objset_type()) return Alpha::Bind{all ? forallset : existsset, x.name, body};
  if (x.type != mk_object_type()) return approximation(p);
  // The quantifier now ranges over all sets, so the size must be restricted: by a premise for a
  // universal one, by a conjunct for an existential one. With a premise, EX x. p would hold by the
  // empty set alone.
  return all ? Alpha::Bind{forallset, x.name, Alpha::Impl{mk_ax(x.name), body}}
             : Alpha::Bind{existsset, x.name, Alpha::And{{mk_ax(x.name), body}}};
}

form tr(Polarity p, const TypeEnv& env, Form f);

form tr_binders(Polarity p, const TypeEnv& env, Form f) {
  // Of two variables of one name the first counts.
  TypedIdents vars;
  for (const TypedIdent& x : f.vars())
    if (!lookup_type(vars, x.name)) vars.push_back(x);
  // The body must see the inner type of a name that is bound again, so the outer entry is left
  // out.
  const TypeEnv unhidden =
      Util::filter(env, [&](const TypedIdent& x) { return !lookup_type(vars, x.name); });
  form result = tr(p, Util::concat(vars, unhidden), f.body());
  // From the last to the first, which leaves the first variable outermost: ALL x y. p becomes a
  // Bind of x around a Bind of y.
  for (const TypedIdent& x : Util::reversed(vars))
    result = tr_binder(p, f.binder_kind(), x, result);
  return result;
}

form tr(Polarity p, const TypeEnv& env, Form f) {
  Util::WorkLimit::check();
  const auto recur = [&](Form part) { return tr(p, env, part); };
  Form a, b;
  if (f.is_const(BoolConst)) return f.bool_value() ? form(Alpha::True{}) : Alpha::False{};
  if (f.is_binder()) return tr_binders(p, env, f);
  if (f.op() == And || f.op() == MetaAnd) return Alpha::And{Util::map(f.args(), recur)};
  if (f.op() == Or) return Alpha::Or{Util::map(f.args(), recur)};
  if (match(f, op(Not, &a))) return Alpha::Not{tr(opposite(p), env, a)};
  if (match(f, either(op(Impl, &a, &b), op(MetaImpl, &a, &b)))) {
    const form conclusion = recur(b);
    return Alpha::Impl{tr(opposite(p), env, a), conclusion};
  }
  // Each side occurs once as a premise and once as a conclusion, and so is translated in both
  // polarities. For an unknown u in a goal, u <-> v becomes (True -> v) & (v -> False), which
  // cannot hold.
  if (match(f, op(Iff, &a, &b))) return recur(mk_and({mk_impl(a, b), mk_impl(b, a)}));
  if (match(f, either(op(Lt, &a, &b), op(Gt, &b, &a))))
    return attempt<Alpha::Less>(p, env, tri, a, b);
  if (match(f, either(op(LtEq, &a, &b), op(GtEq, &b, &a))))
    return attempt<Alpha::Leq>(p, env, tri, a, b);
  if (match(f, op(Eq, &a, &b))) return tr_equation(p, env, a, b);
  // The set that stands for the object has exactly one element, so membership is the same as
  // inclusion.
  if (match(f, op(Elem, &a, &b))) return attempt<Alpha::Subseteq>(p, env, trs, mk_singleton(a), b);
  if (match(f, op(Subseteq, &a, &b))) return attempt<Alpha::Subseteq>(p, env, trs, a, b);
  if (match(f, op(Seteq, &a, &b))) return attempt<Alpha::Seteq>(p, env, trs, a, b);
  Util::voice().msg([&] { return "APPROXIMATED AWAY formula " + MlPrintForm::wr_form(f); });
  return approximation(p);
}

Idents get_singletons(const TypeEnv& env) {
  return names_of(Util::filter(env, [](const TypedIdent& x) { return is_object_type(x.type); }));
}

form universal_closure(form f) {
  // Wrapping in reverse puts the first variable outermost. Integer variables stay free.
  for (Ident set : Util::reversed(Alpha::set_vars_of(f)))
    f = Alpha::Bind{Alpha::binder::forallset, set, f};
  return f;
}

}  // namespace

form form_to_bapa(Polarity polarity, const TypeEnv& env, Form f) {
  Util::Voice& voice = Util::voice();
  voice.msg([&] {
    return "\nBAPA form input:\n" + PrintForm::wr_form(f) + "\n That is:\n\n" +
           MlPrintForm::wr_form(f) + "\n\nenv =" + PrintForm::string_of_env(env);
  });
  const Idents singletons = get_singletons(env);
  voice.msg([&] {
    return "singletons = " + Util::join(", ", singletons, [](Ident x) { return x.str(); }) + "\n";
  });
  // Without the premises a set that stands for an object could have any size. For an object x,
  // card {x} = 1 becomes ALL x. |x| = 1 -> |x| = 1, which is valid, whereas |x| = 1 alone fails
  // for the empty set. Objects that do not occur in `f` get a premise too, and are then bound by
  // the closure.
  form result = universal_closure(
      Alpha::Impl{Alpha::And{Util::map(singletons, mk_ax)}, tr(polarity, env, f)});
  voice.msg("BAPA translation done.\n");
  return result;
}

}  // namespace vanto::Formbapa
