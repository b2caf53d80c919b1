/*
 * Compares formulas by syntax alone: whether one implies another, equals it, or is the same
 * sequent up to renaming. The first two tests strip type annotations and start a fresh Matcher,
 * whose implication and equality rules call each other down the terms. The third compares normal
 * forms instead. A negative answer to the first two means only that no rule applied.
 */
#include "decision/lemma_matching.h"

#include <algorithm>

#include "decision/printable.h"
#include "form/alpha_equality.h"
#include "form/builders.h"
#include "form/connectives.h"
#include "form/decorations.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/print_form.h"
#include "form/structural_order.h"
#include "form/substitution.h"
#include "form/type_builders.h"
#include "form/type_reconstruct.h"
#include "form/walk.h"
#include "util/debug.h"
#include "util/lists.h"

namespace vanto::Vclemmas {
namespace {

using namespace FormUtil;
using std::ranges::all_of, std::ranges::any_of;

// Bound names must agree as they stand, since nothing is renamed here: a binder over `x` is not
// alike to one over `y`. Types count only if both are monomorphic, so an open type does not block
// a match.
bool bind_alike(Form f, Form g) {
  const auto alike = [](const TypedIdent& x, const TypedIdent& y) {
    using TypeReconstruct::is_monomorphic;
    const bool both_typed = is_monomorphic(x.type) && is_monomorphic(y.type);
    return x.name == y.name && (!both_typed || equal_types(x.type, y.type));
  };
  return f.is_binder() && g.is_binder(f.binder_kind()) &&
         std::ranges::equal(f.vars(), g.vars(), alike);
}

bool is_equation(Form f) { return match(f, either(op(Eq, _, _), op(Seteq, _, _), op(Iff, _, _))); }

/// Compares formulas without annotations. `same` asks `impl` in both directions at every depth, so
/// its answers are remembered.
class Matcher {
 public:
  bool impl(Form f, Form g) {
    if (f == g) return true;
    if (is_equation(f) && is_equation(g) && f.op() == g.op()) {
      return same_all(f.args(), g.args()) || same_all(f.args(), Util::reversed(g.args()));
    }
    Form a, b, c, d;
    if (match(f, op(MetaImpl, &a, &b)) && match(g, op(MetaImpl, &c, &d))) {
      // Premises are compared the other way round: `A ==> B & C` implies `A & D ==> B`, because `B
      // & C` gives `B` and `A & D` gives `A`.
      return impl(b, d) && impl(c, a);
    }
    if (bind_alike(f, g)) return impl(f.body(), g.body());

    const auto follows = [&](Form part) { return impl(f, part); };
    const auto suffices = [&](Form part) { return impl(part, g); };
    // The order of these rules matters: splitting a conjunction in `g` or a disjunction in `f`
    // loses nothing, so it precedes the rules that pick one part. For `A | B` against `B | A`,
    // each half of `f` finds its match; picking from `g` first would ask `A | B` to imply `B`
    // alone, and fail.
    if (is_conjunction(g)) return all_of(g.args(), follows);
    if (match(g, op(MetaImpl, _, &d))) return follows(d);
    if (f.op() == Or) return all_of(f.args(), suffices);
    if (is_conjunction(f)) return any_of(f.args(), suffices);
    if (g.op() == Or) return any_of(g.args(), follows);
    if (is_labelled(f)) return suffices(f.args()[1]);
    if (is_labelled(g)) return follows(g.args()[1]);
    return same_application(f, g);
  }

  bool same(Form a, Form b) {
    a = skip_labels(a);
    b = skip_labels(b);
    if (a == b) return true;
    // Both directions and the fallback below can reach the same arguments again, so without this
    // lookup the work could triple with each level.
    if (const auto found = known_[a].find(b); found != known_[a].end()) return found->second;
    return known_[a][b] = (impl(a, b) && impl(b, a)) ||
                          (bind_alike(a, b) ? same(a.body(), b.body()) : same_application(a, b));
  }

 private:
  bool same_all(const Forms& as, const Forms& bs) {
    return std::ranges::equal(as, bs, [&](Form a, Form b) { return same(a, b); });
  }

  bool same_application(Form a, Form b) {
    if (a.is_app() && b.is_app()) return same(a.head(), b.head()) && same_all(a.args(), b.args());
    Debug::msg([&] {
      return "\nNOTE:\n" + PrintForm::wr_form(a) + "\n    APPARENTLY NOT SAME AS:    \n" +
             PrintForm::wr_form(b) + "\n";
    });
    return false;
  }

  FormMap<FormMap<bool>> known_;
};

/// Turns the operators that were read back as variables into constants, which keep their names.
Form fix_operators(Form f) {
  SubstMap operators;
  for (Ident x : f.free_names()) {
    if (Decider::is_printed_operator(x)) operators.push_back({x, mk_string(x.str())});
  }
  return nsubst(operators, f);
}

}  // namespace

bool impl(Form f, Form g) { return Matcher().impl(remove_typedform(f), remove_typedform(g)); }

bool same(Form a, Form b) { return Matcher().same(remove_typedform(a), remove_typedform(b)); }

bool equal_mod_skolem_variables(Form f, Form g) {
  // Both sides are normalized against one set of names, taken from both formulas, so that neither
  // is renamed in view of a different set.
  const Idents in_use = Util::union_of(ids_in_use(f), ids_in_use(g));
  const Form normal_f = normalize_for_matching(fix_operators(f), in_use);
  return equal(normal_f, normalize_for_matching(fix_operators(g), in_use));
}

}  // namespace vanto::Vclemmas
