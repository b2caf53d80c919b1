// The equation solver behind type reconstruction.
#pragma once

#include <limits>
#include <unordered_map>

#include "form/type.h"

namespace vanto::TypeReconstruct {

/// Two types that cannot be made equal.
struct TypeClash {
  Type left, right;
};

/// A variable that would have to contain itself.
struct CyclicType {};

/// A growing solution of type equations. Arrays unify with functions, and function types unify one
/// parameter at a time.
///
/// Each variable has a level: the least binder depth at which a variable in scope has a type that
/// mentions it. Free variables are at depth 0, as are the type variables that the author named.
class Unifier {
 public:
  /// The level of a variable that no variable's type mentions.
  static constexpr int unattached = std::numeric_limits<int>::max();

  /// A new variable, meaningful only to this unifier.
  Type unknown(int level = unattached);

  /// Throws `TypeClash` or `CyclicType`.
  void unify(Type a, Type b);

  /// `t` with its outermost constructor exposed, as far as it is known.
  Type expose(Type t);
  /// `t` with all that is known filled in.
  Type solve(Type t);
  /// Like `solve`, but gives the remaining unknowns names of their own, so that the result
  /// outlives this unifier.
  Type export_type(Type t);

  /// Are all variables of the solved type `t` at this level or below?
  bool is_within_level(Type t, int level) const;

 private:
  struct Variable {
    Type value;  ///< the variable itself while it is unbound
    int level = 0;
    bool is_unknown = false;
  };

  Variable& variable(Type v) { return variables_.try_emplace(v, Variable{v}).first->second; }
  void bind(Type v, Type t);
  void check_and_lower(Type v, int level, Type t);
  void unify_args(Type a, Type b);

  std::unordered_map<Type, Variable> variables_;
  std::size_t unknowns_ = 0;
};

}  // namespace vanto::TypeReconstruct
