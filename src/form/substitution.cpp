/*
 * Replaces variables or whole subterms in formulas. subst and nsubst share Bindings, which tracks
 * the names that enclosing binders hide and keeps results apart by those names. subst also renames
 * capturing variables and simplifies on the way. That renaming runs on nsubst in turn:
 * capture_avoid picks the fresh names and rename_bound puts them into the body. substitute chains
 * calls of subst with one binding each, while ngsubst and expand_function walk the formula by
 * themselves.
 */
#include "form/substitution.h"

#include <algorithm>

#include "form/alpha_equality.h"
#include "form/builders.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/print_form.h"
#include "form/scoped_memo.h"
#include "form/simplifying_builders.h"
#include "util/lists.h"
#include "util/strings.h"

namespace vanto::FormUtil {
namespace {

/// `map_children`, but conjunctions and meta-implications are simplified.
template <class Fn>
Form rebuild(Form f, Fn&& fn) {
  if (f.op() == And) return smk_and(map_forms(f.args(), fn));
  if (!match(f, op(MetaImpl, _, _))) return map_children(f, fn);
  // Has a statement of its own because C++ leaves the order of evaluating arguments open. fn may
  // draw fresh names, and their numbers would otherwise depend on the compiler.
  const Form conclusion = fn(f.args()[1]);
  return smk_metaimpl(fn(f.args()[0]), conclusion);
}

/// What `subst` makes of a formula without binders in which it replaces nothing. That is the same
/// for every substitution, so it is kept for the whole run.
Form tidy(Form f) {
  // Without these two operators there is nothing to simplify, so the formula need not enter the
  // memo.
  if (!f.contains(And) && !f.contains(MetaImpl)) return f;
  static Memo memo;
  return memo(f, [&] { return rebuild(f, tidy); });
}

/// What the two kinds of substitution share: the bindings, and which of them binders now hide.
class Bindings {
 protected:
  explicit Bindings(const SubstMap& m)
      : m_(m), names_(Util::map(m, [](const Binding& b) { return b.name; })) {}

  bool may_replace_in(Form f) const { return names_.intersects(f.free_names()); }
  bool is_hidden(Ident x) const { return Util::contains(hidden_.scope(), x); }
  // Comparing sizes is enough, as the hidden names are distinct and all come from names_. An empty
  // substitution counts as fully hidden, so nsubst needs no test for it.
  bool all_hidden() const { return hidden_.scope().size() == names_.size(); }

  Form value_of(Form variable) const {
    if (is_hidden(variable.name())) return variable;
    return lookup_binding(m_, variable.name()).value_or(variable);
  }

  /// Calls `fn` with the variables of `binder` hidden too.
  template <class Fn>
  Form under(Form binder, Fn&& fn) {
    Idents hidden = hidden_.scope();
    // Variables that the substitution does not replace make no difference to the result. Leaving
    // them out lets the current table stay in use.
    for (const TypedIdent& v : binder.vars())
      if (names_.contains(v.name) && !Util::contains(hidden, v.name)) hidden.push_back(v.name);
    if (hidden.size() == hidden_.scope().size()) return fn();
    // Going under x and then y gives the same sorted list as y and then x, so both can share their
    // results.
    std::ranges::sort(hidden);
    return hidden_.within(std::move(hidden), fn);
  }

  // Held by reference, so the map must outlive this object.
  const SubstMap& m_;
  const NameSet names_;
  ScopedMemo<Idents> hidden_;
};

class PlainSubstitution : Bindings {
 public:
  explicit PlainSubstitution(const SubstMap& m) : Bindings(m) {}

  Form operator()(Form f) {
    if (all_hidden() || !may_replace_in(f)) return f;
    if (f.is_var()) return value_of(f);
    const auto descend = [&] { return map_children(f, *this); };
    return hidden_.table()(f, [&] { return f.is_binder() ? under(f, descend) : descend(); });
  }
};

class Substitution : Bindings {
 public:
  explicit Substitution(const SubstMap& m) : Bindings(m) {}

  Form operator()(Form f) {
    // A formula with a binder goes on even if nothing is replaced in it, since its universal
    // quantifiers are still to be rebuilt and tidy does not do that.
    if (!f.has_binder() && !may_replace_in(f)) return tidy(f);
    if (f.is_var()) return value_of(f);
    return hidden_.table()(f, [&] {
      return f.is_binder() ? under(f, [&] { return rebuild_binder(f); }) : rebuild(f, *this);
    });
  }

 private:
  // Runs inside under, so the variables of f that matter are hidden already.
  Form rebuild_binder(Form f) {
    if (all_hidden()) return f;
    // With x -> y, ALL y. x = y has to become ALL z. y = z for a fresh z. Without the renaming it
    // would turn into ALL y. y = y.
    f = rename_bound(capturing_vars(f), f);
    const Form body = (*this)(f.body());
    if (f.vars().empty()) return body;
    if (f.is_binder(Forall)) return smk_foralls(f.vars(), body);
    return Form::binder(f.binder_kind(), f.vars(), body);
  }

  /// The variables of `binder` that are free in a value that may still be inserted.
  NameSet capturing_vars(Form binder) const {
    Idents capturing;
    for (const TypedIdent& v : binder.vars()) {
      const auto is_captured = [&](const Binding& b) {
        // A hidden binding inserts nothing: with x -> y, the binder ALL x y. p keeps both of its
        // names.
        return contains_var(b.value, v.name) && !is_hidden(b.name);
      };
      if (std::ranges::any_of(m_, is_captured)) capturing.push_back(v.name);
    }
    return NameSet(std::move(capturing));
  }
};

/// The free variables of the replacements whose keys might occur in `f`.
NameSet inserted_names(const Replacements& m, Form f) {
  // A key can occur in f only if its free variables do, so the other replacements cause no
  // renaming.
  Idents names;
  for (const auto& [key, value] : m)
    if (std::ranges::all_of(key.free_names(), [&](Ident x) { return contains_var(f, x); }))
      Util::append(names, value.free_names());
  return NameSet(std::move(names));
}

}  // namespace

std::optional<Form> lookup_binding(const SubstMap& m, Ident x) {
  const auto binding = std::ranges::find(m, x, &Binding::name);
  return binding == m.end() ? std::nullopt : std::optional(binding->value);
}

Form subst(const SubstMap& m, Form f) { return m.empty() ? f : Substitution(m)(f); }

Forms subst_all(const SubstMap& m, const Forms& fs) {
  // One object serves the whole list, so a subformula that several of the formulas share can be
  // worked out once.
  return m.empty() ? fs : map_forms(fs, Substitution(m));
}

Form nsubst(const SubstMap& m, Form f) { return PlainSubstitution(m)(f); }

Idents fv_of_subst(const SubstMap& m) {
  Idents names;
  for (const Binding& b : m) Util::append(names, fv(b.value));
  return names;
}

RenamedVars capture_avoid(const NameSet& avoid, const TypedIdents& vars) {
  RenamedVars renamed{vars, {}};
  for (TypedIdent& v : renamed.vars) {
    // Only clashing variables change: avoiding y in x, y gives x, z and the renaming y -> z, for a
    // fresh z.
    if (!avoid.contains(v.name)) continue;
    const Ident fresh = Util::fresh_name(v.name);
    renamed.renaming.push_back({v.name, mk_var(fresh)});
    v.name = fresh;
  }
  return renamed;
}

Form rename_bound(const NameSet& avoid, Form f) {
  if (avoid.empty()) return f;
  const auto [vars, renaming] = capture_avoid(avoid, f.vars());
  // The inserted values are fresh variables, which no binder in the body can capture, so the plain
  // substitution is enough and the body is not simplified.
  return Form::binder(f.binder_kind(), vars, nsubst(renaming, f.body()));
}

std::pair<Forms, SubstMap> substitute(Forms fs, SubstMap bindings, SubstMap done) {
  // The order counts: with x -> y, y -> z the formula x ends as z, where a single subst with both
  // bindings would give y.
  for (auto binding = bindings.begin(); binding != bindings.end(); ++binding) {
    const SubstMap step{*binding};
    fs = subst_all(step, fs);
    // With x -> a, y -> x the second binding has become y -> a by the time it is applied and added
    // to done.
    for (auto later = binding + 1; later != bindings.end(); ++later)
      later->value = subst(step, later->value);
    done.push_back(*binding);
  }
  return {std::move(fs), std::move(done)};
}

Form ngsubst(const Replacements& m, Form f) {
  if (m.empty()) return f;
  return transform_scoped(f, [&](Form g, auto& walk) -> Form {
    // If a binder further up binds a variable of the key, that name means something else here, so
    // the key must not match.
    for (const auto& [key, value] : m)
      if (!contains_any_var(key, walk.bound()) && equal(key, g)) return value;
    // The keys are tried on the binder as a whole before its variables are renamed. The renaming
    // has to precede the descent, or values inserted below could be captured.
    return walk.descend(g.is_binder() ? rename_bound(inserted_names(m, g), g) : g);
  });
}

Form expand_function(Ident name, const std::function<Form(const Forms&)>& expand, Form f) {
  const Form function = mk_var(name);
  return transform(f, [&](Form g, auto& recur) -> Form {
    if (g == function) return expand({});
    // An application is taken as a whole, before its head could be met as a bare use and lose its
    // arguments. The head may carry a type annotation.
    if (g.is_app() && match(g.head(), either(function, typed(function)))) return expand(g.args());
    return map_children(g, recur);
  });
}

std::string pr_substMap(const SubstMap& m) {
  const auto print = [](const Binding& b) {
    return b.name.str() + "->" + PrintForm::wr_form(b.value);
  };
  return "[ " + Util::join("; ", m, print) + " ]";
}

}  // namespace vanto::FormUtil
