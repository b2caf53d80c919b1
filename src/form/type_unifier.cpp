/*
 * Solves type equations by binding variables in a table. `unify` exposes the outermost constructor
 * of both sides, then either binds a variable or goes on to the parts; `solve` and `export_type`
 * read the solution back. Bindings made before an exception stay in the table.
 */
#include "form/type_unifier.h"

#include <algorithm>

#include "form/type_reconstruct.h"

namespace vanto::TypeReconstruct {
namespace {

bool is_map(Type t) { return t.is(TypeArray) && t.args().size() == 2; }
bool takes_argument(Type t) { return t.is(TypeKind::Fun) || is_map(t); }

/// What remains of a function or map type after its first argument.
Type after_first(Type t) {
  if (is_map(t)) return t.args()[1];
  if (t.args().size() == 1) return t.result();
  return Type::fun({t.args().begin() + 1, t.args().end()}, t.result());
}

}  // namespace

Type Unifier::unknown(int level) {
  // All unifiers draw on the same few names, which no formula can spell, since types are never
  // freed.
  static Types names;
  // `unknowns_` grows by one per call and `names` never shrinks, so at most one name is lacking
  // here.
  if (unknowns_ == names.size()) names.push_back(Type::var("?" + std::to_string(unknowns_)));
  const Type v = names[unknowns_++];
  variables_.emplace(v, Variable{v, level, true});
  return v;
}

Type Unifier::expose(Type t) {
  if (t.is(TypeKind::Fun) && t.args().empty()) return expose(t.result());
  if (!t.is(TypeKind::Var)) return t;
  Variable& v = variable(t);
  // Shortens chains: if `?0` leads to `?1` and that to the integer type, `?0` points straight at
  // the integer type afterwards.
  if (v.value != t) v.value = expose(v.value);
  return v.value;
}

Type Unifier::solve(Type t) {
  if (!t.has_vars()) return t;
  if (t.is(TypeKind::Var)) t = expose(t);
  return t.has_vars() ? t.map_children([&](Type part) { return solve(part); }) : t;
}

Type Unifier::export_type(Type t) {
  if (!t.has_vars()) return t;
  if (t.is(TypeKind::Var)) t = expose(t);
  if (!t.is(TypeKind::Var)) return t.map_children([&](Type part) { return export_type(part); });
  Variable& v = variable(t);
  // Storing the new name makes later uses agree: a function from `?0` to `?0` gets one name in
  // both places.
  if (v.is_unknown) v.value = fresh_type_var();
  return v.value;
}

bool Unifier::is_within_level(Type t, int level) const {
  if (!t.has_vars()) return true;
  if (t.is(TypeKind::Var)) {
    const auto it = variables_.find(t);
    // A variable without an entry was named by the author and counts as level 0. Bound variables
    // are not followed here, hence the need for a solved type.
    return it == variables_.end() || it->second.level <= level;
  }
  const auto within = [&](Type part) { return is_within_level(part, level); };
  return std::ranges::all_of(t.args(), within) && (!t.is(TypeKind::Fun) || within(t.result()));
}

void Unifier::unify(Type a, Type b) {
  a = expose(a);
  b = expose(b);
  if (a == b) return;
  // Of two variables, the one that the author named stays.
  if (b.is(TypeKind::Var) && (!a.is(TypeKind::Var) || variable(b).is_unknown)) {
    bind(b, a);
  } else if (a.is(TypeKind::Var)) {
    bind(a, b);
  } else if (takes_argument(a) && takes_argument(b)) {
    // Going one parameter at a time lets curried forms meet: a function from integer and boolean
    // to object, against one from integer to `?0`, binds `?0` to the function from boolean to
    // object.
    unify(a.args()[0], b.args()[0]);
    unify(after_first(a), after_first(b));
  } else {
    unify_args(a, b);
  }
}

void Unifier::unify_args(Type a, Type b) {
  // Two function types never get here, so results need no comparison.
  if (a.kind() != b.kind() || a.constructor() != b.constructor() || a.name() != b.name() ||
      a.args().size() != b.args().size())
    throw TypeClash{solve(a), solve(b)};
  for (std::size_t i = a.args().size(); i-- > 0;) unify(a.args()[i], b.args()[i]);
}

void Unifier::bind(Type v, Type t) {
  // Solving first brings out variables hidden behind bound ones, which the cycle check would
  // otherwise miss.
  t = solve(t);
  check_and_lower(v, variable(v).level, t);
  variable(v).value = t;
}

void Unifier::check_and_lower(Type v, int level, Type t) {
  if (!t.has_vars()) return;
  if (t == v) throw CyclicType{};
  // What mentioned `v` now mentions `t`, so the variables of `t` come down to the level of `v`.
  // Levels are never raised.
  if (t.is(TypeKind::Var)) variable(t).level = std::min(variable(t).level, level);
  if (t.is(TypeKind::Fun)) check_and_lower(v, level, t.result());
  for (Type arg : t.args()) check_and_lower(v, level, arg);
}

}  // namespace vanto::TypeReconstruct
