// Pattern matching on formulas, so that a table of rules reads as a table:
//
//     Form a, b;
//     if (match(f, op(Not, op(Lt, &a, &b)))) return mk_lteq(b, a);
//
// A pattern is `_`, a `Form*` that receives what stands there, a `Form` that must stand there, or
// one of the combinators below. Arities are checked. No pattern looks through annotations or labels
// unless it says so. A match that fails may have written some of its outputs.
#pragma once

#include <concepts>

#include "form/form.h"

namespace vanto {

/// Matches anything.
inline constexpr auto _ = [](Form) { return true; };

/// Any predicate on formulas is a pattern.
template <std::predicate<Form> Pattern>
bool match(Form f, const Pattern& pattern) {
  return pattern(f);
}

inline bool match(Form f, Form* out) {
  *out = f;
  return true;
}

inline bool match(Form f, Form expected) { return f == expected; }

/// Are there as many formulas as patterns, each matching its own?
template <class... Patterns>
bool match_each(const Forms& fs, const Patterns&... patterns) {
  [[maybe_unused]] std::size_t i = 0;
  return fs.size() == sizeof...(patterns) && (match(fs[i++], patterns) && ...);
}

/// Stores `value` if the caller asked for it.
template <class T>
bool capture(T* out, const T& value) {
  if (out) *out = value;
  return true;
}

/// `f` without the annotations at its top.
inline Form skip_types(Form f) {
  while (f.is_typed()) f = f.inner();
  return f;
}

/// Is `f` a formula with a label?
inline bool is_labelled(Form f) {
  return f.op() == Comment && f.args().size() == 2 && f.args()[0].is_const(StringConst);
}

/// `f` without the labels at its top.
inline Form skip_labels(Form f) {
  while (is_labelled(f)) f = f.args()[1];
  return f;
}

/// `f` without the annotations and labels at its top.
inline Form skip_decorations(Form f) {
  while (f.is_typed() || is_labelled(f)) f = skip_labels(skip_types(f));
  return f;
}

/// A variable.
inline auto var(Ident* name = nullptr) {
  return [=](Form f) { return f.is_var() && capture(name, f.name()); };
}

/// The variable of this name.
inline auto named(std::string_view name) {
  return [=](Form f) { return f.is_var() && f.name().str() == name; };
}

/// The constant itself, not applied.
inline auto constant(ConstValue c) {
  return [=](Form f) { return f.is_const(c); };
}

inline auto int_const(std::int64_t* n = nullptr) {
  return [=](Form f) { return f.is_const(IntConst) && capture(n, f.int_value()); };
}

inline auto bool_const(bool* b = nullptr) {
  return [=](Form f) { return f.is_const(BoolConst) && capture(b, f.bool_value()); };
}

inline auto string_const(std::string* text = nullptr) {
  return [=](Form f) { return f.is_const(StringConst) && capture(text, f.string_value()); };
}

/// The operator applied to exactly these arguments.
template <class... Patterns>
auto op(ConstValue c, Patterns... args) {
  return [=](Form f) { return f.op() == c && match_each(f.args(), args...); };
}

/// The operator applied to any number of arguments.
inline auto op_args(ConstValue c, Forms* args = nullptr) {
  return [=](Form f) { return f.op() == c && capture(args, f.args()); };
}

/// The binary operator with these operands in this order or else in the other.
template <class A, class B>
auto op_commuted(ConstValue c, A a, B b) {
  return [=](Form f) { return match(f, op(c, a, b)) || match(f, op(c, b, a)); };
}

/// An application of `head` to exactly these arguments.
template <class Head, class... Patterns>
auto app(Head head, Patterns... args) {
  return
      [=](Form f) { return f.is_app() && match(f.head(), head) && match_each(f.args(), args...); };
}

/// An application of `head` to any number of arguments.
template <class Head>
auto app_args(Head head, Forms* args) {
  return [=](Form f) { return f.is_app() && match(f.head(), head) && capture(args, f.args()); };
}

/// A binder over any number of variables.
template <class Body>
auto binder(BinderKind kind, TypedIdents* vars, Body body) {
  return
      [=](Form f) { return f.is_binder(kind) && capture(vars, f.vars()) && match(f.body(), body); };
}

/// A binder over exactly one variable.
template <class Body>
auto binder1(BinderKind kind, TypedIdent* v, Body body) {
  return [=](Form f) {
    return f.is_binder(kind) && f.vars().size() == 1 && capture(v, f.vars()[0]) &&
           match(f.body(), body);
  };
}

/// Exactly one annotation around `inner`.
template <class Inner>
auto typed(Inner inner, Type* type = nullptr) {
  return [=](Form f) { return f.is_typed() && capture(type, f.type()) && match(f.inner(), inner); };
}

/// Exactly one label around `inner`.
template <class Inner>
auto labelled(std::string* text, Inner inner) {
  return op(Comment, string_const(text), inner);
}

/// `pattern` under any number of annotations.
template <class Pattern>
auto through_types(Pattern pattern) {
  return [=](Form f) { return match(skip_types(f), pattern); };
}

/// `pattern` under any number of labels.
template <class Pattern>
auto through_labels(Pattern pattern) {
  return [=](Form f) { return match(skip_labels(f), pattern); };
}

/// `pattern` under any number of annotations and labels.
template <class Pattern>
auto through_decorations(Pattern pattern) {
  return [=](Form f) { return match(skip_decorations(f), pattern); };
}

/// The first of the patterns that matches.
template <class... Patterns>
auto either(Patterns... patterns) {
  return [=](Form f) { return (match(f, patterns) || ...); };
}

/// All of the patterns; `both(&f, op(...))` names what it matches.
template <class... Patterns>
auto both(Patterns... patterns) {
  return [=](Form f) { return (match(f, patterns) && ...); };
}

/// What an earlier part of the same pattern stored in `*earlier`.
inline auto same_as(const Form* earlier) {
  return [=](Form f) { return f == *earlier; };
}

}  // namespace vanto
