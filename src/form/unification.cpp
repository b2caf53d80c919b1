/*
 * Walks two formulas side by side and extends one substitution until they agree or a mismatch ends
 * the walk. The call operator peels off annotations and comments, hands variables to
 * `unify_variable`, and compares the parts of the rest; `solve` records a binding. A failed walk
 * leaves partial bindings behind, so `is_unifiable` gives out the solution only on success.
 */
#include "form/unification.h"

#include <algorithm>

#include "form/alpha_equality.h"
#include "form/builders.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/scoped_memo.h"
#include "form/type_builders.h"
#include "util/lists.h"

namespace vanto::FormUtil {
namespace {

class Unifier {
 public:
  Unifier(const Idents& vars, SubstMap start) : vars_(vars), solution_(std::move(start)) {}

  const SubstMap& solution() const { return solution_; }

  bool operator()(Form f, Form g) {
    if (f == g) return true;
    // This must come before the peeling below, which would drop the types unseen.
    if (f.is_typed() && g.is_typed())
      return equal_types(f.type(), g.type()) && (*this)(f.inner(), g.inner());
    Form inner;
    const auto decorated = either(typed(&inner), op(Comment, _, &inner));
    if (match(f, decorated)) return (*this)(inner, g);
    if (match(g, decorated)) return (*this)(f, inner);
    // A variable stands for the other side as it is written.
    if (f.is_var()) return unify_variable(f, g);
    if (g.is_var()) return unify_variable(g, f);
    if (g.op() == FieldRead && f.op() != FieldRead) std::swap(f, g);

    const Form plain_f = skip_presentation(f), plain_g = skip_presentation(g);
    // Starts over, because what was underneath may be a variable or annotated.
    if (plain_f != f || plain_g != g) return (*this)(plain_f, plain_g);
    // Equal constants have already passed the first test, so constants that get here differ.
    if (f.kind() != g.kind() || f.is_const()) return false;
    // The first mismatch ends the whole walk, so a pair met before cannot have failed.
    if (unified_.met_before(f, g)) return true;
    if (f.is_binder()) return same_binding(f, g) && unify_bodies(f, g);
    return (*this)(f.head(), g.head()) && std::ranges::equal(f.args(), g.args(), std::ref(*this));
  }

 private:
  bool unify_variable(Form variable, Form term) {
    // Known bindings go in first: with `x` bound to `a`, matching `x` against `b` goes on to
    // compare `a` and `b`.
    variable = subst(solution_, variable);
    term = subst(solution_, term);
    if (!variable.is_var()) return (*this)(variable, term);
    // Equality is tried first because `solve` refuses to bind `x` to itself. If `variable` cannot
    // be solved, the other side may be a variable that can.
    return equal(variable, term) || solve(variable.name(), term) ||
           (match(skip_presentation(term), both(var(), &term)) && solve(term.name(), variable));
  }

  // Refuses a name outside `vars_`, a value that contains `x`, and a value that mentions a bound
  // variable, which would escape its binder.
  bool solve(Ident x, Form value) {
    if (!Util::contains(vars_, x) || contains_var(value, x) || contains_any_var(value, bound_))
      return false;
    // Keeps solved variables out of the values: if `y` is bound to `f x`, then binding `x` to `a`
    // turns the value of `y` into `f a`.
    for (Binding& earlier : solution_) earlier.value = subst({{x, value}}, earlier.value);
    solution_.insert(solution_.begin(), {x, value});
    return true;
  }

  /// Corresponding variables get one name that no formula can contain, and so act as constants.
  bool unify_bodies(Form f, Form g) {
    const ScopedValue outer(bound_);
    SubstMap in_f, in_g;
    for (std::size_t i = 0; i < f.vars().size(); ++i) {
      // Names follow the nesting depth: `#0` outermost, then `#1`. `outer` restores the list on
      // return, so neighbouring binders use the same names again.
      bound_.push_back("#" + std::to_string(bound_.size()));
      in_f.push_back({f.vars()[i].name, mk_var(bound_.back())});
      in_g.push_back({g.vars()[i].name, mk_var(bound_.back())});
    }
    return (*this)(nsubst(in_f, f.body()), nsubst(in_g, g.body()));
  }

  const Idents& vars_;
  SubstMap solution_;  ///< no value mentions a solved variable
  Idents bound_;
  VisitedPairs unified_;
};

}  // namespace

std::optional<SubstMap> is_unifiable(const Idents& vars, Form f, Form g, SubstMap start) {
  Unifier unify(vars, std::move(start));
  if (!unify(f, g)) return std::nullopt;
  return unify.solution();
}

}  // namespace vanto::FormUtil
