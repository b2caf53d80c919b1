/*
 * Compares formulas by their shape and uses that order to bring sequents into a common form.
 * StructuralOrder descends through both formulas in step and stops at the first difference.
 * normalize_for_matching sorts the assumptions by it before the free variables are renamed.
 */
#include "form/structural_order.h"

#include <algorithm>

#include "form/builders.h"
#include "form/decorations.h"
#include "form/match.h"
#include "form/renaming.h"
#include "form/scoped_memo.h"
#include "util/errors.h"

namespace vanto::FormUtil {
namespace {

template <class T>
int compare(const T& a, const T& b) {
  return a < b ? -1 : b < a ? 1 : 0;
}

int kind_rank(Form f) { return f.is_binder() ? 0 : f.is_app() ? 1 : f.is_const() ? 2 : 3; }

int const_comp(Form c, Form d) {
  // The three kinds of literal come in the order of their declaration, and before the operators.
  const auto kind = [](Form constant) { return std::min(constant.value(), Eq); };
  // All operators count as one kind here, so past this line both constants belong to the same case
  // below.
  if (kind(c) != kind(d)) return compare(kind(c), kind(d));
  switch (c.value()) {
    case IntConst: return compare(c.int_value(), d.int_value());
    case BoolConst: return compare(c.bool_value(), d.bool_value());
    case StringConst: return compare(c.string_value(), d.string_value());
    default: return compare(string_of_const(c.value()), string_of_const(d.value()));
  }
}

class StructuralOrder {
 public:
  int operator()(Form f, Form g) {
    f = normalize(0, f);
    g = normalize(0, g);
    if (f.kind() != g.kind()) return compare(kind_rank(f), kind_rank(g));
    // Any two variables tie. So does a pair met before: had it differed, the whole comparison
    // would have ended there. This spares comparing shared subterms again and again.
    if (f == g || f.is_var() || tied_.met_before(f, g)) return 0;
    if (f.is_const()) return const_comp(f, g);
    if (f.is_binder()) {
      if (const int order = binder_comp(f.binder_kind(), g.binder_kind())) return order;
      if (const int order = compare(f.vars().size(), g.vars().size())) return order;
      return (*this)(f.body(), g.body());
    }
    if (const int order = (*this)(f.head(), g.head())) return order;
    if (const int order = compare(f.args().size(), g.args().size())) return order;
    return (*this)(f.args(), g.args());
  }

  int operator()(const Forms& fs, const Forms& gs) {
    for (std::size_t i = 0; i < std::min(fs.size(), gs.size()); ++i)
      if (const int order = (*this)(fs[i], gs[i])) return order;
    // Applications compare their argument counts first, so unequal lists come only from
    // structural_list_comp.
    if (fs.size() != gs.size()) throw Failure("structural_list_comp: lists not of equal length\n");
    return 0;
  }

 private:
  // Good for one comparison only, because a pair that turned out to differ is not taken out again.
  // The functions below therefore start with a new object each time.
  VisitedPairs tied_;
};

Form sort_assumptions(Form premise) {
  Forms assumptions;
  if (!match(normalize(0, premise), op_args(MetaAnd, &assumptions))) return premise;
  // Binders come first, then applications, constants and variables. The sort has to be stable for
  // a definite result: the variables p and q tie and keep the order they came in.
  std::ranges::stable_sort(assumptions, [](Form f, Form g) { return structural_comp(f, g) < 0; });
  return Form::app(MetaAnd, assumptions);
}

}  // namespace

int structural_comp(Form f, Form g) { return StructuralOrder()(f, g); }
int structural_list_comp(const Forms& fs, const Forms& gs) { return StructuralOrder()(fs, gs); }
int binder_comp(BinderKind a, BinderKind b) { return int{a} - int{b}; }

Form normalize_for_matching(Form f, const Idents& avoid) {
  f = normalize(0, f);
  Form premise, goal;
  if (!match(f, op(MetaImpl, &premise, &goal))) return f;
  // The sort ignores names, so rename_fvs gets the assumptions in an order that the old names do
  // not influence.
  return rename_fvs(mk_metaimpl(sort_assumptions(premise), goal), avoid);
}

}  // namespace vanto::FormUtil
