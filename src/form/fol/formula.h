// Sorted first-order formulas, at two levels. The intermediate form has `Atom`s, whose terms may be
// sets, tuples and updated fields. The final form, which the provers' writers print, has only
// `Predicate`s and `Equality`s over variables, constants, integers and functions, and neither
// implications nor equivalences.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <variant>
#include <vector>

#include "form/fol/sorts.h"

namespace vanto::FolTranslation {

// The symbols that the translation itself gives a meaning.
inline constexpr const char* null_symbol = "null";
inline constexpr const char* lteq_symbol = "lteq";
inline constexpr const char* plus_symbol = "plus";
inline constexpr const char* minus_symbol = "minus";
inline constexpr const char* uminus_symbol = "uminus";
inline constexpr const char* times_symbol = "times";
inline constexpr const char* div_symbol = "div";
inline constexpr const char* mod_symbol = "mod";

struct True;
struct False;
struct BoolVar;
struct NegatedBoolVar;
struct Negation;
struct Conjunction;
struct Disjunction;
struct Implication;
struct Equivalence;
struct Forall;
struct Exists;
struct Atom;
struct Predicate;
struct Equality;

template <class T, class... Cases>
concept OneOf = (std::same_as<T, Cases> || ...);

template <class... Cases>
class FormulaOf {
 public:
  /// No formula: only for a member that is not in use.
  FormulaOf() = default;
  template <OneOf<Cases...> Case>
  FormulaOf(Case node) : node_(std::make_shared<std::variant<Cases...>>(std::move(node))) {}

  /// Null unless the formula is a `Case`.
  template <class Case>
  const Case* as() const {
    return std::get_if<Case>(node_.get());
  }
  template <class... Some>
  bool is() const {
    return (as<Some>() || ...);
  }
  auto visit(const auto& visitor) const { return std::visit(visitor, *node_); }

 private:
  std::shared_ptr<const std::variant<Cases...>> node_;
};

/// A handle to a shared, immutable node.
using Formula = FormulaOf<True, False, BoolVar, NegatedBoolVar, Negation, Conjunction, Disjunction,
                          Implication, Equivalence, Forall, Exists, Atom, Predicate, Equality>;
using Formulas = std::vector<Formula>;

struct Term;
using Terms = std::vector<Term>;

/// A term of any kind with its sort. A field or an array state has the sort of its values.
struct Term {
  // clang-format off
  enum Kind {
    // Individuals.
    Vo, Int, Null, True_o, False_o,
    Fun, Tuple_o,
    FieldRead_o,    ///< object, field
    ArrayRead,      ///< state, object, index
    // Sets.
    Vs, FiniteSet, UniversalSet, Union, Intersection, Difference,
    FieldRead_s,    ///< object, field
    Comprehension,  ///< binds `name` in `body`
    // Fields of individuals, fields of sets and array states.
    Fo, Fs, ArrayStateVar,
    FieldWrite_o, FieldWrite_s,  ///< field, object, value
    ArrayWrite,                  ///< state, object, index, value
    // With `Int`, the terms of the final form.
    Variable, Constant, Function,
  };
  // clang-format on

  Kind kind;
  Sort sort = {};
  Terms args = {};
  Ident name = {};
  std::int64_t number = 0;
  Formula body = {};

  bool is(Kind k) const { return kind == k; }
  /// A name or a literal for an individual.
  bool is_simple() const { return kind <= False_o; }
};

/// A name of one of the kinds `Vo`, `Vs`, `Fo`, `Fs`, `ArrayStateVar`, `Variable` and `Constant`.
Term name_term(Term::Kind kind, Ident name, const Sort& sort);
Term int_term(std::int64_t n);
/// The read of a field of individuals or of sets.
Term read_field(const Term& object, const Term& field);

struct SortedName {
  Ident name;
  Sort sort;

  /// This variable in the intermediate and in the final form.
  Term term() const { return name_term(Term::Vo, name, sort); }
  Term variable() const { return name_term(Term::Variable, name, sort); }
};

using Variables = std::vector<SortedName>;

// clang-format off
struct True           {};
struct False          {};
struct BoolVar        { Ident name; };
struct NegatedBoolVar { Ident name; };
struct Negation       { Formula operand; };
struct Conjunction    { Formulas members; };
struct Disjunction    { Formulas members; };
struct Implication    { Formula premise, conclusion; };
struct Equivalence    { Formula left, right; };
struct Forall         { Variables vars; Formula body; };
struct Exists         { Variables vars; Formula body; };
struct Predicate      { Ident name; Terms args; };
struct Equality       { Term left, right; };
// clang-format on

struct Atom {
  enum Kind {
    Eq_o,
    Eq_s,
    Eq_of,
    Eq_sf,
    Inclusion,
    Member,      ///< element, set
    CardConstr,  ///< a set, and an `Int` that bounds its size from above
    Relation,    ///< `name` of any number of individuals
  };

  /// That of the operands, of the element of a membership, or `B` for a relation.
  Sort sort;
  Kind kind;
  Terms args;
  Ident name = {};
};

Atom mk_equal(const Sort& sort, const Term& a, const Term& b);
Atom mk_member(const Sort& sort, const Term& element, const Term& set);
Atom mk_relation(Ident name, Terms args);

/// The direct subformulas, and `f` with `fn` applied to each from left to right.
Formulas parts_of(const Formula& f);
Formula map_parts(const Formula& f, const std::function<Formula(const Formula&)>& fn);
/// `f` with `fn` applied to each `Atom`.
Formula map_atoms(const Formula& f, const std::function<Formula(const Atom&)>& fn);
/// Calls `fn` on `f` and on its subformulas at any depth, parents first.
void for_each_subformula(const Formula& f, const std::function<void(const Formula&)>& fn);

/// The operands of an atom of either level; none for any other formula.
Terms terms_of(const Formula& f);
/// Calls `fn` on each term of a final formula, arguments before their function.
void for_each_term(const Formula& f, const std::function<void(const Term&)>& fn);

/// The variables of a quantifier; none for any other formula.
const Variables& bound_by(const Formula& f);
/// A quantifier of the same kind as `quantifier`.
Formula requantify(const Formula& quantifier, Variables vars, Formula body);

/// Is `f` a truth value or a boolean variable, perhaps negated?
bool is_propositional(const Formula& f);
/// The negation of such a formula.
Formula switch_bool(const Formula& f);

Ident fresh_ident(std::string_view base);

}  // namespace vanto::FolTranslation
