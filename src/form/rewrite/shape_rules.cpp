// The expansions of the heap-shape predicates `tree`, `ptree` and `pointsto`.
#include "form/builders.h"
#include "form/heap_fields.h"
#include "form/match.h"
#include "form/rewrite/rules.h"
#include "form/simplifying_builders.h"
#include "form/special_predicates.h"
#include "form/type_builders.h"
#include "form/walk.h"
#include "util/fresh_names.h"
#include "util/lists.h"

namespace vanto::TermRewrite {

using namespace FormUtil;

namespace {

/// The axioms of trees. All expansions bind the same three names, so that equal declarations give
/// equal formulas.
class TreeAxioms {
 public:
  // Along a single field each object has one successor, so a path that gets to null cannot have
  // been caught in a cycle before it. This needs `keep_null`: with `f x = null` and `f null = x`,
  // `x` would reach null and still lie on a cycle.
  Form reaches_null(Form field) const { return all({x_}, reach({field}, x_, mk_null())); }

  // With several fields paths can branch, and one of them reaching null says nothing about the
  // others. So this forbids the cycle itself: if an edge leads from `x` to `y` and `y` reaches
  // `x`, then `x` is null. Null is exempt because its own fields lead back to it.
  Form no_cycle(const Forms& fields) const {
    const Form cycle = smk_and({edge(fields, x_, y_), reach(fields, y_, x_)});
    return all({x_, y_}, smk_impl(cycle, is_null(x_)));
  }

  /// Whoever assumes a tree relies on this, and only a Java field has it for free.
  static Form keep_null(const Forms& fields) {
    const Forms others = Util::filter(fields, std::not_fn(is_heap_field));
    return smk_and(map_forms(others, [](Form f) { return is_null(at(f, mk_null())); }));
  }

  /// No object has two predecessors, nor one predecessor through two fields.
  Form no_sharing(const Forms& fields) const {
    // Null is exempt, since many objects may point to it.
    const Form proper = mk_not(mk_eq(mk_null(), x_));
    Forms axioms{
        all({x_, y_, z_},
            mk_impl(smk_and({edge(fields, z_, x_), edge(fields, y_, x_), proper}), mk_eq(y_, z_)))};
    // The axiom above is satisfied by `y = z` when one object reaches `x` through two fields, so
    // each pair of fields needs its own. Three fields give three such axioms; a field listed twice
    // would be forced to null everywhere.
    for (auto f = fields.begin(); f != fields.end(); ++f)
      for (auto g = f + 1; g != fields.end(); ++g)
        axioms.push_back(all({x_}, mk_impl(mk_eq(at(*f, x_), at(*g, x_)), is_null(at(*f, x_)))));
    return smk_and(axioms);
  }

  /// `parent` is the inverse of the fields, and null at the roots.
  Form parent_links(Form parent, const Forms& fields) const {
    const Forms children = map_forms(Util::reversed(fields), [&](Form f) {
      return mk_or({mk_eq(at(parent, at(f, x_)), x_), is_null(at(f, x_))});
    });
    // An object without a parent must have no predecessor, unless it is null itself. Otherwise the
    // parent has to point to the object through one of the fields.
    const Form root = mk_and({is_null(at(parent, x_)), mk_impl(edge(fields, y_, x_), is_null(x_))});
    return mk_and({all({x_}, mk_and(children)),
                   all({x_, y_}, mk_or({edge(fields, at(parent, x_), x_), root}))});
  }

 private:
  static Form at(Form field, Form object) { return Form::app(field, {object}); }
  static Form is_null(Form object) { return mk_eq(object, mk_null()); }

  static Form over_objects(BinderKind kind, const Forms& vars, Form body) {
    TypedIdents objects;
    for (Form v : vars) objects.push_back({v.name(), mk_object_type()});
    return Form::binder(kind, objects, body);
  }

  static Form all(const Forms& vars, Form body) { return over_objects(Forall, vars, body); }

  static Form edge(const Forms& fields, Form from, Form to) {
    return smk_or(
        map_forms(Util::reversed(fields), [&](Form f) { return mk_eq(at(f, from), to); }));
  }

  // The lambda binds `x_` and `y_` anew. `from` and `to` stand outside it, so they still mean the
  // variables of the enclosing quantifier.
  Form reach(const Forms& fields, Form from, Form to) const {
    const Form step = over_objects(Lambda, {x_, y_}, edge(fields, x_, y_));
    return Form::app(Form::var(rtrancl_pt_name), {step, from, to});
  }

  const Form z_ = Form::var(Util::fresh_name("v"));
  const Form y_ = Form::var(Util::fresh_name("v"));
  const Form x_ = Form::var(Util::fresh_name("v"));
};

Form expand_tree(Site&, Form atom) {
  Form parent;
  Forms fields;
  // Only a literal list matches. An atom whose field list is a variable falls through both
  // patterns and is returned unchanged.
  const auto field_list = op_args(ListLiteral, &fields);
  if (match(atom, app(through_types(named(tree_name)), field_list))) return mk_tree({}, fields);
  if (match(atom, app(through_types(named(ptree_name)), &parent, field_list)))
    return mk_tree(parent, fields);
  return atom;
}

Form expand_pointsto(Site&, Form atom) {
  Form from, field, to;
  if (!match(atom, app(through_types(named(pointsto_name)), &from, &field, &to))) return atom;
  return unfold_points_to(from, field, to);
}

}  // namespace

Form mk_tree(std::optional<Form> parent, const Forms& fields) {
  // Static, so that the three names are drawn once, at the first call, and shared by all later
  // ones.
  static const TreeAxioms axioms;
  // A parent field gives each object one way up, so following it to null is enough however many
  // child fields there are. Without it, a single field can be followed the same way, and other
  // lists need the general axiom.
  const Form acyclicity = parent               ? axioms.reaches_null(*parent)
                          : fields.size() == 1 ? axioms.reaches_null(fields[0])
                                               : axioms.no_cycle(fields);
  // The parent is included because `reaches_null` may run along it, and then relies on its value
  // at null.
  const Form null_is_leaf =
      axioms.keep_null(parent ? Util::concat(fields, Forms{*parent}) : fields);
  return smk_and({mk_comment("acyclicity", smk_and({acyclicity, null_is_leaf})),
                  mk_comment("no sharing", axioms.no_sharing(fields)),
                  parent ? mk_comment("parent", axioms.parent_links(*parent, fields)) : mk_true()});
}

Rule rewrite_tree() { return {expand_tree, Target::Atoms}; }
Rule rewrite_pointsto() { return {expand_pointsto, Target::Atoms}; }

}  // namespace vanto::TermRewrite
