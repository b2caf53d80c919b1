/*
 * Builds the MONA declarations that a problem needs, together with the formula to decide.
 * `convert` translates the goal first, since the translation may introduce symbols, which arrive
 * in its environment. `Declarer` then starts from the names in that formula and follows them:
 * constraints are translated in turn, and the symbols they mention are declared before them.
 * Symbols that are never reached stay out of the program. The formula is returned beside the
 * declarations, and the caller has to append it.
 */
#include "mona/program.h"

#include <set>
#include <unordered_map>

#include "form/builders.h"
#include "form/free_variables.h"
#include "form/heap_fields.h"
#include "form/match.h"
#include "form/print_form.h"
#include "form/type_builders.h"
#include "mona/names.h"
#include "mona/substitution.h"
#include "mona/translation.h"
#include "util/format.h"
#include "util/lists.h"

namespace vanto::MonaConvert {

using namespace MonaUtil;
using MonaForm::Decl;
using MonaForm::Decls;
using MonaForm::PredDecl;

namespace {

bool is_function_on_objects(Type t, Type result) {
  return FormUtil::normalize_type(t) == Type::fun({FormUtil::mk_object_type()}, result);
}

/// Translates the goal `f`, in which the `parameters` hide the symbols of their names. The
/// environment of the result is only as large as `f` needs.
Translation translate(const Problem& problem, const TypedIdents& parameters, Form f) {
  TypeEnv env = parameters;
  Idents derived;
  for (const TypedIdent& symbol : problem.env) {
    // The first entry for a name wins, so the parameters, already in `env`, hide symbols of the
    // problem.
    if (!FormUtil::contains_var(f, symbol.name) || FormUtil::lookup_type(env, symbol.name))
      continue;
    env.push_back(symbol);
    if (problem.constraints.contains(symbol.name)) derived.push_back(symbol.name);
  }
  return convert_form(env, derived, f);
}

/// Declares the symbols that formulas mention, each after those that its own declaration mentions.
class Declarer {
 public:
  Declarer(const Problem& problem, const Encoding& encoding, const TypeEnv& goal_env)
      : problem_(problem), encoding_(encoding) {
    // The goal's environment comes first and `try_emplace` keeps the first entry, so its type
    // counts when both know a name.
    for (const TypedIdent& symbol : Util::concat(goal_env, problem.env)) {
      if (symbols_.try_emplace(mona_name(symbol.name), symbol).second)
        order_.push_back(mona_name(symbol.name));
    }
  }

  void declare_symbols_of(const Formula& f, const Idents& bound = {}) {
    const Idents used = Util::difference(fv(f), bound);
    // The set drops repeated names. A name that is no symbol, such as one of the encoding's own,
    // is not found below and is skipped.
    for (Ident name : std::set(used.begin(), used.end())) {
      const auto symbol = symbols_.find(name);
      // The name is marked before its declaration is built, so constraints that mention each other
      // cannot recurse forever, and no symbol is declared twice.
      if (symbol != symbols_.end() && started_.insert(name).second) declare(symbol->second);
    }
  }

  /// The plain variables by order, and then whatever has a definition.
  Decls declarations() const {
    Decls decls;
    // Going through `order_` keeps the output independent of the layout of the hash map.
    for (Ident name : Util::reversed(order_)) {
      if (const auto found = variables_.find(name); found != variables_.end())
        decls.push_back(found->second);
    }
    // `Decl` lists the variable declarations by rising order.
    std::stable_sort(decls.begin(), decls.end(),
                     [](const Decl& a, const Decl& b) { return a.index() < b.index(); });
    // Definitions may mention any plain variable and so follow them all. Among themselves they
    // keep the order in which they were added.
    return Util::concat(decls, definitions_);
  }

 private:
  /// A symbol of another type than these gets no declaration, so MONA would refuse a use of it.
  void declare(const TypedIdent& symbol) {
    const Ident name = mona_name(symbol.name);
    const Type type = FormUtil::normalize_type(symbol.type);
    if (FormUtil::is_bool_type(type)) {
      variables_.emplace(name, MonaForm::Var0Decl{{name}});
    } else if (FormUtil::is_object_type(type) || type == FormUtil::mk_objset_type()) {
      declare_variable(symbol.name, type);
    } else if (is_field_type(type)) {
      declare_field(symbol.name);
    } else if (is_function_on_objects(type, FormUtil::mk_bool_type())) {
      const Decls set_and_predicate = encoding_.predicate(symbol.name);
      // The set is stored under the name of the predicate, since `declarations` looks names up as
      // they stand in `order_`.
      variables_.emplace(name, set_and_predicate.front());
      definitions_.push_back(set_and_predicate.back());
    }
  }

  void declare_variable(Ident symbol, Type type) {
    const Ident name = mona_name(symbol);
    const auto declaration = [&](const Formula& condition) {
      return FormUtil::is_object_type(type) ? encoding_.object_variable(name, condition)
                                            : encoding_.set_variable(name, condition);
    };
    const auto constraint = problem_.constraints.find(symbol);
    if (constraint == problem_.constraints.end()) {
      variables_.emplace(name, declaration(mk_true()));
      return;
    }
    const Formula condition = consequence_of({}, constraint->second);
    // The symbols of the condition must be declared before the variable is added, as the order of
    // `definitions_` is the order in the program.
    declare_symbols_of(condition);
    definitions_.push_back(declaration(condition));
  }

  void declare_field(Ident field) {
    const auto constraint = problem_.constraints.find(field);
    // A constraint takes precedence; the backbone is asked only for a field without one.
    const std::optional<PredDecl> graph = constraint == problem_.constraints.end()
                                              ? encoding_.backbone_field(field)
                                              : constrained_field(field, constraint->second);
    if (!graph) {
      raise_error("convert_env",
                  fmt::format("field {} has no constraint and is not in the backbone", field));
    }
    const auto& parameters = std::get<MonaForm::Var1Param>(graph->params.front()).vars;
    // The predicate binds its parameters itself, so they are not symbols to declare. This relies
    // on every graph having them in a `Var1Param` at the front.
    declare_symbols_of(graph->body, Util::map(parameters, [](const auto& p) { return p.name; }));
    definitions_.push_back(*graph);
  }

  /// A predicate that contains the graph of the field. A Java field takes null to null.
  PredDecl constrained_field(Ident field, Form constraint) const {
    TypedIdents vars;
    Form condition;
    // Only the right side is kept. `ALL x y. f x = y --> P x y` gives a predicate for `f` with
    // parameters x and y and the body P, so the first variable must stand for the object and the
    // second for the value.
    const auto body = through_types(either(op(Impl, _, &condition), op(Iff, _, &condition)));
    if (!match(constraint, through_types(binder(Forall, &vars, body))) || vars.size() != 2) {
      raise_error("convert_env",
                  fmt::format("MonaConvert: unsupported field constraint for field {}:\n{}", field,
                              PrintForm::wr_form(constraint)));
    }
    for (TypedIdent& var : vars) var.type = FormUtil::mk_object_type();
    const Ident from = mona_name(vars[0].name), to = mona_name(vars[1].name);
    const Formula keeps_null = FormUtil::is_heap_field(Form::var(field))
                                   ? mk_impl(is_null(mk_var1(from)), is_null(mk_var1(to)))
                                   : mk_true();
    return {mona_name(field),
            {MonaForm::Var1Param{{{from}, {to}}}},
            mk_and({consequence_of(vars, condition), keeps_null})};
  }

  /// A final formula that follows from `f`. The translation may strengthen a goal, so `f` goes
  /// through it negated; the symbols that it introduces have some value that makes the result true.
  Formula consequence_of(const TypedIdents& parameters, Form f) const {
    if (skip_types(f) == FormUtil::mk_true()) return mk_true();
    // The translated formula g implies the negation of `f`, so `f` implies the negation of g.
    // Translating `f` directly could give something stronger than `f`, and assuming that might
    // make an invalid goal provable.
    const Translation negation = translate(problem_, parameters, FormUtil::mk_not(f));
    // Only symbols that the translation added and that still occur are quantified; those of `f`
    // and the parameters keep their meaning outside.
    const TypedIdents introduced = Util::filter(negation.env, [&](const TypedIdent& symbol) {
      return !FormUtil::contains_var(f, symbol.name) && !Util::contains(parameters, symbol) &&
             occurs(mona_name(symbol.name), negation.formula);
    });
    return encoding_.finalize(quantify(Exists, introduced, mk_not(negation.formula)));
  }

  // Both are references, so the problem and the encoding must outlive the declarer.
  const Problem& problem_;
  const Encoding& encoding_;
  // All by MONA name.
  std::unordered_map<Ident, TypedIdent> symbols_;
  Idents order_;
  std::set<Ident> started_;
  std::unordered_map<Ident, Decl> variables_;
  Decls definitions_;
};

}  // namespace

Converted convert(const Problem& problem) {
  const Translation goal = translate(problem, {}, problem.goal);
  const Encoding encoding(problem.backbone);
  Declarer declarer(problem, encoding, goal.env);
  declarer.declare_symbols_of(goal.formula);
  // The encoding's own declarations lead, as those of the symbols may use them.
  return {{encoding.mode(), Util::concat(encoding.declarations(), declarer.declarations())},
          encoding.finalize(goal.formula)};
}

bool is_field_type(Type t) { return is_function_on_objects(t, FormUtil::mk_object_type()); }

}  // namespace vanto::MonaConvert
