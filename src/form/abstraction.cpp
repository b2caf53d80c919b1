/*
 * Hides uses of the given constructs behind fresh variables, applied to those bound variables that
 * the hidden term mentions. `transform_scoped` drives the walk, `Abstraction` decides at each
 * subterm what to hide, and `Symbols` remembers the replacements, so that equal terms can share
 * one.
 */
#include "form/abstraction.h"

#include <algorithm>

#include "form/alpha_equality.h"
#include "form/builders.h"
#include "form/free_variables.h"
#include "form/scoped_memo.h"
#include "form/type_builders.h"
#include "util/lists.h"

namespace vanto::FormUtil {
namespace {

/// The symbols that stand for the hidden terms.
class Symbols {
 public:
  /// A symbol stands for the term as a function of its parameters, with every other variable read
  /// as free. So it serves wherever the term's bound variables are among those parameters.
  Form stand_in(Form term, const Idents& bound) {
    const Idents params = Util::filter(bound, [&](Ident x) { return contains_var(term, x); });
    std::vector<Entry>& entries = entries_[term];
    // Forgetting the earlier entries gives each occurrence of such a term a symbol of its own.
    if (may_count_universe(term)) entries.clear();
    // An entry with parameters x and y also serves where only x is bound, as y is then read as
    // free. One with x alone does not serve where y is bound too.
    for (const Entry& entry : entries)
      if (Util::difference(params, entry.params).empty()) return entry.replacement;
    const Form symbol = mk_var(Util::fresh_name("v_"));
    entries.push_back({params, params.empty() ? symbol : Form::app(symbol, mk_vars(params))});
    return entries.back().replacement;
  }

 private:
  struct Entry {
    Idents params;
    Form replacement;
  };
  FormHashtbl<std::vector<Entry>> entries_;
};

class Abstraction {
 public:
  explicit Abstraction(const std::vector<Construct>& constructs) : constructs_(constructs) {}

  template <class Walk>
  Form operator()(Form f, Walk& walk) {
    // The empty application is also what a construct with no hidden operands yields below, so both
    // forms get the same symbol.
    if ((f.is_var() || f.is_const()) && find(f, walk.bound()))
      return symbols_.stand_in(Form::app(f, {}), walk.bound());
    if (!f.is_app()) return walk.descend(f);

    const Form head = f.head();
    const Construct* annotated = head.is_typed() ? find(head.inner(), walk.bound()) : nullptr;
    const Construct* construct = annotated ? annotated : find(head, walk.bound());
    if (!construct) return walk.descend(f);

    // With a count of 1, `c a b` becomes `v b`, where `v` stands for `c a`. Only the remaining
    // operands are walked further.
    const auto [hidden, rest] = Util::unappend(f.args(), hidden_count(*construct, f));
    Form result = symbols_.stand_in(Form::app(construct->head, hidden), walk.bound());
    // With one operand hidden, a head of type a => b => c leaves a symbol of type b => c.
    if (annotated) result = mk_typedform(result, remaining_type(head.type(), hidden.size()));
    return rest.empty() ? result : Form::app(result, map_forms(rest, walk));
  }

 private:
  /// A bound variable is no construct, whatever its name.
  const Construct* find(Form head, const Idents& bound) const {
    const auto construct = std::ranges::find(constructs_, head, &Construct::head);
    return construct == constructs_.end() || contains_any_var(head, bound) ? nullptr : &*construct;
  }

  static std::size_t hidden_count(const Construct& construct, Form use) {
    const std::size_t all = use.args().size();
    // A negative count hides all operands, and a count above the number present is cut down to it.
    return construct.count < 0 ? all : std::min<std::size_t>(construct.count, all);
  }

  static Type remaining_type(Type t, std::size_t hidden) {
    if (const auto remaining = type_after_args(t, hidden)) return *remaining;
    throw Failure("FormUtil.smart_abstract_constructs: more operands than the type allows");
  }

  // Only a reference, so the caller's list must outlive the walk.
  const std::vector<Construct>& constructs_;
  Symbols symbols_;
};

}  // namespace

// The symbols live for one call, so formulas that are to share them must be passed together as
// one.
Form smart_abstract_constructs(const std::vector<Construct>& constructs, Form f) {
  return transform_scoped(f, Abstraction(constructs));
}

}  // namespace vanto::FormUtil
