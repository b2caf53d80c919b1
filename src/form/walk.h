// The generic traversals of formulas, on which every other walk is a few lines. Children are
// always visited from left to right, the head of an application first.
#pragma once

#include <unordered_map>
#include <unordered_set>

#include "form/form.h"
#include "util/fresh_names.h"

namespace vanto {

template <class T>
using FormMap = std::unordered_map<Form, T>;
using FormSet = std::unordered_set<Form>;

/// Does `pred` hold of a direct subterm? Binders are entered without regard to their variables.
template <class Pred>
bool any_child(Form f, Pred&& pred) {
  switch (f.kind()) {
    case FormKind::Var:
    case FormKind::Const: return false;
    case FormKind::Binder: return pred(f.body());
    case FormKind::TypedForm: return pred(f.inner());
    case FormKind::App:
      if (pred(f.head())) return true;
      for (Form arg : f.args())
        if (pred(arg)) return true;
  }
  return false;
}

template <class Fn>
void for_each_child(Form f, Fn&& fn) {
  any_child(f, [&](Form child) {
    fn(child);
    return false;
  });
}

template <class Fn>
Forms map_forms(const Forms& fs, Fn&& fn) {
  Forms mapped;
  mapped.reserve(fs.size());
  for (Form f : fs) mapped.push_back(fn(f));
  return mapped;
}

/// The application `f` with `fn` applied to its arguments, but not to its head.
template <class Fn>
Form map_args(Form f, Fn&& fn) {
  const Forms args = map_forms(f.args(), fn);
  return args == f.args() ? f : Form::app(f.head(), args);
}

/// `f` with `fn` applied to each direct subterm.
template <class Fn>
Form map_children(Form f, Fn&& fn) {
  switch (f.kind()) {
    case FormKind::Var:
    case FormKind::Const: break;
    case FormKind::Binder:
      if (const Form body = fn(f.body()); body != f.body())
        return Form::binder(f.binder_kind(), f.vars(), body);
      break;
    case FormKind::TypedForm:
      if (const Form inner = fn(f.inner()); inner != f.inner()) return Form::typed(inner, f.type());
      break;
    case FormKind::App: {
      const Form head = fn(f.head());
      const Forms args = map_forms(f.args(), fn);
      if (head != f.head() || args != f.args()) return Form::app(head, args);
    }
  }
  return f;
}

/// Below this size, walking a subterm again is cheaper than looking it up.
inline constexpr std::uint32_t min_memoised_size = 12;

/// The results of one walk, which make it linear in the DAG. The result for a node must depend on
/// that node alone. One that drew a fresh name is not kept: each occurrence needs its own.
template <class Result = Form>
class Memo {
 public:
  template <class Compute>
  Result operator()(Form f, Compute&& compute) {
    if (f.size() < min_memoised_size) return compute();
    if (const auto it = results_.find(f); it != results_.end()) return it->second;
    const std::size_t drawn = Util::fresh_names_drawn();
    Result result = compute();
    if (Util::fresh_names_drawn() == drawn) results_.emplace(f, result);
    return result;
  }

 private:
  FormMap<Result> results_;
};

/// A memoised recursive function on formulas: `step(f, recur)` computes the result for `f`, and
/// calls `recur` where it needs the result for another formula.
template <class Step, class Result = Form>
class MemoisedWalk {
 public:
  explicit MemoisedWalk(Step step) : step_(std::move(step)) {}
  Result operator()(Form f) {
    return memo_(f, [&]() -> Result { return step_(f, *this); });
  }

 private:
  Step step_;
  Memo<Result> memo_;
};

/// Runs a `MemoisedWalk` on one formula:
///
///     transform(f, [](Form g, auto& recur) -> Form {
///       return g.is_typed() ? recur(g.inner()) : map_children(g, recur);
///     });
template <class Result = Form, class Step>
Result transform(Form f, Step step) {
  return MemoisedWalk<Step, Result>(std::move(step))(f);
}

/// Rebuilds `f` from the leaves up, applying `fn` to each node once its children are done.
template <class Fn>
Form transform_bottom_up(Form f, Fn&& fn) {
  return transform(f, [&](Form g, auto& recur) -> Form { return fn(map_children(g, recur)); });
}

/// Does `pred` hold of `f` or of a subterm at any depth? Parents are asked before their children.
/// A subterm that occurs again may or may not be asked again.
template <class Pred>
bool any_subterm(Form f, Pred&& pred) {
  FormSet seen;
  const auto search = [&](const auto& self, Form g) -> bool {
    if (g.size() >= min_memoised_size && !seen.insert(g).second) return false;
    return pred(g) || any_child(g, [&](Form child) { return self(self, child); });
  };
  return search(search, f);
}

/// Calls `fn` exactly once for each distinct subterm of `f`, parents before their children.
template <class Fn>
void for_each_subterm(Form f, Fn&& fn) {
  FormSet seen;
  const auto visit = [&](const auto& self, Form g) -> void {
    if (!seen.insert(g).second) return;
    fn(g);
    for_each_child(g, [&](Form child) { self(self, child); });
  };
  visit(visit, f);
}

}  // namespace vanto
