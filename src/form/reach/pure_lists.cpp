/*
 * Turns statements about lists into statements about the cells they start at, and adds the axioms
 * those cells obey. `Encoding::rewrite` treats one subformula at a time during a scoped walk,
 * while the object keeps one reachability predicate over `tail` and one table of cell names for
 * the whole formula. Axioms and rewritten formula must come from the same `Encoding`, or they
 * would speak of different predicates.
 */
#include "form/reach/pure_lists.h"

#include "form/alpha_equality.h"
#include "form/builders.h"
#include "form/decorations.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/print_form.h"
#include "form/scoped_memo.h"
#include "form/simplifying_builders.h"
#include "form/special_predicates.h"
#include "util/debug.h"
#include "util/lists.h"

namespace vanto::PureListTranslation {
namespace {

using namespace FormUtil;
using namespace RtranclTranslation;

constexpr auto debug_id = Debug::register_debug_module("PureListTranslation");

Form head(Form cell) { return Form::app(mk_var("head"), {cell}); }
Form tail(Form cell) { return Form::app(mk_var("tail"), {cell}); }

auto list_at(Form* cell) { return app(named("lst"), cell); }
auto cons(Form* value, Form* rest) { return app(named("cons"), op(Tuple, value, rest)); }

class Encoding {
 public:
  template <class Walk>
  Form rewrite(Form f, Walk& walk) {
    // Under such a binder the names lose their fixed meaning, so it is left whole.
    if (f.is_binder() && binds_list_name(f)) return f;
    Form a, b, list, value, rest;
    TypedIdents vars;
    if (match(f, app(named(rtrancl_pt_name), binder(Lambda, &vars, _), list_at(&a), list_at(&b))) &&
        vars.size() == 2)
      return reach_(a, b);
    if (match(f, op(Eq, list_at(&a), list_at(&b)))) return mk_and({mk_eq(a, b), ends(a), ends(b)});
    // One constant names the cell of a list term, so the term must not vary with a quantifier.
    if (match(f, op(Eq, list_at(&a), both(&list, cons(&value, &rest)))) &&
        !contains_any_var(list, walk.bound()))
      return mk_and({ends(a), mk_eq(a, cell_of(list)), unfold_list(a, list)});
    // Other equations stay as they are. So does a negated equation, which is caught here at its
    // negation, before the walk could reach the equation inside.
    if (match(f, either(op(Eq, _, _), op(Not, op(Eq, _, _))))) return f;
    return walk.descend(f);
  }

  Forms axioms(Triggers triggers) const {
    const Quantifier all(triggers);
    const Form a = fresh_var("t"), b = fresh_var("t");
    const Form same_contents = mk_and({mk_eq(tail(a), tail(b)), mk_eq(head(a), head(b))});
    return Util::concat(reach_.axioms(triggers),
                        Forms{all({a}, ends(a)), all({a, b}, mk_impl(same_contents, mk_eq(a, b)))});
  }

 private:
  static bool binds_list_name(Form binder) {
    return std::ranges::any_of(binder.vars(), [](const TypedIdent& v) {
      return v.name == "head" || v.name == "tail" || v.name == "lst" || v.name == "cons" ||
             v.name == rtrancl_pt_name;
    });
  }

  Form ends(Form cell) const { return reach_(cell, mk_null()); }

  // Equal terms get the same constant wherever they occur in the formula.
  Form cell_of(Form list) {
    const auto [entry, is_new] = cells_.try_emplace(list);
    if (is_new) entry->second = fresh_var("l");
    return entry->second;
  }

  /// What the term `list`, a suffix of the list at `first`, says about its own cell.
  Form unfold_list(Form first, Form list) {
    // `lst x = cons (1, cons (2, null))` gives `tail l1 = l2`, `head l1 = 1`, `tail l2 = null` and
    // `head l2 = 2`, next to `x = l1` from the caller. A rest of unknown shape ends the recursion:
    // its constant gets no facts of its own.
    Form value, rest, next;
    if (!match(list, cons(&value, &rest))) return mk_true();
    const Form cell = cell_of(list), holds_value = mk_eq(head(cell), value);
    if (rest == mk_null()) return mk_and({mk_eq(tail(cell), rest), holds_value});
    // A rest `lst next` already has a cell, so no constant is made for it.
    if (match(rest, list_at(&next)))
      return mk_and({holds_value, mk_eq(tail(cell), next), ends(next), reach_(first, next)});
    return mk_and({mk_eq(tail(cell), cell_of(rest)), holds_value, unfold_list(first, rest)});
  }

  Reach3 reach_{mk_var("tail")};
  FormHashtbl<Form> cells_;
};

}  // namespace

Form rewrite_rtrancl(Form f, Triggers triggers) {
  Encoding encoding;
  const Form encoded = transform_scoped(
      remove_typedform(f), [&](Form g, auto& walk) -> Form { return encoding.rewrite(g, walk); });
  const Form result = smk_impl(mk_and(encoding.axioms(triggers)), encoded);
  Debug::debug_msg(debug_id, [&] {
    return "\n after rewrite_to_smt_reach3... \n" + PrintForm::wr_form(result);
  });
  return result;
}

}  // namespace vanto::PureListTranslation
