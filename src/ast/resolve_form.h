// Name resolution in one formula: from the names that the user wrote to the declared variables,
// each annotated with its type. Every problem is a counted warning, and leaves the name as it was.
#pragma once

#include <set>
#include <string>
#include <unordered_map>

#include "ast/ast.h"
#include "specs/places.h"
#include "util/messages.h"

namespace vanto::ResolveAst {

/// The names that mean the same everywhere, with their types. They hide the user's own.
using StandardIdents = std::unordered_map<Ident, Type>;

/// Reads a tuple of typed identifiers.
StandardIdents std_of_string(const std::string& text);
/// The standard identifiers of the library.
StandardIdents init_resolver();
/// Adds a standard identifier, declared at `place`. One of that name and another type already ends
/// the run: the theory's own formulas, and the provers' reading of them, give that name the meaning
/// it has, and no formula that names the new one could be typed.
void resolver_add(StandardIdents& standard, Ident name, Type type, const Util::Place& place);

/// Declarations, indexed by name. Of two with one name the first counts.
class VarTable {
 public:
  struct Entry {
    Type type;
    bool field = false;
  };

  VarTable() = default;
  /// The declarations of all of the lists, in order.
  VarTable(std::initializer_list<const Ast::VarDecls*> lists);

  const Entry* find(Ident name) const;
  /// The names `M.member`, in order.
  const Idents& qualified_as(Ident member) const;
  const Idents& names() const { return names_; }

 private:
  Idents names_;
  std::unordered_map<Ident, Entry> entries_;
  std::unordered_map<Ident, Idents> by_member_;
};

/// What a formula can name, in the order in which a name is looked up.
struct Scope {
  const Ast::Program& program;
  const StandardIdents& standard;
  /// The class or interface whose formula it is.
  Ident module;
  /// Locals, formals and the result, by their plain names.
  const VarTable& locals;
  /// The public variables of all modules, by their qualified names, and as a last resort by their
  /// plain ones.
  const VarTable& accessible;
  /// The module's own variables, by either name.
  const VarTable& module_vars;
};

/// Turns the module's instance fields into reads at `this`, where they stand for a value.
Form resolve_this(const Scope& scope, Form f);

/// Expands `theinvs`, `theinv(I)` and `tokenrep(x)`, with the invariants as they are now. A misuse
/// is told at `where`, the place of the formula.
Form expand_shorthands(const Ast::Program& program, Ident class_name, const Util::Place& where,
                       Form f);

/// Where a formula stands, for the messages about it.
struct Context {
  /// What the formula's value must be.
  enum class Value { Truth, Any };

  /// Where and how the user wrote the formula; empty where it was not written as it stands.
  Util::Place place;
  Util::Words text;  ///< which ends the messages: "in precondition of C.m"
  Value value = Value::Any;
  /// The mistakes told so far of the formulas that the user wrote in one body. Vanto makes several
  /// formulas from one, such as the checks of a `cases` statement from its goal, and each has the
  /// place of the written one and would repeat its mistake.
  std::set<std::string>* told = nullptr;

  /// Warns of `problem`, after the place and before the text, and then of `details` and `report`;
  /// not again of a mistake already told at a written formula's place.
  void warn(const Util::Words& problem, const Util::Words& details = Util::Words(""),
            const Util::Words& report = Util::Words("")) const;
};

/// The variable that `x`, a name in the formula of `context`, stands for.
std::optional<TypedIdent> resolve_form_ident(const Scope& scope, const Context& context, Ident x);

/// Expands the shorthands, resolves the free variables and annotates the integers.
Form resolve_form(const Scope& scope, const Context& context, Form f);

/// Warns if `f` is ill-typed or its value is not what the context needs, unless `-notypecheck` is
/// given, and if it has a closure that the provers cannot take. Returns `f`, or after the warning
/// a placeholder: what a warning was about is left out of the program, which the later phases
/// could not take, and -resilient goes on without it. Left out of an assumption it weakens the
/// assumption; of a claim, it leaves a claim that nothing proves.
Form typecheck(const Context& context, Form f);
/// `typecheck` of the value that `variable` is given, whose type it must have.
Form typecheck_value(const Context& context, const TypedIdent& variable, Form value);

// `resolve_this`, `resolve_form` and `typecheck` in a row; without the first; without the last.
Form resolve_form_and_this_tch(const Scope& scope, const Context& context, Form f);
Form resolve_form_tch(const Scope& scope, const Context& context, Form f);
Form resolve_form_and_this_tch_notc(const Scope& scope, const Context& context, Form f);

/// The formula as text, or "<None>".
std::string pr_opt_form(std::optional<Form> f);

/// `f` for all allocated objects `this` of the class, if it mentions `this`.
Form add_forall_this(Ident class_name, Form f);
/// `f` as a function of `this`.
Form add_this_lambda(Form f);

}  // namespace vanto::ResolveAst
