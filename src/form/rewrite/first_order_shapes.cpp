/*
 * Replaces sets by predicates and tuples by their components, in a formula together with its type
 * environment. `rewrite_elems` turns membership into application and set types into function types
 * to bool. `rewrite_tuples` replaces each variable of a product type by a tuple of component
 * variables, then dissolves tuples in equations and argument lists. It throws on a membership, so
 * `rewrite_elems` has to come first where there are any. Both return a new environment that
 * belongs with the new formula, and both throw `Failure` on shapes they cannot express. Component
 * names live in a table that the caller passes in.
 */
#include "form/rewrite/first_order_shapes.h"

#include <algorithm>

#include "form/builders.h"
#include "form/match.h"
#include "form/ml_print_form.h"
#include "form/print_form.h"
#include "form/rewrite/engine.h"
#include "form/simplifying_builders.h"
#include "form/type_builders.h"
#include "form/walk.h"
#include "util/errors.h"
#include "util/format.h"
#include "util/fresh_names.h"

namespace vanto::TermRewrite {

using namespace FormUtil;

namespace {

TypedIdents with_predicate_types(TypedIdents vars) {
  for (TypedIdent& v : vars) v.type = rewrite_set_type(v.type);
  return vars;
}

// These have no counterpart as predicates here, so they must be gone beforehand. Even x : A Un B
// fails, since the set itself is visited after the membership is taken apart.
bool needs_set_theory(Form f) {
  const ConstValue c = f.op();
  return c == Cap || c == Cup || c == Diff || c == Subseteq || c == Seteq || c == FiniteSetConst ||
         f.is_binder(Comprehension);
}

// Nested products are flattened to any depth: (a * b) * c adds a, b and c.
void append_flattened(Types& types, Type type) {
  if (!type.is(TypeKind::Prod)) return types.push_back(rewrite_tuple_ty(type));
  for (Type component : type.args()) append_flattened(types, component);
}

/// The components of `t`, with their annotations, if it is a tuple.
std::optional<Forms> items_of(Form t) {
  const Form tuple = skip_types(t);
  if (tuple.op() != Tuple) return {};
  Forms items = tuple.args();
  // A product annotation is handed down, so (x, y) :: a * b gives x :: a and y :: b. If the
  // lengths differ, the items stay as they are.
  if (t.is_typed() && t.type().is(TypeKind::Prod) && t.type().args().size() == items.size())
    for (std::size_t i = 0; i < items.size(); ++i)
      items[i] = Form::typed(items[i], t.type().args()[i]);
  return items;
}

void append_flattened(Forms& args, Form arg) {
  const auto items = items_of(arg);
  if (!items) return args.push_back(arg);
  for (Form item : *items) append_flattened(args, item);
}

/// Every occurrence of a variable of a product type becomes the tuple of its components, so none
/// is left behind by its binder. Equations and applications then take the tuples apart.
class TupleSplitter {
 public:
  // The environment is reversed because lookup starts at the back: its front entries win over
  // later ones, and binders entered afterwards win over both.
  TupleSplitter(TupleComponents& table, const TypeEnv& env)
      : table_(table), scope_(env.rbegin(), env.rend()) {}

  TypedIdents split_vars(const TypedIdents& vars) {
    TypedIdents split;
    for (const TypedIdent& v : vars) {
      const TypedIdents parts = v.type.is(TypeKind::Prod)
                                    ? split_vars(make_elems(v))
                                    : TypedIdents{{v.name, rewrite_tuple_ty(v.type)}};
      split.insert(split.end(), parts.begin(), parts.end());
    }
    return split;
  }

  Form split(Form f) {
    switch (f.kind()) {
      case FormKind::Const: return f;
      case FormKind::Var: return expand({f.name(), type_of(f.name())});
      case FormKind::TypedForm: return Form::typed(split(f.inner()), rewrite_tuple_ty(f.type()));
      case FormKind::Binder: return split_binder(f);
      case FormKind::App: break;
    }
    if (f.op() == Elem)
      throw Failure(fmt::format("rewrite_tuples_rec did not expect: {}\n", PrintForm::wr_form(f)));
    // The arguments are split first, so a variable of a product type is already a tuple when the
    // tests below look at it. A tuple itself stays nested, for the enclosing equation or
    // application to take apart.
    const Forms args = map_forms(f.args(), [&](Form arg) { return split(arg); });
    if (f.op() == Tuple) return mk_tuple(args);
    if (f.op() == Eq && args.size() == 2 && items_of(args[0]) && items_of(args[1]))
      return equate(args[0], args[1]);
    Forms flat;
    for (Form arg : args) append_flattened(flat, arg);
    return Form::app(split(f.head()), flat);
  }

 private:
  Type type_of(Ident name) const {
    const auto v = std::find_if(scope_.rbegin(), scope_.rend(),
                                [&](const TypedIdent& entry) { return entry.name == name; });
    return v == scope_.rend() ? Type::universe() : v->type;
  }

  /// Variables of one name share their components, which then shadow each other as they did.
  TypedIdents make_elems(const TypedIdent& v) {
    // Names are added only where the list is too short. If p has had two components and then
    // occurs with a type of three, the first two names are reused and a third is made. The binder
    // and the occurrences therefore agree, whichever is split first.
    Idents& names = table_[v.name];
    TypedIdents components;
    for (Type type : v.type.args()) {
      if (names.size() == components.size())
        names.push_back(Util::fresh_name(v.name.str() + "_tup_"));
      components.push_back({names[components.size()], type});
    }
    return components;
  }

  Form expand(const TypedIdent& v) {
    if (!v.type.is(TypeKind::Prod)) return Form::var(v.name);
    Forms items;
    for (const TypedIdent& component : make_elems(v)) items.push_back(expand(component));
    return mk_tuple(items);
  }

  Form split_binder(Form f) {
    scope_.insert(scope_.end(), f.vars().rbegin(), f.vars().rend());
    const Form body = split(f.body());
    scope_.resize(scope_.size() - f.vars().size());
    return Form::binder(f.binder_kind(), split_vars(f.vars()), body);
  }

  // Works down through nested tuples: ((a, b), c) = ((d, e), g) becomes a = d & b = e & c = g. The
  // length check keeps `other` from running past the end.
  static Form equate(Form a, Form b) {
    const Form left = skip_types(a), right = skip_types(b);
    if (left.op() != Tuple || right.op() != Tuple) return smk_eq(a, b);
    if (left.args().size() != right.args().size())
      throw Failure(fmt::format("rewrite_tuples: tuples of different lengths in {}\n",
                                PrintForm::wr_form(mk_eq(a, b))));
    auto other = right.args().begin();
    return smk_and(map_forms(left.args(), [&](Form item) { return equate(item, *other++); }));
  }

  TupleComponents& table_;
  /// The variables in scope, outermost first.
  TypedIdents scope_;
};

}  // namespace

// Works from the inside out: a set of sets of int becomes (int => bool) => bool.
Type rewrite_set_type(Type type) {
  if (type.is(TypeKind::Universe) || type.is(TypeKind::Var)) return type;
  const Type mapped = type.map_children(rewrite_set_type);
  return type.is(TypeSet) ? Type::fun(mapped.args(), mk_bool_type()) : mapped;
}

std::pair<Form, TypeEnv> rewrite_elems(Form f, const TypeEnv& env) {
  f = transform(f, [](Form g, auto& recur) -> Form {
    // Tested before the general case, which would apply the empty set constant as if it were a
    // predicate.
    if (match(g, op(Elem, _, through_types(constant(EmptysetConst))))) return mk_false();
    if (Form x, s; match(g, op(Elem, &x, &s))) {
      const Form element = recur(x);
      return Form::app(recur(s), {element});
    }
    if (needs_set_theory(g))
      throw Failure(fmt::format("rewrite_elems did not expect: {}\n", MlPrintForm::wr_form(g)));
    if (g.is_typed()) return Form::typed(recur(g.inner()), rewrite_set_type(g.type()));
    if (g.is_binder())
      return Form::binder(g.binder_kind(), with_predicate_types(g.vars()), recur(g.body()));
    return map_children(g, recur);
  });
  return {f, with_predicate_types(env)};
}

// Products are flattened only where they are arguments, so (a * b) => c becomes a function of a
// and b. A product standing alone is returned unchanged.
Type rewrite_tuple_ty(Type type) {
  if (!type.is(TypeKind::App) && !type.is(TypeKind::Fun)) return type;
  Types args;
  for (Type arg : type.args()) append_flattened(args, arg);
  if (type.is(TypeKind::Fun)) return Type::fun(args, rewrite_tuple_ty(type.result()));
  return type.is(TypeDefined) ? Type::defined(type.name(), args)
                              : Type::app(type.constructor(), args);
}

// The environment is split with the same table as the formula, so its entries carry the names that
// now occur free there.
std::pair<Form, TypeEnv> rewrite_tuples(TupleComponents& table, Form f, const TypeEnv& env) {
  TupleSplitter splitter(table, env);
  const Form split = splitter.split(f);
  return {split, splitter.split_vars(env)};
}

}  // namespace vanto::TermRewrite
