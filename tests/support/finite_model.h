// Evaluating formulas in small finite models, to test that a transformation keeps their meaning:
//
//     EXPECT_TRUE(same_meaning(f, rewrite(f), declare({{"x y", "obj"}, {"S", "obj set"}})));
//
// It knows sets, tuples, fields, arrays, cardinalities, closures and `pointsto`, but not `old` or
// `tree`. A bound variable without a type ranges over the objects, as does a bare `UNIV`.
#pragma once

#include <gtest/gtest.h>

#include <compare>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "form/form.h"

namespace vanto::test {

struct Value {
  enum class Kind { Bool, Int, Object, Tuple, Set, Function };
  Kind kind = Kind::Bool;
  std::int64_t number = 0;
  /// The components of a tuple, the sorted elements of a set, or the sorted pairs of argument and
  /// result of a function. Functions are curried.
  std::vector<Value> items;

  static Value boolean(bool b) { return {Kind::Bool, b}; }
  static Value integer(std::int64_t n) { return {Kind::Int, n}; }
  /// Object 0 is `null`.
  static Value object(int n) { return {Kind::Object, n}; }
  static Value tuple(std::vector<Value> components);
  static Value set(std::vector<Value> elements);

  bool contains(const Value& element) const;
  /// Throws for an integer argument outside the domain.
  const Value& at(const Value& argument) const;
  std::string str() const;

  std::strong_ordering operator<=>(const Value& other) const;
  bool operator==(const Value& other) const { return (*this <=> other) == 0; }
};

/// What variables range over. Arithmetic itself is exact.
struct Domain {
  int objects = 2;  ///< `null` included
  int min_int = -1;
  int max_int = 2;

  /// Every value of the type; throws if there are too many.
  std::vector<Value> values_of(Type t) const;
  Value random_value(Type t, std::mt19937& random) const;
};

/// Values for variables. Evaluation throws on a variable without one.
class FiniteModel {
 public:
  explicit FiniteModel(Domain domain = {}) : domain_(domain) {}
  FiniteModel(const TypeEnv& env, std::mt19937& random, Domain domain = {});

  /// Hides any earlier value of `x`.
  void assign(Ident x, Value value) { values_.emplace_back(x, std::move(value)); }
  Value eval(Form f) const;
  bool holds(Form f) const { return eval(f) == Value::boolean(true); }
  std::string str() const;

 private:
  Domain domain_;
  std::vector<std::pair<Ident, Value>> values_;
};

/// An environment from pairs of blank-separated names and their type.
TypeEnv declare(const std::vector<std::pair<std::string_view, std::string_view>>& declarations);

/// Do `f` and `g` have the same value in a fixed sample of models of `env`?
testing::AssertionResult same_meaning(Form f, Form g, const TypeEnv& env, Domain domain = {},
                                      int samples = 200);

/// Does `f` hold for all values of its free variables, whose types `env` gives?
bool valid_in(const Domain& domain, const TypeEnv& env, Form f);

}  // namespace vanto::test
