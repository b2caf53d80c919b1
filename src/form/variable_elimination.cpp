#include "form/variable_elimination.h"

#include <algorithm>
#include <unordered_set>

#include "form/builders.h"
#include "form/decorations.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/simplifying_builders.h"
#include "form/type_builders.h"
#include "form/walk.h"
#include "util/lists.h"

namespace vanto::FormUtil {
namespace {

/// A fact without the decorations that would hide its shape.
Form shape_of(Form fact) { return normalize(2, fact); }

/// For `True = p` and `p = True`, the formula `p`; any other fact as it is.
Form unwrap_truth(Form fact) {
  Form p;
  while (match(shape_of(fact), op_commuted(Eq, mk_true(), &p))) fact = p;
  return fact;
}

/// The value that `b` or `~b` gives to `b`.
std::optional<Binding> literal_definition(Form shape) {
  Ident b;
  if (match(shape, var(&b))) return Binding{b, mk_true()};
  if (match(shape, op(Not, var(&b)))) return Binding{b, mk_false()};
  return std::nullopt;
}

/// Defines the first of the two sides that is a variable as the other, unless that mentions it.
std::optional<Binding> solve_for_first_var(Form first, Form second) {
  if (!first.is_var()) std::swap(first, second);
  if (!first.is_var() || contains_var(second, first.name())) return std::nullopt;
  return Binding{first.name(), second};
}

void substitute_in_values(const Binding& def, SubstMap& m) {
  for (Binding& binding : m) binding.value = subst({def}, binding.value);
}

// Quantified variables.

std::optional<Binding> quantified_definition(const TypedIdents& vars, Form conjunct) {
  const auto is_quantified = [&](Ident x) { return lookup_type(vars, x).has_value(); };
  const Form shape = shape_of(conjunct);
  std::optional<Binding> def = literal_definition(shape);
  Form a, b;
  if (match(shape, either(op(Eq, &a, &b), op(Seteq, &a, &b), op(Iff, &a, &b)))) {
    const bool renames = a.is_var() && b.is_var() && shape.op() != Iff;
    def = renames && is_quantified(b.name()) ? Binding{b.name(), a} : solve_for_first_var(a, b);
  }
  return def && is_quantified(def->name) ? def : std::nullopt;
}

void split_conjuncts(Form f, Forms& conjuncts) {
  if (f.op() != And && f.op() != MetaAnd) return conjuncts.push_back(f);
  for (Form conjunct : f.args()) split_conjuncts(conjunct, conjuncts);
}

/// Solves the conjuncts of `f`, from the last to the first, for those of `vars` that they define.
/// Gives the conjunction of the others, and the solution.
std::pair<Form, SubstMap> solve_conjuncts(const TypedIdents& vars, Form f) {
  Forms pending, retained;
  SubstMap solution;
  split_conjuncts(f, pending);
  while (!pending.empty()) {
    const Form conjunct = unwrap_truth(pending.back());
    pending.pop_back();
    if (const auto def = quantified_definition(vars, conjunct)) {
      pending = subst_all({*def}, pending);
      retained = subst_all({*def}, retained);
      substitute_in_values(*def, solution);
      solution.insert(solution.begin(), *def);
    } else {
      retained.push_back(conjunct);
    }
  }
  return {smk_and(Util::reversed(retained)), solution};
}

class QuantifierEliminator {
 public:
  Form operator()(Form f) {
    if (!f.contains(Forall) && !f.contains(Exists)) return f;
    return memo_(f, [&] {
      if (f.is_binder(Forall)) return universal(f);
      return f.is_binder(Exists) ? existential(f) : map_children(f, *this);
    });
  }

 private:
  Form universal(Form f) {
    Form body = f.body(), p, q;
    if (body.op() == And) return smk_and(distribute(f));
    if (match(body, either(op(Impl, &p, &q), op(MetaImpl, &p, &q)))) {
      const auto [premise, solution] = solve_conjuncts(f.vars(), p);
      body = smk_impl(premise, subst(solution, q));
    }
    return smk_foralls(f.vars(), (*this)(body));
  }

  Form existential(Form f) {
    if (f.body().op() == Or) return smk_or(distribute(f));
    return smk_exists(f.vars(), (*this)(solve_conjuncts(f.vars(), f.body()).first));
  }

  /// The results for the quantifier around each operand of its body, the last first.
  Forms distribute(Form f) {
    return Util::reversed(map_forms(f.body().args(), [&](Form operand) {
      return (*this)(Form::binder(f.binder_kind(), f.vars(), operand));
    }));
  }

  Memo<> memo_;
};

// Free variables.

std::optional<Binding> free_definition(Form assumption, const ElimOptions& options) {
  const auto is_preferred = [&](Ident x) { return Util::contains(options.preferred_vars, x); };
  const Form shape = shape_of(assumption);
  if (const auto def = literal_definition(shape))
    return options.keep_bool_literals ? std::nullopt : def;

  Form a, b;
  if (match(shape, op(Eq, &a, &b)) && a.is_var() && b.is_var())
    return is_preferred(b.name()) ? Binding{b.name(), a} : Binding{a.name(), b};
  const bool is_equation = match(shape, either(op(Eq, &a, &b), op(Seteq, &b, &a))) ||
                           (!options.keep_equivalences && match(shape, op(Iff, &a, &b)));
  const auto def = is_equation ? solve_for_first_var(a, b) : std::nullopt;
  if (!def || contains_any_var(def->value, options.blocking_vars)) return std::nullopt;
  if (!is_preferred(def->name) && contains_any_var(def->value, options.preferred_vars))
    return std::nullopt;
  return def;
}

/// A substitution that grows by one definition at a time, and whose values stay up to date.
class Solution {
 public:
  const SubstMap& bindings() const { return bindings_; }

  /// `f`, substituted only if it mentions an eliminated variable.
  Form update(Form f) const {
    const auto is_eliminated = [&](Ident x) { return eliminated_.contains(x); };
    return std::ranges::any_of(f.free_names(), is_eliminated) ? subst(bindings_, f) : f;
  }

  void add(const Binding& def) {
    if (in_values_.contains(def.name)) {
      substitute_in_values(def, bindings_);
      std::ranges::reverse(bindings_);
    }
    bindings_.insert(bindings_.begin(), def);
    eliminated_.insert(def.name);
    in_values_.insert(def.value.free_names().begin(), def.value.free_names().end());
  }

 private:
  SubstMap bindings_;
  std::unordered_set<Ident> eliminated_, in_values_;
};

}  // namespace

Form elim_quants(Form f) { return QuantifierEliminator()(f); }

std::pair<Sequent, SubstMap> elim_free_vars(const Sequent& s, const ElimOptions& options) {
  Solution solution;
  Forms retained;
  for (Form assumption : s.assumptions) {
    assumption = unwrap_truth(solution.update(assumption));
    if (const auto def = free_definition(assumption, options)) {
      solution.add(*def);
      retained = subst_all({*def}, retained);
    } else {
      retained.push_back(assumption);
    }
  }
  return {{Util::reversed(retained), subst(solution.bindings(), s.goal)}, solution.bindings()};
}

Sequent elim_fv_in_seq(const Sequent& s, const ElimOptions& options) {
  return elim_free_vars(s, options).first;
}

}  // namespace vanto::FormUtil
