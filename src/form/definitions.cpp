/*
 * Finds equations that fix a variable and substitutes the variable away, so that the equation can
 * be dropped. Extraction runs in two stages: the first collects candidate bindings from the
 * conjuncts, the second keeps those that one simultaneous substitution can remove and returns the
 * others to the formula. The implication builders use this on a premise and carry the accepted
 * bindings over to the conclusion. Two further routines work through a list in order instead,
 * updating what is still to come after each step.
 */
#include "form/definitions.h"

#include <algorithm>

#include "form/builders.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/ml_print_form.h"
#include "form/print_form.h"
#include "form/simplifying_builders.h"
#include "util/debug.h"
#include "util/lists.h"

namespace vanto::FormUtil {
namespace {

constexpr auto debug_id = Debug::register_debug_module("FormUtil");

/// Reads an equation as a binding for the first of its sides that is a variable and is accepted.
template <class Accept>
std::optional<Binding> as_binding(Form equation, Accept accept) {
  // With both `x` and `y` accepted, `x = y` binds `x` to `y`; with `y` alone accepted, it binds
  // `y` to `x`.
  Form left, right;
  if (!match(equation, op(Eq, through_types(&left), &right))) return std::nullopt;
  if (left.is_var() && accept(left.name())) return Binding{left.name(), right};
  right = skip_types(right);
  if (right.is_var() && accept(right.name())) return Binding{right.name(), left};
  return std::nullopt;
}

bool is_circular(const Binding& def) { return contains_var(def.value, def.name); }

// A definition whose name does not occur yet is passed over for good, so it must stand before
// those its value uses: `y := x + 1, x := 1` turns `p(y)` into `p(x + 1)` and then `p(1 + 1)`.
// Rewriting the later values also exposes longer cycles: after `y := x` is unfolded, `x := y` has
// become `x := x`, and the loop stops with what it has so far.
Form unfold_in_order(SubstMap defs, Form f) {
  for (auto def = defs.begin(); def != defs.end(); ++def) {
    const std::string& name = def->name.str();
    if (!contains_var(f, def->name)) {
      Debug::debug_msg(debug_id, [&] { return "apply_defs: no ocurrences of " + name + ".\n"; });
      continue;
    }
    if (is_circular(*def)) {
      Util::voice().warn_unplaced("Cycle in definitions:\n  {} == {}", def->name,
                                  Util::Quote(PrintForm::wr_form(def->value)));
      break;
    }
    Debug::debug_msg(debug_id, [&] { return "*** FormUtil.apply_defs: expanding " + name + "\n"; });
    f = subst({*def}, f);
    for (auto later = def + 1; later != defs.end(); ++later)
      later->value = subst({*def}, later->value);
  }
  return f;
}

}  // namespace

std::pair<Forms, SubstMap> extract_definitions1(const Idents& vars, Form f) {
  const auto definable = [&](Ident x) { return Util::contains(vars, x); };
  if (f.op() != And) {
    // Outside a conjunction the first side that is a variable decides alone: with `x` in `vars`,
    // `y = x` remains as it is, while as a conjunct it would define `x`.
    const auto def = as_binding(f, [](Ident) { return true; });
    if (def && definable(def->name) && !is_circular(*def)) return {{}, {*def}};
    return {{f}, {}};
  }
  Forms remaining;
  SubstMap defs;
  for (Form conjunct : f.args()) {
    const auto def = as_binding(conjunct, definable);
    // A second equation for the same variable stays a conjunct. From `x = 1 & x = 2` comes the
    // definition `x := 1`, and substitution later leaves `1 = 2`, so the contradiction is kept.
    if (def && !is_circular(*def) && !lookup_binding(defs, def->name)) {
      defs.push_back(*def);
    } else {
      remaining.push_back(conjunct);
    }
  }
  return {remaining, Util::reversed(defs)};
}

std::pair<Form, SubstMap> extract_definitions(const Idents& vars, Form f) {
  const auto [remaining, defs] = extract_definitions1(vars, f);
  const Idents defined = Util::map(defs, [](const Binding& def) { return def.name; });
  SubstMap accepted;
  Forms rejected;
  for (const Binding& def : Util::reversed(defs)) {
    // For `x = y + 1 & y = 3` with both variables in `vars`, `y := 3` is accepted and `x` is put
    // back, because its value mentions `y`. No accepted value mentions a defined variable, so one
    // substitution is enough.
    if (contains_any_var(def.value, defined)) {
      rejected.push_back(mk_def(def.name, def.value));
    } else {
      accepted.push_back(def);
    }
  }
  return {subst(accepted, smk_and(Util::concat(rejected, remaining))), accepted};
}

Form smk_fixand_eq(const Idents& vars, Form f) {
  const auto [rest, defs] = extract_definitions(vars, f);
  return smk_and({subst(defs, rest)});
}

Form smk_impl_eq(const Idents& vars, Form premise, Form conclusion) {
  const auto [rest, defs] = extract_definitions(vars, premise);
  // The accepted definitions are gone from the premise, so the conclusion must take their values
  // here or lose them.
  return smk_impl(rest, subst(defs, conclusion));
}

Form smk_impl_eq2(const Idents& premise_vars, const Idents& conclusion_vars, Form premise,
                  Form conclusion) {
  return smk_impl_eq(premise_vars, premise, smk_fixand_eq(conclusion_vars, conclusion));
}

Form smk_impl_def_eq(const std::function<bool(Ident)>& is_def, Form premise, Form conclusion) {
  Debug::debug_lmsg(debug_id, 4, [&] {
    return "\nsmk_impl_def_eq fdefs = " + MlPrintForm::wr_form(premise) + "\n";
  });
  // `True` is no equation and would otherwise draw the warning below.
  if (premise == mk_true()) return conclusion;

  // Reversed, so that taking from the back yields the conjuncts from left to right.
  Forms pending = premise.op() == And ? Util::reversed(premise.args()) : Forms{premise};
  while (!pending.empty()) {
    const Form conjunct = pending.back();
    pending.pop_back();
    Ident x;
    Form value;
    const auto mentions_x = [&](Form f) { return contains_var(f, x); };
    if (!match(conjunct, op(Eq, either(var(&x), typed(var(&x))), &value))) {
      Util::voice().warn_unplaced(
          "formUtil.smk_impl_def_eq: Found a non-equality {}\nrepresented as:{}",
          Util::Quote(PrintForm::wr_form(conjunct)), Util::Quote(MlPrintForm::wr_form(conjunct)));
      conclusion = smk_impl(conjunct, conclusion);
    } else if (!is_def(x)) {
      conclusion = smk_impl(conjunct, conclusion);
    } else if (mentions_x(conclusion) || std::ranges::any_of(pending, mentions_x)) {
      conclusion = subst({{x, value}}, conclusion);
      // The conjuncts still waiting need the value too: with `x = 1 & y = x + 1` and conclusion
      // `p(y)`, the second becomes `y = 1 + 1`, and the result is `p(1 + 1)`. Conjuncts assumed
      // earlier are already part of the conclusion.
      pending = subst_all({{x, value}}, pending);
    } else {
      Debug::debug_lmsg(debug_id, 4, [&] {
        return "Dropped definition of variable " + x.str() +
               " because it does not appear anywhere.";
      });
    }
  }
  return conclusion;
}

Form apply_defs(SubstMap defs, Form f) {
  Debug::debug_msg(debug_id, [&] {
    std::string text = "Before apply_defs: " + PrintForm::wr_form(f) + "\n DEFS:";
    for (const Binding& def : defs) text += def.name.str() + " ";
    return text + "\n";
  });
  f = unfold_in_order(std::move(defs), f);
  Debug::debug_msg(debug_id, [&] { return "After apply_defs: " + PrintForm::wr_form(f) + "\n"; });
  return f;
}

}  // namespace vanto::FormUtil
