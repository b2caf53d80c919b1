// What the reachability encodings share: quantified axioms with triggers, and the theory of the
// ternary reachability predicate of one field.
#pragma once

#include "form/form.h"

namespace vanto::RtranclTranslation {

/// Whether axioms carry instantiation patterns, which only the SMT solvers understand.
enum class Triggers { Off, On };

/// A new variable, for an axiom to bind or for a symbol that axioms define.
Form fresh_var(Ident base);

/// Builds axioms that quantify over objects.
class Quantifier {
 public:
  explicit Quantifier(Triggers triggers) : triggers_(triggers) {}

  /// `trigger` is the marker that fits the types of the `patterns`.
  Form operator()(const Forms& vars, Form body, const char* trigger = nullptr,
                  const Forms& patterns = {}) const;

 private:
  Triggers triggers_;
};

/// A new predicate for reachability along `field`.
class Reach3 {
 public:
  explicit Reach3(Form field) : field_(field), symbol_(fresh_var("v_")) {}

  Form field() const { return field_; }

  /// `x` reaches `z`, and meets `y` on the way to its first visit there.
  Form operator()(Form x, Form y, Form z) const { return Form::app(symbol_, {x, y, z}); }
  /// `x` reaches `y`.
  Form operator()(Form x, Form y) const { return (*this)(x, y, y); }

  /// They hold of every function. Of a Java field they also say that it maps null to null.
  Forms axioms(Triggers triggers) const;

 private:
  Form field_;
  Form symbol_;
};

}  // namespace vanto::RtranclTranslation
