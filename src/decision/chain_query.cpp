/*
 * Turns a sequent into one formula, types it, rewrites its comparisons bottom-up and takes it
 * apart again, then adds the order axioms and passes the result to Paradox. Equalities stay as
 * they are, and antisymmetry ties them to the relation.
 */
#include "decision/chain_query.h"

#include "form/builders.h"
#include "form/match.h"
#include "form/type_builders.h"
#include "form/type_reconstruct.h"
#include "form/walk.h"
#include "provers/tptp.h"
#include "util/fresh_names.h"
#include "util/lists.h"

namespace vanto::CachedDecider {
namespace {

using namespace FormUtil;

class Chain {
 public:
  /// That reaching is transitive, antisymmetric and total.
  Forms axioms() const {
    // The first two share a base name, so only `fresh_name` keeps them apart.
    const TypedIdents points = {point("x"), point("x"), point("z")};
    const Form x = mk_var(points[0].name), y = mk_var(points[1].name), z = mk_var(points[2].name);
    const TypedIdents pair(points.begin(), points.begin() + 2);
    return {mk_foralls(points, mk_impl(mk_and({reaches(x, y), reaches(y, z)}), reaches(x, z))),
            mk_foralls(pair, mk_impl(mk_and({reaches(x, y), reaches(y, x)}), mk_eq(x, y))),
            mk_foralls(pair, mk_or({reaches(x, y), reaches(y, x)}))};
  }

  /// `f` must have its types, which tell the comparisons of integers from the others.
  Form rewrite(Form f) const {
    return transform_bottom_up(f, [&](Form g) {
      Form a, b;
      // Only `<=` is tested, by the annotation of its left side; without one it stays unchanged.
      if (match(g, op(LtEq, &a, &b)) && a.is_typed() && a.type() == mk_int_type())
        return reaches(a, b);
      if (match(g, op(GtEq, &a, &b))) return reaches(b, a);
      // Totality lets a negation express strictness: `3 < 5` and `5 > 3` both become `~reaches(5,
      // 3)`.
      if (match(g, either(op(Lt, &a, &b), op(Gt, &b, &a)))) return mk_not(reaches(b, a));
      return g;
    });
  }

 private:
  static TypedIdent point(Ident base) { return {Util::fresh_name(base), mk_int_type()}; }
  Form reaches(Form from, Form to) const { return Form::app(relation_, {from, to}); }

  // Named once per instance, so the axioms constrain a rewritten formula only if the same `Chain`
  // made both.
  Form relation_ = mk_var(Util::fresh_name("p"));
};

}  // namespace

Sequent chain_query(const Sequent& s) {
  const Chain chain;
  // Typing must come first, since `rewrite` reads the annotations.
  const Form typed = TypeReconstruct::reconstruct_types({}, form_of_sequent(s)).form;
  Sequent query = sequent_of_form(chain.rewrite(typed));
  Util::append(query.assumptions, chain.axioms());
  return query;
}

Verdict refute_on_chain(const Sequent& s, const Common::Options& options) {
  using namespace TptpPrettyPrinter;
  return decide_sq({Common::unknown_pos(), "", chain_query(s)}, Prover::Paradox, options);
}

}  // namespace vanto::CachedDecider
