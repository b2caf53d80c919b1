#include "ast/invariant_checks.h"

#include <algorithm>

#include "ast/background.h"
#include "ast/lookup.h"
#include "form/builders.h"
#include "form/decorations.h"
#include "form/match.h"
#include "form/simplifying_builders.h"
#include "form/substitution.h"
#include "form/walk.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/settings.h"
#include "util/strings.h"

namespace vanto::Vcgen {

using namespace Ast;
using namespace FormUtil;

namespace {

/// What the background says of null, as the values of the terms that it decides.
struct FactsOfNull {
  FormSet true_atoms;  ///< null is allocated and an object of each class
  FormSet null_terms;  ///< the reference fields of null

  explicit FactsOfNull(const Program& program) {
    true_atoms.insert(mk_elem(mk_null(), alloc_set_var()));
    for (Ident c : AstUtil::get_class_names(program))
      true_atoms.insert(mk_elem(mk_null(), mk_var(c)));
    for (Ident f : Background::get_ref_fields(program))
      null_terms.insert(mk_fieldRead(mk_var(f), mk_null()));
  }

  /// `f` with these facts put in, and with the connectives whose value that fixes replaced by
  /// it. Every step keeps the meaning under the facts, so False comes out only of a formula that
  /// they refute.
  Form decide(Form f) const {
    return transform_bottom_up(f, [&](Form g) {
      Form p, q;
      if (true_atoms.contains(g)) return mk_true();
      if (null_terms.contains(g)) return mk_null();
      if (match(g, op(Eq, &p, &q))) return smk_eq(p, q);
      if (match(g, op(Not, &p))) return smk_not(p);
      if (match(g, op(Impl, &p, &q))) return smk_impl(p, q);
      if (g.op() == And) return smk_and(g.args());
      if (g.op() == Or) return smk_or(g.args());
      return g;
    });
  }
};

/// What `invariant`, a formula over all objects `this` of its class, says of null; nothing for
/// one that is not about `this`.
std::optional<Form> of_null(Form invariant) {
  const Form f = strip_types(remove_comments(invariant));
  if (!f.is_binder(Forall)) return std::nullopt;
  TypedIdents others = f.vars();
  if (std::erase_if(others, [](const TypedIdent& x) { return x.name == this_name; }) == 0) {
    return std::nullopt;
  }
  return smk_foralls(others, subst({{this_name, mk_null()}}, f.body()));
}

/// The advice, with the user's own text where there is one.
std::string guarded(const Invariant& invariant) {
  const std::string_view text = invariant.place.text;
  return text.empty() ? "this ~= null --> ..." : fmt::format("this ~= null --> ({})", text);
}

void check(const FactsOfNull& facts, Ident module, const Invariants& invariants) {
  for (const Invariant& invariant : invariants) {
    const std::optional<Form> at_null = of_null(invariant.formula);
    if (!at_null || facts.decide(*at_null) != mk_false()) continue;
    const std::string name =
        invariant.name.empty() ? "An invariant" : "The invariant " + invariant.name;
    Util::warn_at(invariant.place,
                  fmt::format("{} of {} is false of null, over which it ranges too, so every "
                              "method of {} would assume False. Write it as \"{}\".",
                              name, module, module, Util::quoted(guarded(invariant))));
  }
}

}  // namespace

void check_invariants(const Program& program) {
  // Without the background nothing is known of null.
  if (!CmdLine::background) return;
  const FactsOfNull facts(program);
  // A class holds its public invariants too; an interface has only its public view.
  for (const ImplModule& module : program.impls) check(facts, module.name, module.invariants);
  for (const SpecModule& module : program.specs) {
    if (AstUtil::find_im(module.name, program)) continue;
    check(facts, module.name, Util::concat(module.free_invariants, module.invariants));
  }
}

}  // namespace vanto::Vcgen
