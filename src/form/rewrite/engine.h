// The rule engine with which every translation brings a formula into its prover's fragment. The
// engine walks the connectives and quantifiers and hands the atoms to the rules. A rule may
// introduce fresh variables; the engine decides where each is quantified.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "form/form.h"
#include "form/polarity.h"
#include "util/messages.h"

namespace vanto::TermRewrite {

/// The terms that fresh variables currently name, so that equal terms share one variable. Terms
/// are compared up to renaming. The engine removes an entry when it quantifies the variable.
class MemoTable {
 public:
  struct Entry {
    Form term;
    TypedIdent var;
  };

  std::optional<TypedIdent> find(Form term) const;
  void add(Form term, TypedIdent var) { entries_.push_back({term, var}); }
  void remove(Ident var);
  /// Oldest first.
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

/// A fresh variable and what is known of it.
struct ConstDecl {
  TypedIdent var;
  std::optional<Form> constraint;
  /// A further conjunct, computed when the variable is quantified. May be empty.
  std::function<Form(const MemoTable&)> definition;
};

ConstDecl mk_const_decl(TypedIdent var, std::optional<Form> constraint = {});

/// A fresh variable that waits to be quantified.
struct Binding {
  /// What the variable names, or `True`.
  Form term;
  /// The polarity at which `kind` is meant; at the other one the quantifier is its dual.
  Polarity polarity;
  BinderKind kind;
  /// Quantify it at the atom? Otherwise it travels out to the nearest binder that it depends on.
  bool inner;
  ConstDecl decl;
};

Binding mk_inner_exists(Polarity pos, Form term, ConstDecl decl);
Binding mk_inner_forall(Polarity pos, Form term, ConstDecl decl);
/// Existential in a goal and universal in an assumption.
Binding mk_outer_exists(Polarity pos, Form term, ConstDecl decl);
/// Universal in a goal and existential in an assumption. At the top it becomes a global constant.
Binding mk_outer_forall(Polarity pos, Form term, ConstDecl decl);

/// The place in the formula at which a rule is applied, and what the rule may do there.
class Site {
 public:
  virtual Polarity pos() const = 0;
  /// Inside a term the polarity means nothing, so a rule must keep the exact meaning there.
  virtual bool inside_term() const = 0;
  virtual MemoTable& table() = 0;

  /// The type of a bound, fresh or global variable; the universe type if none is known.
  virtual Type type_of_var(Ident name) const = 0;
  /// The types that are known for the free variables of `t`.
  TypeEnv env_of(Form t) const;
  /// `type_of_term` at this place.
  Type type_of(Form t) const;
  /// The type of `head` applied to `count` arguments; the universe type if that is not known.
  Type type_of_application(Form head, std::size_t count) const;

  /// Later bindings are quantified inside earlier ones, so a definition may mention any variable
  /// that was introduced before it: rewrite the parts of a term first, then introduce its name.
  virtual void introduce(Binding binding) = 0;
  /// Introduces the binding and records that its variable, which is returned, names its term.
  Form name_term(Binding binding);

  /// The number of bindings that are not quantified yet.
  virtual std::size_t open_bindings() const = 0;
  /// Forgets all but the first `count` open bindings, and their entries in the table.
  virtual void roll_back(std::size_t count) = 0;

  /// Rewrites a formula nested in the atom with this rule and those after it.
  virtual Form rewrite(Form f) = 0;
  /// Likewise the body of a lambda or a comprehension, which keeps the bindings that depend on it.
  virtual Form rewrite_body(Form binder) = 0;
  /// Rewrites `f`, in which `vars` are bound, with this rule alone, which must introduce nothing.
  virtual Form rewrite_alone(Form f, const TypedIdents& vars) = 0;

 protected:
  ~Site() = default;
};

/// What the engine hands to a rule.
enum class Target {
  Atoms,  ///< every subformula that is no connective or quantifier
  Terms,  ///< the sides of relations and the arguments of predicates; other atoms whole
};

struct Rule {
  std::function<Form(Site&, Form)> apply;
  Target target;
};

using Rules = std::vector<Rule>;

/// Applies the rules one after another at each atom of `f`. Returns the new formula, and `env` with
/// the new global constants in front. Their definitions are premises of a goal and conjuncts of an
/// assumption.
std::pair<Form, TypeEnv> rewrite(Polarity pos, const Rules& rules, const TypeEnv& env, Form f);

/// The type that `env` gives to `name`, or else the universe type.
Type get_type(Ident name, const TypeEnv& env);
bool is_bound(Ident name, const TypeEnv& env);
/// The declared, annotated or inferred type of `t`, in normal form.
Type type_of_term(const TypeEnv& env, Form t);

/// `binder` with fresh names for those of its variables that are `taken`.
Form mk_unique_names(Form binder, const std::function<bool(Ident)>& taken);

/// The words of a failure to rewrite `f`, which the name of the rewriting function precedes.
Util::Words some_error(Form f);

}  // namespace vanto::TermRewrite
