/*
 * Replaces lambdas, reads of updated fields or arrays, and conditionals inside atoms by
 * quantifiers, case splits and named constants. `transform` chains three recursive passes; each
 * returns a subterm at once if it lacks the constructs that the pass looks for, and otherwise
 * rewrites it and descends through `recur`. The two rules are instead run by the rewriting engine
 * on atoms, with a `Site` through which they introduce names and definitions.
 * `simple_array_rewrite` may settle only one layer of updates in a pass, so it has to be repeated
 * with `fixed_point_rewrite`.
 */
#include "smtlib/transformations.h"

#include "form/builders.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/print_form.h"
#include "form/rewrite/rules.h"
#include "form/simplifying_builders.h"
#include "form/special_predicates.h"
#include "form/substitution.h"
#include "form/type_builders.h"
#include "form/walk.h"
#include "util/debug.h"
#include "util/errors.h"
#include "util/fresh_names.h"
#include "util/lists.h"

namespace vanto::SmtTranslate {

using namespace FormUtil;
using TermRewrite::Site;

namespace {

constexpr auto debug_id = Debug::register_debug_module("SmtTranslate");

/// `binder` with the names that `rename` gives.
Form with_names(Form binder, const std::function<Ident(Ident)>& rename) {
  TypedIdents vars = binder.vars();
  SubstMap renaming;
  for (TypedIdent& v : vars) {
    const Ident old_name = std::exchange(v.name, rename(v.name));
    renaming.push_back({old_name, mk_var(v.name)});
  }
  return Form::binder(binder.binder_kind(), vars, subst(renaming, binder.body()));
}

/// Consumes the first variable and the first argument.
Form beta_step(Form lambda, const Forms& args) {
  // Both the variables of `lambda` and `args` must be non-empty. The remaining variables are bound
  // again before the substitution, so that `subst` meets them as bound names. For example, `(% x
  // y. e) a b` becomes `(% y. e[x:=a]) b`, and the caller has to reduce that again.
  const TypedIdents rest(lambda.vars().begin() + 1, lambda.vars().end());
  const Form body = rest.empty() ? lambda.body() : Form::binder(Lambda, rest, lambda.body());
  const Form reduced = subst({{lambda.vars()[0].name, args[0]}}, body);
  return args.size() == 1 ? reduced : Form::app(reduced, Forms(args.begin() + 1, args.end()));
}

/// `arrayRead (arrayWrite state array index value) read_array read_index`.
struct UpdatedArrayRead {
  Form state, array, index, value, read_array, read_index;
};

std::optional<UpdatedArrayRead> updated_array_read(Form f) {
  UpdatedArrayRead r;
  // The updated state is read either by the explicit operator or by applying it directly to an
  // array and an index. Both shapes fill the same fields.
  const auto update = op(ArrayWrite, &r.state, &r.array, &r.index, &r.value);
  if (match(f, either(op(ArrayRead, update, &r.read_array, &r.read_index),
                      app(update, &r.read_array, &r.read_index))))
    return r;
  return {};
}

/// The conditional that `f` stands for, if it reads an update.
std::optional<Form> read_by_cases(Form f) {
  if (const auto r = updated_array_read(f)) {
    // Syntactically equal arrays and indices need no case split. Otherwise `arrayRead (arrayWrite
    // s a i v) b j` becomes `if a = b & i = j then v else arrayRead s b j`. The state `s` may
    // itself be an update, so the result can contain another read to resolve.
    if (r->array == r->read_array && r->index == r->read_index) return r->value;
    return mk_ite(mk_and({mk_eq(r->array, r->read_array), mk_eq(r->index, r->read_index)}),
                  r->value, mk_arrayRead(r->state, r->read_array, r->read_index));
  }
  Form field, x, v, y;
  // The field case has no shortcut for equal objects. Reading `x` after a write to `x` gives a
  // conditional on `x = x`, which `rewriteIntoIte` reduces to `v` when it visits the result.
  const auto update = op(FieldWrite, &field, &x, &v);
  if (match(f,
            either(op(FieldRead, update, &y), app(update, &y), op(FieldWrite, &field, &x, &v, &y))))
    return mk_ite(mk_eq(x, y), v, mk_fieldRead(field, y));
  return {};
}

Form name_ites(Site& site, Form t) {
  // Binders are returned whole, so a conditional below a binder inside an atom stays where it is.
  if (!t.contains(Ite) || t.is_binder()) return t;
  if (match(t, op(Ite, _, _, _)))
    return TermRewrite::name_ite(site, t, "ite", name_ites, transform);
  return map_children(t, [&](Form part) { return name_ites(site, part); });
}

// An atom is returned unchanged unless it is `rtrancl_pt` applied to a lambda of exactly two
// variables.
Form name_relation(Site& site, Form atom) {
  Forms args;
  if (!match(atom, app_args(through_types(named(rtrancl_pt_name)), &args)) || args.empty())
    return atom;
  const Form relation = args[0];
  TypedIdents vars;
  // Peels nested lambdas until two variables are found, so `% x y. p` and `% x. % y. p` are
  // treated alike. A lambda that brings the count to three ends the loop too and is then rejected
  // by the size check.
  Form body = relation;
  for (; vars.size() < 2 && body.is_binder(Lambda); body = body.body())
    Util::append(vars, body.vars());
  if (vars.size() != 2) return atom;

  // A relation that has been named before reuses its predicate, so equal lambdas in several atoms
  // share one name and one definition.
  if (const auto known = site.table().find(relation)) {
    args[0] = mk_var(known->name);
  } else {
    // The new predicate is defined by `ALL x y. p x y <-> body`. The definition goes through
    // `site.rewrite` itself, because the body can contain further atoms that the rules apply to.
    const TypedIdent p{Util::fresh_name("rtc_p"), Type::fun(types_of(vars), mk_bool_type())};
    const Form definition =
        site.rewrite(smk_foralls(vars, mk_iff(Form::app(mk_var(p.name), mk_vars(vars)), body)));
    args[0] = site.name_term(TermRewrite::mk_outer_forall(
        site.pos(), relation, TermRewrite::mk_const_decl(p, definition)));
  }
  return Form::app(mk_var(rtrancl_pt_name), args);
}

}  // namespace

Form rewriteLambdas(Form f) {
  return vanto::transform(f, [](Form g, auto& recur) -> Form {
    if (!g.contains(Lambda)) return g;
    Form lambda, other;
    const auto abstraction = both(&lambda, binder(Lambda, nullptr, _));
    if (match(g, op_commuted(Eq, &other, abstraction))) {
      // Fresh names are needed because `other` moves under the new quantifier, where a free
      // variable of the same name would be captured. If `other` is a lambda too, the application
      // built here is reduced by the recursive call.
      lambda = with_names(lambda, [](Ident x) { return "?" + Util::fresh_name(x).str(); });
      const Form values = mk_eq(Form::app(other, mk_vars(lambda.vars())), lambda.body());
      return Form::binder(Forall, lambda.vars(), recur(values));
    }
    // The two emptiness checks are the preconditions of `beta_step`. Each step consumes one
    // argument, and `recur` takes the remaining ones.
    if (Forms args;
        match(g, app_args(abstraction, &args)) && !args.empty() && !lambda.vars().empty())
      return recur(beta_step(lambda, args));
    return map_children(g, recur);
  });
}

Form rewriteIntoIte(Form f) {
  return vanto::transform(f, [](Form g, auto& recur) -> Form {
    if (!g.contains(Ite) && !g.contains(ArrayWrite) && !g.contains(FieldWrite)) return g;
    Form x, y, then_term, else_term;
    if (bool b; match(g, op(Ite, bool_const(&b), &then_term, &else_term)))
      return recur(b ? then_term : else_term);
    // The two sides are compared after rewriting, so they also count as equal when they differ
    // only by an update that can be resolved.
    if (match(g, op(Ite, op(Eq, &x, &y), &then_term, _)) && recur(x) == recur(y))
      return recur(then_term);
    // Recursing into the conditional peels nested updates one by one: the else branch reads the
    // state or field below the outermost write.
    if (const auto conditional = read_by_cases(g)) return recur(*conditional);
    return map_children(g, recur);
  });
}

Form renameBoundVariables(Form f) {
  return vanto::transform(f, [](Form g, auto& recur) -> Form {
    if (!g.has_binder()) return g;
    // Other binders keep their names, but their bodies are still searched for quantifiers.
    if (!g.is_binder(Forall) && !g.is_binder(Exists)) return map_children(g, recur);
    // A part of the formula may have been renamed before, and then the new name can be in use.
    const auto marked = [&](Ident x) {
      const Ident name = "?" + x.str();
      return contains_var(g, name) ? Util::fresh_name(name) : name;
    };
    return map_children(with_names(g, marked), recur);
  });
}

// The order matters. Reducing a lambda can put an update where it is read, which the second pass
// must then see, and the quantifiers that the first pass introduces still have to be renamed by
// the last.
Form transform(Form f) { return renameBoundVariables(rewriteIntoIte(rewriteLambdas(f))); }

std::pair<Form, Forms> smt_form(Form f, const Forms& others) {
  return {transform(f), map_forms(others, transform)};
}

TermRewrite::Rule ite_rule() { return {name_ites, TermRewrite::Target::Atoms}; }
TermRewrite::Rule rtc_rule() { return {name_relation, TermRewrite::Target::Atoms}; }

Form simple_array_rewrite(Form f) {
  return vanto::transform(f, [](Form g, auto& recur) -> Form {
    if (g.is_typed()) throw Failure("simple_array_rewrite: can't handle " + PrintForm::wr_form(g));
    // A part with an annotation is not skipped even if it has no update, so that the descent
    // reaches the typed node and throws.
    if (!g.contains(ArrayWrite) && !g.has_annotation()) return g;
    const auto r = updated_array_read(g);
    // Reads of a syntactically different array are left for the case split in `rewriteIntoIte`.
    if (!r || r->array != r->read_array) return map_children(g, recur);
    if (r->index == r->read_index) return recur(r->value);
    // The constants differ here, since equal indices were handled above, so the write is skipped:
    // reading index 5 after a write to index 3 reads the old state at 5. Only the children are
    // visited, so if that state is an update as well, the new read is resolved in the next pass.
    if (r->index.is_const(IntConst) && r->read_index.is_const(IntConst))
      return map_children(mk_arrayRead(r->state, r->array, r->read_index), recur);
    // The indices cannot be compared, so the read is rebuilt in its explicit form. Calling `recur`
    // on it would match the same read again without end; therefore only its children are visited.
    const Form update = mk_arrayWrite(r->state, r->array, r->index, r->value);
    return map_children(mk_arrayRead(update, r->array, r->read_index), recur);
  });
}

Form unify_array_reads(Form f) {
  if (!f.contains(ArrayRead)) return f;
  FormSet states;
  for_each_subterm(f, [&](Form g) {
    // Only variables are collected, since a compound state is no name that could be applied
    // elsewhere.
    if (Form state; match(g, op(ArrayRead, &state, _, _)) && state.is_var()) states.insert(state);
  });
  return transform_bottom_up(f, [&](Form g) {
    Form state, array, index;
    const bool applied =
        match(g, either(app(&state, &array, &index), app(app(&state, &array), &index)));
    return applied && states.contains(state) ? mk_arrayRead(state, array, index) : g;
  });
}

// Ends only if `step` reaches a formula that it maps to itself; a step that alternates between two
// forms would loop forever.
Form fixed_point_rewrite(const std::function<Form(Form)>& step, Form f) {
  for (;;) {
    Debug::debug_msg(debug_id,
                     [&] { return "fixed_point_rewrite: " + PrintForm::wr_form(f) + "\n"; });
    const Form next = step(f);
    if (next == f) return f;
    f = next;
  }
}

}  // namespace vanto::SmtTranslate
