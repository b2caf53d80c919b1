/*
 * Infers the types of a formula by unification. An Inference takes the declared names, puts
 * unknowns where types are left out, and walks the formula, solving each equation at the node
 * where it arises. Its results may still mention unknowns that a later equation settles, so the
 * solved functions are to be called after the walk. A type error travels as a TypeError and ends
 * as a reported failure or, in type_error, as a string. disambiguate works apart from this and
 * reads the annotations in a formula to choose more specific operators.
 */
#include "form/type_reconstruct.h"

#include <algorithm>
#include <deque>
#include <span>

#include "form/ml_print_form.h"
#include "form/print_form.h"
#include "form/type_builders.h"
#include "form/type_signatures.h"
#include "form/type_unifier.h"
#include "form/walk.h"
#include "util/debug.h"
#include "util/errors.h"
#include "util/format.h"
#include "util/messages.h"

namespace vanto::TypeReconstruct {
namespace {

constexpr auto debug_id = Debug::register_debug_module("typeReconstruct");

struct TypeError {
  Util::Words message;
};

/// Throws the type error `what`, followed by the formula `f` in which it was found.
[[noreturn]] void raise_error(const Util::Words& what, Form f) {
  Debug::msg(
      [&] { return "typeReconstruct.raise_error form ast: " + MlPrintForm::wr_form(f) + "\n"; });
  throw TypeError{Util::Words("{}:\n{}", what, Util::Quote(PrintForm::wr_form(f)))};
}

/// The result of `infer`, or a failure that reports its type error.
auto or_fail(const auto& infer) {
  // Only type errors are turned into failures here; other exceptions pass through.
  try {
    return infer();
  } catch (const TypeError& error) {
    Util::voice().fail(error.message);
  }
}

// The operators whose arguments infer_application annotates with their types. By such annotations
// disambiguate can tell a difference of sets from one of integers.
bool is_overloaded(ConstValue c) {
  return c == Eq || c == Elem || c == LtEq || c == Subseteq || c == Subset || c == Seteq ||
         c == Minus;
}

// An annotation already there is replaced, so annotations do not pile up on one term.
Form annotate_type(Form f, Type t) { return Form::typed(f.is_typed() ? f.inner() : f, t); }

/// A term with its types written in, and its own type. Both may mention unknowns.
struct Inferred {
  Form form;
  Type type;
};

/// The binders around a subterm, innermost first; null outside all of them.
struct Scope {
  const Scope* outer;
  const TypedIdents* vars;
  // This is 1 for the outermost binder and grows by one with each binder inside it. It also serves
  // as the level of the unknowns made for the binder's variables.
  int depth;
};

int depth_of(const Scope* scope) { return scope ? scope->depth : 0; }

/// Do the free names of `f` denote the same variables in both scopes?
bool means_the_same(Form f, const Scope* a, const Scope* b) {
  // The two scopes climb to the nearest one they share, or to null. Each binder left on the way
  // must not bind a free name of the formula, or that name would mean something else on the other
  // side.
  while (a != b) {
    // The deeper scope climbs first. As the two differ, at most one is null, and null has depth 0,
    // so after the swap a can be dereferenced.
    if (depth_of(a) < depth_of(b)) std::swap(a, b);
    for (const TypedIdent& v : *a->vars)
      if (f.free_names().contains(v.name)) return false;
    a = a->outer;
  }
  return true;
}

/// One run of type inference. Equations are solved as they arise.
class Inference {
 public:
  void declare(const TypedIdent& v) {
    // Level 0 lies outside all binders, where free names belong.
    const Type type = with_unknowns(v.type, 0);
    // Only a name that is new joins the order, so declaring it again does not list it twice.
    if (free_types_.insert_or_assign(v.name, type).second) free_order_.push_back(v.name);
  }

  Inferred infer_types(Form f) {
    Debug::debug_lmsg(debug_id, 2, [&] { return PrintForm::wr_form(f); });
    return infer(f);
  }

  Type solved(Type t) { return unifier_.export_type(t); }

  Form solved(Form f) {
    return transform(f, [&](Form g, auto& recur) -> Form {
      // Subterms with no open type are returned as they are, which keeps them shared and spares
      // the walk.
      if (!g.has_open_type()) return g;
      if (g.is_typed()) {
        const Form inner = recur(g.inner());
        return Form::typed(inner, solved(g.type()));
      }
      if (!g.is_binder()) return map_children(g, recur);
      TypedIdents vars = g.vars();
      for (TypedIdent& v : vars) v.type = solved(v.type);
      return Form::binder(g.binder_kind(), vars, recur(g.body()));
    });
  }

  TypeEnv solved_env() {
    TypeEnv env;
    env.reserve(free_order_.size());
    // The names come in the order of their first declaration, with the types known at the time of
    // the call.
    for (Ident x : free_order_) env.push_back({x, solved(free_types_.at(x))});
    return env;
  }

 private:
  struct Shared {
    Inferred result;
    // The scope in which the result was found. infer compares it with the current scope before it
    // uses the result again.
    const Scope* scope;
  };

  Inferred infer(Form f) {
    if (f.size() < min_memoised_size) return infer_node(f);
    // An equal formula may stand under other binders, where its free names could have other types.
    // The stored result is used only if those names still mean the same variables.
    if (const auto it = shared_.find(f);
        it != shared_.end() && means_the_same(f, it->second.scope, scope_))
      return it->second.result;
    const Inferred result = infer_node(f);
    // A type that is not tied to the variables in scope, like that of `{}`, may differ elsewhere.
    if (unifier_.is_within_level(result.type, depth_of(scope_))) shared_[f] = {result, scope_};
    return result;
  }

  Inferred infer_node(Form f) {
    switch (f.kind()) {
      case FormKind::Var: return {f, unifier_.solve(type_of_var(f.name()))};
      case FormKind::Const: return {f, instantiate(signature(f, 0))};
      case FormKind::App: return infer_application(f);
      case FormKind::Binder: return infer_binder(f);
      case FormKind::TypedForm: break;
    }
    const Inferred inner = infer(f.inner());
    // An annotation may leave parts open; these become unknowns, which the equation below can fill
    // from the inner term.
    const Type declared = with_unknowns(f.type(), Unifier::unattached);
    equate(declared, inner.type, f.inner());
    const Type type = unifier_.solve(declared);
    return {annotate_type(inner.form, type), type};
  }

  Inferred infer_application(Form f) {
    const std::size_t arity = f.args().size();
    // A constant keeps its bare signature until the argument types are known, so that instantiate
    // can put them in directly. Any other head is inferred like a term of its own.
    const Inferred head =
        f.head().is_const() ? Inferred{f.head(), signature(f.head(), arity)} : infer(f.head());
    Forms args(arity);
    Types arg_types(arity);
    // The arguments are visited from last to first. This shows in solved_env: for f x y with three
    // undeclared free variables, the names are declared in the order f, y, x.
    for (std::size_t i = arity; i-- > 0;) {
      const Inferred arg = infer(f.args()[i]);
      args[i] = arg.form;
      arg_types[i] = arg.type;
    }
    const Type head_type = f.head().is_const() ? instantiate(head.type, arg_types) : head.type;
    const Type type = unifier_.solve(result_type(head_type, arg_types, f));
    // The annotations are written after result_type has equated the arguments with the parameters,
    // so they include what those equations settled.
    if (is_overloaded(f.op()))
      for (std::size_t i = 0; i < arity; ++i)
        args[i] = annotate_type(args[i], unifier_.solve(arg_types[i]));
    // If nothing changed, the formula itself is returned and no new node is asked for.
    return {head.form == f.head() && args == f.args() ? f : Form::app(head.form, args), type};
  }

  /// The type of the application `f`, which may be partial or go on into a returned function.
  Type result_type(Type head, std::span<const Type> args, Form f) {
    if (args.empty()) return head.is(TypeKind::Fun) && head.args().empty() ? head.result() : head;
    head = unifier_.expose(head);
    // A map takes one argument at a time. A map from obj to a map from int to T, applied to two
    // arguments, equates the first with obj and the second with int and leaves T.
    if (head.is(TypeArray) && head.args().size() == 2) {
      equate(head.args()[0], args[0], f);
      return result_type(head.args()[1], args.subspan(1), f);
    }
    if (!head.is(TypeKind::Fun)) {
      // A head that is neither a map nor a function must become a function of all the arguments.
      // An unknown head is solved that way, while one such as int leads to a clash.
      const Type result = unifier_.unknown();
      equate(head, Type::fun({args.begin(), args.end()}, result), f);
      return result;
    }
    const Types& params = head.args();
    // With three parameters and two arguments, a function of the third parameter remains. With one
    // parameter and two arguments, the second goes on to the result type.
    const std::size_t used = std::min(params.size(), args.size());
    for (std::size_t i = 0; i < used; ++i) equate(params[i], args[i], f);
    if (used == params.size()) return result_type(head.result(), args.subspan(used), f);
    return Type::fun({params.begin() + std::ssize(args), params.end()}, head.result());
  }

  Inferred infer_binder(Form f) {
    const Scope* const outer = scope_;
    // The scopes stay in the deque after their binder is left, because stored results still point
    // to them. A deque does not move its elements when it grows at the end, so these pointers
    // remain valid.
    scope_ = &scopes_.emplace_back(Scope{outer, &f.vars(), depth_of(outer) + 1});
    TypedIdents vars = f.vars();
    for (TypedIdent& v : vars) v.type = with_unknowns(v.type, scope_->depth);
    // Backwards, so that of two variables of one name the first counts.
    for (auto v = vars.rbegin(); v != vars.rend(); ++v) bound_types_[v->name].push_back(v->type);
    const Inferred body = infer(f.body());
    scope_ = outer;

    // The body of a quantifier or a comprehension is a condition and must be a truth value; that
    // of a lambda may have any type.
    if (f.binder_kind() != Lambda) equate(FormUtil::mk_bool_type(), body.type, f);
    Types types;
    for (TypedIdent& v : vars) {
      // One pop for each variable matches the pushes above and brings back the outer variable of
      // the same name.
      bound_types_[v.name].pop_back();
      v.type = unifier_.solve(v.type);
      types.push_back(v.type);
    }
    const Form form = Form::binder(f.binder_kind(), vars, body.form);
    if (f.binder_kind() == Lambda) return {form, Type::fun(types, body.type)};
    if (f.binder_kind() != Comprehension) return {form, FormUtil::mk_bool_type()};
    // One variable gives a set of its own type, and several give a set of tuples: x of int and y
    // of bool make a set of int * bool.
    return {form, FormUtil::mk_set_type(types.size() == 1 ? types[0] : Type::prod(types))};
  }

  Type type_of_var(Ident x) {
    // A predefined name is declared as well, so that solved_env lists it with its type.
    if (const auto predefined = signature_of_name(x)) {
      declare({x, *predefined});
      return *predefined;
    }
    if (const auto it = bound_types_.find(x); it != bound_types_.end() && !it->second.empty())
      return it->second.back();
    // The first use of an undeclared name gives it an unknown. Later uses find the same one, so
    // all of them must agree on a type.
    if (!free_types_.contains(x)) declare({x, Type::universe()});
    return free_types_.at(x);
  }

  static Type signature(Form constant, std::size_t arity) {
    if (const auto type = signature_of_const(constant.value(), arity)) return *type;
    raise_error(Util::Words("TypeReconstruct.get_type_of_const: type of constant unknown"),
                constant);
  }

  /// An instance of a constant's signature. A parameter that is a bare variable takes the type of
  /// its argument at once, which spares most operators an unknown.
  Type instantiate(Type signature, const Types& args = {}) {
    if (!signature.has_vars()) return signature;
    TypeEnv chosen;
    const auto choice = [&](Type v) {
      return std::ranges::find(chosen, v.name(), &TypedIdent::name);
    };
    if (signature.is(TypeKind::Fun)) {
      for (std::size_t i = 0; i < std::min(args.size(), signature.args().size()); ++i) {
        const Type param = signature.args()[i];
        // The first argument for a variable decides. For a signature ('a, 'a) => bool and
        // arguments of types int and T, 'a becomes int, and result_type then equates int with T.
        if (param.is(TypeKind::Var) && choice(param) == chosen.end())
          chosen.push_back({param.name(), args[i]});
      }
    }
    const auto replace = [&](const auto& self, Type t) -> Type {
      if (!t.has_vars()) return t;
      if (!t.is(TypeKind::Var)) return t.map_children([&](Type part) { return self(self, part); });
      // A variable that no argument has settled gets one unknown, shared by all its occurrences.
      // The entry is looked up again afterwards, since push_back may have moved the list.
      if (choice(t) == chosen.end()) chosen.push_back({t.name(), unifier_.unknown()});
      return choice(t)->type;
    };
    return replace(replace, signature);
  }

  /// `t` with an unknown of this level wherever it gives no type.
  Type with_unknowns(Type t, int level) {
    if (!t.has_universe()) return t;
    // Each gap gets an unknown of its own, so two missing types in one annotation need not be
    // equal.
    if (t.is(TypeKind::Universe)) return unifier_.unknown(level);
    return t.map_children([&](Type part) { return with_unknowns(part, level); });
  }

  // The formula given as where serves only the error message; it takes no part in the equation.
  void equate(Type expected, Type found, Form where) {
    try {
      unifier_.unify(expected, found);
    } catch (const TypeClash& clash) {
      // The clashing types are solved first, so that the message shows what is known about them.
      const Util::Quote left(PrintForm::wr_type(solved(clash.left)));
      const Util::Quote right(PrintForm::wr_type(solved(clash.right)));
      raise_error(Util::Words("TypeReconstruct.solve_constraints: type error\ntried to match type\n"
                              "\t{}\nwith type\n\t{}\nin formula",
                              left, right),
                  where);
    } catch (const CyclicType&) {
      raise_error(Util::Words("TypeReconstruct.solve_constraints: occurs check failed"), where);
    }
  }

  Unifier unifier_;
  std::unordered_map<Ident, Type> free_types_;
  // Kept beside the table because an unordered map has no dependable order.
  Idents free_order_;
  std::unordered_map<Ident, Types> bound_types_;  ///< innermost last
  std::deque<Scope> scopes_;
  const Scope* scope_ = nullptr;
  FormMap<Shared> shared_;
};

/// The type of `f` alone; entries of `env` that it does not mention cost nothing.
Type infer_type(Inference& inference, const TypeEnv& env, Form f) {
  for (const TypedIdent& v : env)
    if (f.free_names().contains(v.name)) inference.declare(v);
  return inference.infer_types(f).type;
}

ConstValue specific_operator(ConstValue c, Type operand) {
  // Equality becomes Iff on truth values and Seteq on sets, at the meta level too. An operator
  // with no more specific form comes back unchanged, and the caller tells by this whether there is
  // anything to replace.
  if (c == Eq || c == MetaEq) return operand.is(TypeBool) ? Iff : operand.is(TypeSet) ? Seteq : c;
  if (!operand.is(TypeSet)) return c;
  return c == LtEq ? Subseteq : c == Minus ? Diff : c;
}

}  // namespace

Type fresh_type_var() { return Type::var(Util::fresh_name("type")); }

TypedFormula reconstruct_types(const TypeEnv& env, Form f) {
  Debug::debug_lmsg(debug_id, 0, "Reconstructing types...\n");
  Inference inference;
  TypedFormula result = or_fail([&] {
    for (const TypedIdent& v : env) inference.declare(v);
    // Initialisers in braces are evaluated from left to right, so the environment is read after
    // the walk and includes the free names that the walk declared.
    return TypedFormula{inference.solved(inference.infer_types(f).form), inference.solved_env()};
  });
  Debug::debug_lmsg(debug_id, 0, "\nType reconstruction done.\n");
  return result;
}

Type get_type(const TypeEnv& env, Form f) {
  Inference inference;
  return or_fail([&] { return inference.solved(infer_type(inference, env, f)); });
}

TypeEnv get_env(Form f) {
  // Nothing is declared beforehand, so the environment comes from the formula alone.
  Inference inference;
  or_fail([&] { inference.infer_types(f); });
  return inference.solved_env();
}

std::optional<std::string> type_error(const TypeEnv& env, Form f) {
  try {
    Inference inference;
    infer_type(inference, env, f);
    return std::nullopt;
  } catch (const TypeError& error) {
    return error.message.str();
  }
}

bool is_typable(const TypeEnv& env, Form f) { return !type_error(env, f); }

Form disambiguate(Form f) {
  return transform(f, [](Form g, auto& recur) -> Form {
    if (!g.has_annotation() && !g.contains(EmptysetConst)) return g;
    // The operators with a specific form are binary. Anything else, such as a negation with one
    // operand, is only searched for inner ones.
    if (g.op() == NoOp || g.args().size() != 2) return map_children(g, recur);
    const Form a = g.args()[0], b = g.args()[1];
    if (a.is_typed()) {
      // The annotation of the first operand decides: with A annotated as a set, A - B becomes a
      // Diff.
      const ConstValue specific = specific_operator(g.op(), a.type());
      if (specific != g.op()) return Form::app(specific, {recur(a), recur(b)});
    } else if (g.op() == Eq && (a.is_const(EmptysetConst) || b.is_const(EmptysetConst))) {
      // An empty set on either side shows without any annotation that sets are compared.
      return Form::app(Seteq, {a, b});
    }
    return map_args(g, recur);
  });
}

}  // namespace vanto::TypeReconstruct
