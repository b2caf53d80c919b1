/*
 * Pushes negations inwards with two mutually recursive functions: `nnf` normalizes a formula, and
 * `negate` normalizes its negation. Each looks in its own memo and leaves the work to a step
 * function, which tries its patterns in order and ends in a default for whatever matched none. The
 * memos live as long as the program, so a result may depend on nothing but the formula.
 */
#include "form/negation_normal_form.h"

#include "form/builders.h"
#include "form/match.h"
#include "form/simplifying_builders.h"
#include "form/type_builders.h"
#include "form/walk.h"

namespace vanto::FormUtil {
namespace {

Form nnf(Form f);
Form negate(Form f);

// Without an annotation on the function, or when `type_after_args` finds no result type, the
// answer is false, which means unknown rather than not a set.
bool yields_set(Form function, std::size_t arg_count) {
  if (!function.is_typed()) return false;
  const auto result = type_after_args(function.type(), arg_count);
  return result && is_set_type(*result);
}

/// Does an annotation or an operator show that the term is a set?
bool is_evidently_set(Form f) {
  if (f.is_typed()) return is_set_type(f.type()) || is_evidently_set(f.inner());
  switch (f.op()) {
    case Cup:
    case Cap:
    case Diff:
    case FiniteSetConst:
    case Rtrancl:
    case Rimage:
    case ObjLocs: return true;
    case Minus:
    case Old:
    case Ite:
    // The last operand speaks for the whole term, which for `Ite` is the else branch.
    case Comment: return !f.args().empty() && is_evidently_set(f.args().back());
    // A field read is judged as the field applied to the remaining arguments, hence one argument
    // fewer.
    case FieldRead: return !f.args().empty() && yields_set(f.args()[0], f.args().size() - 1);
    default:
      if (f.is_app()) return yields_set(f.head(), f.args().size());
      return f.is_binder(Comprehension) || f == mk_emptyset() || f == mk_universe();
  }
}

// Both operands now occur twice, so nested equivalences double at each level. The memos keep the
// repeated work down.
Form both_ways(Form p, Form q) { return mk_and({mk_impl(p, q), mk_impl(q, p)}); }

Form nnf_step(Form f) {
  Form p, q;
  // Equations with a truth value must be caught before the default, which would keep them. `(p -->
  // q) = False` goes to `negate(p --> q)` and comes out as `p & ~q`.
  if (match(f, op_commuted(Eq, mk_false(), &p))) return negate(p);
  if (match(f, op_commuted(Eq, mk_true(), &p))) return nnf(p);
  if (match(f, op(Not, &p))) return negate(p);
  if (match(f, op(Impl, &p, &q))) return mk_or({negate(p), nnf(q)});
  if (match(f, op(Iff, &p, &q))) return nnf(both_ways(p, q));
  if (match(f, op(Gt, &p, &q))) return mk_lt(nnf(q), nnf(p));
  if (match(f, op(GtEq, &p, &q))) return mk_lteq(nnf(q), nnf(p));
  return map_children(f, nnf);
}

Form negate_step(Form f) {
  Form p, q;
  if (f.is_const(BoolConst)) return smk_not(f);
  if (match(f, op_commuted(Eq, mk_true(), &p))) return negate(p);
  if (match(f, op_commuted(Eq, mk_false(), &p))) return nnf(p);
  if (f.op() == Or) return smk_and(map_forms(f.args(), negate));
  if (f.op() == And) return smk_or(map_forms(f.args(), negate));
  if (match(f, op(Not, &p))) return nnf(p);
  if (match(f, op(Impl, &p, &q))) return smk_and({nnf(p), negate(q)});
  if (match(f, op(Iff, &p, &q))) return negate(both_ways(p, q));
  // For `~(a > b)` the second pattern binds q to a and p to b, which gives `a <= b`.
  if (match(f, either(op(Lt, &p, &q), op(Gt, &q, &p)))) return mk_lteq(nnf(q), nnf(p));
  // Inclusion of sets is written alike, but is no total order.
  if (match(f, either(op(LtEq, &p, &q), op(GtEq, &q, &p))) && !is_evidently_set(p) &&
      !is_evidently_set(q))
    return mk_lt(nnf(q), nnf(p));
  if (f.is_binder(Forall)) return mk_existses(f.vars(), negate(f.body()));
  if (f.is_binder(Exists)) return mk_foralls(f.vars(), negate(f.body()));
  // The negation stops here, but the operands inside are still normalized.
  return mk_not(nnf(f));
}

// Both keep their results for the whole run, as sequents share most of their assumptions.

Form nnf(Form f) {
  static Memo memo;
  return memo(f, [&] { return nnf_step(f); });
}

/// The normal form of `~f`.
Form negate(Form f) {
  // This table must be separate from the one in `nnf`, because the same formula has a different
  // result here.
  static Memo memo;
  return memo(f, [&] { return negate_step(f); });
}

}  // namespace

Form negation_normal_form(Form f) { return nnf(f); }

}  // namespace vanto::FormUtil
