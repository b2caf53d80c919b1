/*
 * Turns a BAPA tree into a formula, with one overload for each node type, which recurses through
 * `tr` and hands the translated children to a form builder. Nodes with a list of items go through
 * `items` or `nest`, and most with two sides through `binary`. The target has integers but no
 * naturals here, so quantifiers over naturals become integer quantifiers with range conditions.
 * The translator holds no state, so one temporary serves a whole tree.
 */
#include "bapa/to_form.h"

#include "form/builders.h"
#include "form/print_form.h"
#include "form/simplifying_builders.h"
#include "form/type_builders.h"
#include "util/lists.h"
#include "util/messages.h"

namespace vanto::Bapaform {

using namespace FormUtil;

namespace {

// The bound 0 <= x makes up for binding a natural as a plain integer.
Form natural(Ident x) { return mk_lteq(mk_int(0), mk_var(x)); }

class Translator {
 public:
  // The name alone is kept. A sort appears only at the binder that introduces the variable, so a
  // free variable carries none.
  Form operator()(const Alpha::Variable auto& x) const { return mk_var(x.name); }

  Form operator()(const Alpha::Emptyset&) const { return empty_objset(); }
  Form operator()(const Alpha::Fullset&) const { return universal_objset(); }
  // A union of nothing is the empty set and, below, an intersection of nothing is the universe, as
  // the laws of sets demand.
  Form operator()(const Alpha::Union& s) const { return nest(mk_cup, s, empty_objset()); }
  Form operator()(const Alpha::Inter& s) const { return nest(mk_cap, s, universal_objset()); }
  Form operator()(const Alpha::Complement& s) const {
    return mk_setdiff(universal_objset(), tr(s.operand));
  }

  Form operator()(const Alpha::Const& t) const { return mk_int(t.value); }
  Form operator()(const Alpha::Plus& t) const { return nest(smk_plus, t, mk_int(0)); }
  Form operator()(const Alpha::Minus& t) const { return binary(mk_minus, t); }
  // The factor is a number stored in the node, not a term, so a product stays linear. The same
  // holds for the divisor below.
  Form operator()(const Alpha::Times& t) const { return mk_mult(mk_int(t.by), tr(t.operand)); }
  Form operator()(const Alpha::Div& t) const { return mk_div(tr(t.operand), mk_int(t.by)); }
  Form operator()(const Alpha::Card& t) const { return mk_card(tr(t.operand)); }
  Form operator()(const Alpha::Ite& t) const {
    return smk_ite(tr(t.test), tr(t.left), tr(t.right));
  }

  Form operator()(const Alpha::True&) const { return mk_true(); }
  Form operator()(const Alpha::False&) const { return mk_false(); }
  Form operator()(const Alpha::Not& f) const { return smk_not(tr(f.operand)); }
  Form operator()(const Alpha::And& f) const { return smk_and(items(f)); }
  Form operator()(const Alpha::Or& f) const { return smk_or(items(f)); }
  Form operator()(const Alpha::Impl& f) const { return binary(smk_impl, f); }
  Form operator()(const Alpha::Less& f) const { return binary(mk_lt, f); }
  Form operator()(const Alpha::Leq& f) const {
    // Between two variables, nothing else might tell that these are integers.
    return mk_lteq(Form::typed(tr(f.left), mk_int_type()), tr(f.right));
  }
  Form operator()(const Alpha::Inteq& f) const { return binary(mk_eq, f); }
  Form operator()(const Alpha::Seteq& f) const { return binary(mk_seteq, f); }
  Form operator()(const Alpha::Subseteq& f) const { return binary(mk_subseteq, f); }

  Form operator()(const Alpha::Bind& f) const {
    switch (f.kind) {
      using enum Alpha::binder;
      case forallset: return smk_forall(f.var, mk_objset_type(), tr(f.body));
      case existsset: return smk_exist(f.var, mk_objset_type(), tr(f.body));
      case forallint: return smk_forall(f.var, mk_int_type(), tr(f.body));
      case existsint: return smk_exist(f.var, mk_int_type(), tr(f.body));
      case forallprop: return smk_forall(f.var, mk_bool_type(), tr(f.body));
      case existsprop: return smk_exist(f.var, mk_bool_type(), tr(f.body));
      // Both kinds leave the switch, because they need range conditions and may take in several
      // nested binders at once.
      case forallnat:
      case existsnat: break;
    }
    return quantify_naturals(f);
  }

 private:
  using Builder = Form (*)(Form, Form);

  /// A run of like quantifiers becomes one binder. There is a quantifier for each Venn region, and
  /// the SMT translation goes through the whole body once for each binder.
  Form quantify_naturals(const Alpha::Bind& outermost) const {
    // For example, `forallnat` x over `forallnat` y over P becomes one binder for the integers x
    // and y over (0 <= x & 0 <= y) --> P.
    TypedIdents vars;
    Forms ranges;
    const Alpha::form* body = nullptr;
    // The first pass is certain to run, so `body` is set before it is read. The run ends at a body
    // that is no quantifier or one of another kind, which `tr` then translates by itself.
    for (auto* q = &outermost; q && q->kind == outermost.kind; q = body->as<Alpha::Bind>()) {
      vars.push_back({q->var, mk_int_type()});
      ranges.push_back(natural(q->var));
      body = &q->body;
    }
    // Under a universal quantifier the ranges must be a hypothesis: as a conjunct they would make
    // the formula false at x = -1. Under an existential one they must be a conjunct, or x = -1
    // would be a witness for anything.
    if (universal_binder(outermost.kind))
      return mk_foralls(vars, mk_impl(mk_and(ranges), tr(*body)));
    ranges.push_back(tr(*body));
    return mk_existses(vars, mk_and(ranges));
  }

  Form tr(const auto& tree) const { return tree.visit(*this); }

  Forms items(const auto& node) const {
    return Util::map(node.items, [&](const auto& item) { return tr(item); });
  }

  Form binary(Builder build, const auto& node) const {
    return build(tr(node.left), tr(node.right));
  }

  // The fold is given no starting value, so an empty list is caught first and yields `neutral`,
  // such as 0 for an empty sum.
  Form nest(Builder build, const auto& node, Form neutral) const {
    return node.items.empty() ? neutral : Util::fold_right1pair(build, items(node));
  }
};

}  // namespace

Form bapa_to_form(const Alpha::form& f) { return f.visit(Translator()); }

void show_bf(const Alpha::form& f) {
  // Translation and printing happen inside the function passed to `msg`, not before the call.
  Util::voice().msg([&] { return "\n" + PrintForm::wr_form(bapa_to_form(f)) + "\n"; });
}

}  // namespace vanto::Bapaform
