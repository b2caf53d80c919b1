/*
 * Finds the atoms that state reachability along one field and lets an encoder replace them. The
 * walk in `encode_paths` looks where the reachability name occurs unbound, and `field_path` takes
 * the step relation apart into field, stop node and writes. Writes expanded into case distinctions
 * are folded back first, since only a `fieldWrite` can be peeled off.
 */
#include "form/reach/field_path.h"

#include "form/alpha_equality.h"
#include "form/builders.h"
#include "form/decorations.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/scoped_memo.h"
#include "form/special_predicates.h"

namespace vanto::RtranclTranslation {
namespace {

using namespace FormUtil;

template <class Object>
auto field_read(Form* field, Object object) {
  return either(op(FieldRead, field, object), app(field, object));
}

/// Only a step relation that is exactly one of the two shapes has the meaning of a path.
std::optional<FieldPath> field_path(Form atom) {
  FieldPath path;
  TypedIdents vars;
  Form body, stop;
  if (!match(atom, app(through_types(named(rtrancl_pt_name)),
                       through_types(binder(Lambda, &vars, &body)), &path.from, &path.to)) ||
      vars.size() != 2 || vars[0].name == vars[1].name)
    return std::nullopt;

  body = reconstruct_field_writes(remove_comments_and_typedform(body));
  const Form p = mk_var(vars[0].name), q = mk_var(vars[1].name);
  const auto step = op_commuted(Eq, field_read(&path.field, p), q);
  if (match(body, op_commuted(And, step, op(Not, op_commuted(Eq, p, &stop))))) {
    // The stop node leaves the scope of `p` and `q`, so it must not mention them.
    if (contains_any_var(stop, vars)) return std::nullopt;
    path.stop = stop;
  } else if (!match(body, step)) {
    return std::nullopt;
  }
  if (contains_any_var(path.field, vars)) return std::nullopt;

  // The check above precedes the peeling, so it covers the written objects and values too.
  // `fieldWrite (fieldWrite g a b) c d` gives the field `g` and the writes `(c, d), (a, b)`.
  for (FieldPath::Write w; match(path.field, op(FieldWrite, _, &w.object, &w.value));) {
    if (path.writes.size() == max_writes) return std::nullopt;
    path.writes.push_back(w);
    path.field = path.field.args()[0];
  }
  return path;
}

}  // namespace

Form reconstruct_field_writes(Form f) {
  Form g, x, y, e, v;
  // Takes a pointer because the form is stored only during the match, before a later part of the
  // pattern is compared with it.
  const auto like = [](const Form* earlier) { return [=](Form h) { return equal(h, *earlier); }; };
  const auto elsewhere = op(And, op(Eq, app(&g, &x), &y), op(Not, op(Eq, &e, like(&x))));
  const auto written = op(And, op(Eq, &v, like(&y)), op(Eq, like(&e), like(&x)));
  if (!match(normalize(3, f), op(Or, elsewhere, written))) return f;
  return mk_eq(Form::app(mk_fieldWrite(g, e, v), {x}), y);
}

Form encode_paths(Form f, const PathEncoder& encode) {
  return transform_scoped(f, [&](Form g, auto& walk) -> Form {
    if (!contains_var(g, rtrancl_pt_name) || walk.is_bound(rtrancl_pt_name)) return g;
    // An atom that the encoder declines stays whole, and its end points are not searched for
    // further paths.
    if (const auto path = field_path(g)) return encode(*path, walk.bound()).value_or(g);
    return walk.descend(g);
  });
}

}  // namespace vanto::RtranclTranslation
