// The predicates by which the shape analysis tells objects and states apart, and the table that
// numbers them. An object predicate speaks of the object variables v0, v1, ...; a state predicate
// of none.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ast/command.h"
#include "fenwa/bf.h"
#include "form/substitution.h"

namespace vanto::FenwaPred {

using Ast::ProgramPoint;

/// What the creator of a predicate says about it.
struct PredProps {
  /// No command changes its value.
  bool is_const = false;
  /// It is the pre-state copy of the predicate with this name.
  std::optional<Ident> old_of;
  /// The points to which regions hand it down.
  std::vector<ProgramPoint> inherit_to;
  /// The predicates from which it is defined.
  Idents depends_on;
};

struct PredDecl {
  Ident pred_name;
  /// Its number in Boolean functions and in the table.
  int pred_index = 0;
  /// A set of objects or of tuples; for a state predicate, a formula.
  Form pred_def;
  /// The definition, applied to the object variables.
  Form pred_form;
  /// The object variables that occur in `pred_form`.
  Idents pred_vars;
  TypeEnv pred_env;
  int pred_arity = 0;
  /// The one object of a singleton, `{v. a = v}`. It is read off the definition and never declared,
  /// because splitting and pruning are unsound for any other set.
  std::optional<Form> singleton_term;
  PredProps pred_props;
};

using Preds = std::vector<PredDecl>;

inline bool is_state_pred(const PredDecl& p) { return p.pred_arity == 0; }
inline bool is_singleton(const PredDecl& p) { return p.singleton_term.has_value(); }
/// Is it the singleton of a variable?
inline bool is_variable(const PredDecl& p) { return is_singleton(p) && p.singleton_term->is_var(); }
inline bool is_old(const PredDecl& p) { return p.pred_props.old_of.has_value(); }
inline bool is_const(const PredDecl& p) { return p.pred_props.is_const; }
inline bool inherits(const PredDecl& p) { return !p.pred_props.inherit_to.empty(); }
bool inherits_to(ProgramPoint pp, const PredDecl& p);
/// The variable of which `p` is the singleton; `NotFound` if there is none.
TypedIdent get_ident(const PredDecl& p);
inline const Idents& get_deps(const PredDecl& p) { return p.pred_props.depends_on; }

/// The Boolean function that is true where `p` is.
inline Bf::t bf_of(const PredDecl& p) { return Bf::mk_var(p.pred_index); }

// The object variables.

Ident free_var_name(int i);
Form free_var(int i);
TypedIdent typed_free_var(int i);
Idents free_var_list(int n);
TypedIdents typed_free_var_list(int n);
/// Nothing for the name of any other variable.
std::optional<int> free_var_index(Ident name);
/// The least n such that all object variables of `f` are among the first n.
int object_arity(Form f);
/// Could a program variable of this name be mistaken for an object variable, a bound variable of a
/// definition or a predicate? The analysis is unsound for a procedure that has one.
bool is_reserved_name(Ident name);

/// `{(v0, ..., vn). body}` over `arity` variables, or more if `body` has more; `body` for none.
Form set_of(int arity, Form body);
/// The tuples whose component `i` is `term`.
Form equation_def(int i, Form term);

// The table. A reference into it is valid until `reset`. The properties that come back from adding
// a predicate that exists are its first ones, with the new `inherit_to` points added.

inline constexpr int null_index = 0;
const PredDecl& null_decl();

/// Forgets all predicates but that of null. Must be called before the first Boolean function over
/// predicates is built.
void reset();

/// The predicate of this name, declared with `def` (a formula, a set or an object) if it is new.
PredDecl add_pred_decl(Ident name, Form def, const PredProps& props = {});
/// The predicate with this definition, declared under an invented name if it is new.
PredDecl add_pred_by_def(Form def, const PredProps& props = {});
/// The predicate of an object, set or Boolean variable, handed down to `pp`.
PredDecl add_var_pred_decl(ProgramPoint pp, TypedIdent x);
/// `a` with the `inherit_to` points of `b` added.
PredProps merge_props(PredProps a, const PredProps& b);

// These give the latest predicate that fits, or null.
const PredDecl* find_preds(const std::function<bool(const PredDecl&)>& test);
const PredDecl* search(Ident name);
/// `def` may also be the predicate's `pred_form`.
const PredDecl* get_pred_by_def(Form def);

/// Warns and throws `NotFound` if there is none.
const PredDecl& pred_by_name(Ident name);
/// The predicate of which `p` is the pre-state copy; `NotFound` if there is none.
const PredDecl& unold_pred(const PredDecl& p);
const PredDecl& get_pred_decl(int index);
std::string get_pred_name(int index);
/// In ascending order, null first.
Preds get_all_preds();
/// The numbers of the declared predicates that satisfy `test`.
Bf::Numbers numbers_where(const std::function<bool(const PredDecl&)>& test);

// Lists of predicates, which are compared by number.

inline bool eq_preds(const PredDecl& a, const PredDecl& b) { return a.pred_index == b.pred_index; }
bool in_preds(const PredDecl& p, const Preds& preds);
Preds diff_preds(const Preds& a, const Preds& b);
Preds sort_preds(Preds preds);
/// Sorted; a predicate of both lists is handed down to the points of both.
Preds union_preds(const Preds& a, const Preds& b);
Bf::Numbers numbers_of(const Preds& preds);

// Predicates in formulas.

Type pred_type(const PredDecl& p);
/// `v0 : name` for a singleton, and `pred_form` for any other predicate.
Form pred_formula(const PredDecl& p);
/// `name = definition`.
Form get_pred_def(const PredDecl& p);
inline Idents get_pred_free_vars(const PredDecl& p) { return free_var_list(p.pred_arity); }
/// Those equations, the last first, except where a predicate is just the variable of its name.
Forms get_pred_defs(const Preds& preds);
Forms get_all_defs();
/// `f` under the assumption of all definitions.
Form concretize_preds(Form f);
/// `f` with each predicate's definition in place of its name.
Form unfold_preds(Form f);

/// A formula seen as an instance of a predicate.
struct Match {
  PredDecl pred;
  /// Makes the formula of `pred` and the given one equal.
  SubstMap unifier;
  /// For each binding `x := t` where `t` is no allowed variable, the predicate `t = x`.
  Preds arguments;
};

/// The matches of `f`, in reverse order of `preds`. The unifiers bind object variables and `bound`.
std::vector<Match> match_form(const Preds& preds, const Idents& bound, const Idents& allowed,
                              Form f);
/// The latest match among all predicates that needs no arguments, or else the latest.
std::optional<Match> form_to_preds(const Idents& allowed, Form f);

/// Combinations of literals that no object satisfies.
Bf::t& empty_cubes();
/// Adds those that the built-in checker finds between `p` and another predicate.
void compute_empty_cubes(const PredDecl& p);

/// The definition and the properties, on two lines.
std::string print_pred_decl(const PredDecl& p);

}  // namespace vanto::FenwaPred
