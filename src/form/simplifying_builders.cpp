/*
 * Builds formulas while leaving out their trivial parts. The builders of associative operators
 * describe the operator in a Lattice and hand the operands to a short-lived Operands, which
 * flattens nested uses, drops neutral and repeated operands and gives up at an absorbing one.
 * Implications first try trivial_implication and then merge the premises of a nested implication
 * through the conjunction builders. The quantifiers over a list go through quantify. simplify
 * applies some of these builders to a whole formula from the leaves up, so they meet operands that
 * are already simplified.
 */
#include "form/simplifying_builders.h"

#include <optional>

#include "form/builders.h"
#include "form/match.h"
#include "form/type_builders.h"
#include "form/walk.h"
#include "util/lists.h"

namespace vanto::FormUtil {
namespace {

/// An associative, commutative and idempotent operator.
struct Lattice {
  ConstValue op;
  Form neutral;
  Form absorbing;
  // Concerns nested uses only: with Reversed, a | (b | c) yields the operands a, c, b, while the
  // outermost list keeps its order.
  enum { InOrder, Reversed } nested_operands;

  bool is_conjunction() const { return op == And || op == MetaAnd; }
  // A meta-conjunction also takes in the operands of a plain conjunction, but not the other way
  // round.
  bool flattens(Form f) const { return f.op() == op || (op == MetaAnd && f.op() == And); }
};

/// Gathers the distinct operands of one application of such an operator.
class Operands {
 public:
  explicit Operands(const Lattice& lattice) : lattice_(lattice) {}

  Form join(const Forms& fs) {
    for (Form f : fs) add(f);
    // Tested first, since operands kept before the absorbing one was met no longer matter.
    if (absorbed_) return *absorbed_;
    if (kept_.empty()) return lattice_.neutral;
    return kept_.size() == 1 ? kept_.front() : Form::app(lattice_.op, kept_);
  }

 private:
  void add(Form f) {
    if (absorbed_) return;
    Form truth;
    // Only conjunctions look through a comment, and only at a literal: a commented True is dropped
    // and a commented False absorbs, whereas another commented operand stays as it is.
    if (lattice_.is_conjunction() && match(f, op(Comment, _, both(bool_const(), &truth))))
      f = truth;
    if (f == lattice_.neutral) return;
    // For And, a False with a type annotation absorbs too, and join then returns it with the
    // annotation.
    if (f == lattice_.absorbing || (lattice_.op == And && match(f, typed(mk_false())))) {
      absorbed_ = f;
    } else if (lattice_.flattens(f)) {
      // Formulas may share subterms, so a large nested use is entered only once; a second visit
      // could only meet operands that are already dealt with.
      if (f.size() < few || seen_.insert(f).second) add_nested(f.args());
    } else if (is_new(f)) {
      kept_.push_back(f);
    }
  }

  void add_nested(const Forms& fs) {
    for (std::size_t i = 0; i < fs.size(); ++i)
      add(fs[lattice_.nested_operands == Lattice::InOrder ? i : fs.size() - 1 - i]);
  }

  /// The first few operands are searched for, and only the later ones are hashed.
  bool is_new(Form f) {
    // The first 32 kept operands are not entered in seen_, so they have to be searched. From the
    // 33rd on, a kept operand is in seen_ as well.
    const auto searched = kept_.begin() + std::min(kept_.size(), few);
    if (std::find(kept_.begin(), searched, f) != searched) return false;
    return kept_.size() < few || seen_.insert(f).second;
  }

  static constexpr std::size_t few = 32;

  Lattice lattice_;
  Forms kept_;
  // Holds large nested uses next to the later operands. The two cannot be confused, as a form that
  // flattens is never kept.
  FormSet seen_;
  std::optional<Form> absorbed_;
};

/// The value of an implication, where its shape shows it.
std::optional<Form> trivial_implication(Form premise, Form conclusion) {
  if (premise == mk_true()) return conclusion;
  if (premise == mk_false() || conclusion == mk_true()) return mk_true();
  // Only the direct operands of the premise are searched: A & B --> B is True.
  if (premise.op() == And && Util::contains(premise.args(), conclusion)) return mk_true();
  return std::nullopt;
}

Form quantify(BinderKind kind, const TypedIdents& vars, Form body) {
  // Filtering first also settles shadowing: in ALL x. ALL x y. p the outer x is not free in the
  // body, so it goes.
  TypedIdents used =
      Util::filter(vars, [&](const TypedIdent& v) { return body.free_names().contains(v.name); });
  if (used.empty()) return body;
  if (!body.is_binder(kind)) return Form::binder(kind, used, body);
  // The used variables are free in the inner binder, so it does not bind them again.
  Util::append(used, body.vars());
  return Form::binder(kind, used, body.body());
}

}  // namespace

Form smk_and(const Forms& fs) {
  return Operands({And, mk_true(), mk_false(), Lattice::InOrder}).join(fs);
}

Form smk_metaand(const Forms& fs) {
  return Operands({MetaAnd, mk_true(), mk_false(), Lattice::Reversed}).join(fs);
}

Form smk_or(const Forms& fs) {
  return Operands({Or, mk_false(), mk_true(), Lattice::Reversed}).join(fs);
}

Form smk_cup(const Forms& sets) {
  return Operands({Cup, mk_emptyset(), mk_universe(), Lattice::Reversed}).join(sets);
}

Form smk_cap(const Forms& sets) {
  return Operands({Cap, mk_universe(), mk_emptyset(), Lattice::InOrder}).join(sets);
}

Form smk_not(Form f) {
  Form p;
  if (f.is_const(BoolConst)) return mk_bool(!f.bool_value());
  return match(f, op(Not, &p)) ? p : mk_not(f);
}

Form smk_impl(Form premise, Form conclusion) {
  Form p, q;
  if (const auto value = trivial_implication(premise, conclusion)) return *value;
  // A --> (B --> C) becomes A & B --> C. The merged implication is built plainly and not tested
  // again for triviality.
  if (match(conclusion, op(Impl, &p, &q))) return mk_impl(smk_and({premise, p}), q);
  if (match(conclusion, op(MetaImpl, &p, &q))) return mk_metaimpl(smk_metaand({premise, p}), q);
  return mk_impl(premise, conclusion);
}

Form smk_metaimpl(Form premise, Form conclusion) {
  Form p, q;
  if (const auto value = trivial_implication(premise, conclusion)) return *value;
  if (match(conclusion, op(Impl, &p, &q))) return mk_metaimpl(smk_and({premise, p}), q);
  if (match(conclusion, op(MetaImpl, &p, &q))) return mk_metaimpl(smk_metaand({premise, p}), q);
  // A refutation is stated as a negation: A ==> (False::bool) becomes (~A)::bool, with the
  // annotation moved to the outside.
  if (match(conclusion, typed(mk_false())) && conclusion.type() == mk_bool_type())
    return mk_typedform(mk_not(premise), mk_bool_type());
  return mk_metaimpl(premise, conclusion);
}

Form smk_impl_if_relevant(Ident x, Form premise, Form conclusion) {
  return conclusion.free_names().contains(x) ? smk_impl(premise, conclusion) : conclusion;
}

Form smk_forall(Ident x, Type t, Form body) {
  return body.free_names().contains(x) ? mk_forall(x, t, body) : body;
}

Form smk_exist(Ident x, Type t, Form body) {
  return body.free_names().contains(x) ? mk_exists(x, t, body) : body;
}

Form smk_foralls(const TypedIdents& vars, Form body) { return quantify(Forall, vars, body); }
Form smk_exists(const TypedIdents& vars, Form body) { return quantify(Exists, vars, body); }

Form smk_plus(Form a, Form b) {
  // Only a literal 0 is dropped; 2 + 3 is not computed.
  if (a == mk_int(0)) return b;
  return b == mk_int(0) ? a : mk_plus(a, b);
}

Form smk_ite(Form condition, Form then_term, Form else_term) {
  if (condition.is_const(BoolConst)) return condition.bool_value() ? then_term : else_term;
  return mk_ite(condition, then_term, else_term);
}

// Different forms may still have equal values, so the answer is never a plain False.
Form smk_eq(Form a, Form b) { return a == b ? mk_true() : mk_eq(a, b); }

Form simplify(Form f) {
  return transform_bottom_up(f, [](Form g) {
    Form p, q;
    // Comes before the test for empty applications, so that a conjunction without operands becomes
    // True.
    if (g.op() == And) return smk_and(g.args());
    // An operator without operands, such as the empty disjunction, is not the bare operator.
    if (match(g, app(&p)) && !p.is_const()) return p;
    // The inner implications are merged by now: in A --> (B --> (C --> D)) the conclusion is
    // already B & C --> D, and the result is A & B & C --> D.
    if (match(g, op(Impl, &p, &q))) return smk_impl(p, q);
    return g.is_binder(Forall) ? smk_foralls(g.vars(), g.body()) : g;
  });
}

}  // namespace vanto::FormUtil
