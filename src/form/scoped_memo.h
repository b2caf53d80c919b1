// Memoisation for the walks whose result for a subterm depends on the binders around it, or that
// go over two formulas at once.
#pragma once

#include <map>
#include <unordered_set>
#include <utility>

#include "form/form.h"
#include "form/walk.h"
#include "util/scoped_value.h"

namespace vanto {

/// The current scope of a walk, and one table of results for each scope. The less a scope records,
/// the more results are shared.
template <class Scope, class Table = Memo<>>
class ScopedMemo {
 public:
  ScopedMemo() : current_(tables_.try_emplace(Scope()).first) {}
  ScopedMemo(const ScopedMemo&) = delete;

  const Scope& scope() const { return current_->first; }
  Table& table() { return current_->second; }

  /// Calls `fn` with `inner` as the current scope.
  template <class Fn>
  auto within(Scope inner, Fn&& fn) {
    const ScopedValue entered(current_, tables_.try_emplace(std::move(inner)).first);
    return fn();
  }

 private:
  std::map<Scope, Table> tables_;
  typename std::map<Scope, Table>::iterator current_;
};

/// A memoised walk that knows which variables are bound. `step(f, walk)` computes the result for
/// `f`; it calls `walk` for a subterm in the same scope, and `walk.enter` for the body of a binder.
template <class Step, class Result = Form>
class ScopedWalk {
 public:
  explicit ScopedWalk(Step step) : step_(std::move(step)) {}

  Result operator()(Form f) {
    return memo_.table()(f, [&]() -> Result { return step_(f, *this); });
  }

  /// The result for the body of `binder`.
  Result enter(Form binder) {
    Idents inner;
    const NameSet& free = binder.free_names();
    for (Ident x : bound())
      if (free.contains(x)) inner.push_back(x);
    for (const TypedIdent& v : binder.vars())
      if (binder.body().free_names().contains(v.name)) inner.push_back(v.name);
    return memo_.within(std::move(inner), [&] { return (*this)(binder.body()); });
  }

  /// `map_children` with this walk, entering the body if `f` is a binder.
  Form descend(Form f) {
    return map_children(f, [&](Form child) { return f.is_binder() ? enter(f) : (*this)(child); });
  }

  /// The bound variables, outermost first, but for those that the innermost body does not mention.
  const Idents& bound() const { return memo_.scope(); }

  bool is_bound(Ident x) const {
    for (Ident y : bound())
      if (x == y) return true;
    return false;
  }

 private:
  Step step_;
  ScopedMemo<Idents, Memo<Result>> memo_;
};

/// Runs a `ScopedWalk` on one formula.
template <class Result = Form, class Step>
Result transform_scoped(Form f, Step step) {
  return ScopedWalk<Step, Result>(std::move(step))(f);
}

/// For the walks in which the last occurrence of something counts: they meet it first.
template <class Fn>
void for_each_child_backwards(Form f, Fn&& fn) {
  if (!f.is_app()) return for_each_child(f, fn);
  for (auto arg = f.args().rbegin(); arg != f.args().rend(); ++arg) fn(*arg);
  fn(f.head());
}

/// The pairs of subterms met by a comparison that ends at the first difference. A pair that is met
/// again has therefore agreed before.
class VisitedPairs {
 public:
  /// Records the pair. Small ones are not worth it, and always count as new.
  bool met_before(Form f, Form g) {
    return f.size() >= min_memoised_size && !pairs_.emplace(f, g).second;
  }

 private:
  struct Hash {
    std::size_t operator()(const std::pair<Form, Form>& pair) const {
      return pair.first.hash() * 31 + pair.second.hash();
    }
  };
  std::unordered_set<std::pair<Form, Form>, Hash> pairs_;
};

}  // namespace vanto
