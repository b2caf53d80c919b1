// Which expressions a procedure treats alike: the two sides of an equation, the operands of a sum
// and the sum, a variable and what is assigned to it. Candidates arise by exchanging such
// expressions. Types play no part, so one class may hold expressions of several types.
#pragma once

#include <list>
#include <optional>
#include <string>
#include <vector>

#include "ast/ast.h"

namespace vanto::LoopInvariantInference {

/// The variables of the binders around a subformula, the innermost last.
using Scope = TypedIdents;

/// The scope inside a binder of `vars`.
Scope current_scope(const Scope& scope, const TypedIdents& vars);

struct Expr {
  Form form;
  /// For a bound expression, the variables of the scope that it mentions.
  std::optional<TypedIdents> bindings;

  bool is_free() const { return !bindings; }
  friend bool operator==(const Expr&, const Expr&) = default;
};
using Exprs = std::vector<Expr>;

Expr expr_of_form(const Scope& scope, Form f);
std::string string_of_expr(const Expr& e);
/// Bound expressions first; then shallow ones; then those with few bindings.
int expr_by_depth(const Expr& a, const Expr& b);

/// Disjoint classes of expressions. The first is the current one, which grows.
class EquivClasses {
 public:
  const std::list<Exprs>& classes() const { return classes_; }

  /// The class of `e`; `e` alone if it is in none.
  Exprs get_equiv_class(const Expr& e) const;
  /// The other members of that class.
  Exprs get_equivalent(const Expr& e) const;

  /// Makes the class of `e` the current one.
  void reopen(const Expr& e);
  /// Merges the class of `e` into the current one.
  void add_to_equiv_class(const Expr& e);
  void make_all_equivalent(const Exprs& exprs);
  void make_equivalent(const Expr& a, const Expr& b) { make_all_equivalent({a, b}); }

  /// Puts `f` into the current class, and its parts where their operators suggest.
  void make_equiv(const Scope& scope, Form f);
  /// The same for a class that is not the current one, and that all of `fs` are to share.
  void make_fresh_class(const Scope& scope, const Forms& fs);

 private:
  std::list<Exprs>::const_iterator find(const Expr& e) const;

  std::list<Exprs> classes_;
};

EquivClasses make_equiv_classes(const Ast::Command& c);
/// The classes of a body together with its contract's formulas and the definitions.
EquivClasses basic_equivalence(const Ast::Command& body, const Forms& formulas,
                               const Ast::Definitions& definitions);

void print_equiv_classes(const EquivClasses& classes);

}  // namespace vanto::LoopInvariantInference
