#include "ast/invariant_checks.h"

#include <algorithm>

#include "ast/background.h"
#include "ast/lookup.h"
#include "form/builders.h"
#include "form/decorations.h"
#include "form/match.h"
#include "form/negation_normal_form.h"
#include "form/parse_form.h"
#include "form/simplifying_builders.h"
#include "form/substitution.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/settings.h"
#include "util/strings.h"

namespace vanto::Vcgen {

using namespace Ast;
using namespace FormUtil;

namespace {

/// The negation of `f`, in negation normal form: each of its conjuncts becomes a goal of its own,
/// which the built-in checker may find among the facts.
Form negation(Form f) { return negation_normal_form(mk_not(f)); }

/// The questions about null that decide whether an invariant is false of it.
class NullQuestions {
 public:
  NullQuestions(const Program& program, const Prove& prove) : prove_(prove) {
    facts_.push_back(mk_elem(mk_null(), alloc_set_var()));
    for (Ident c : AstUtil::get_class_names(program))
      facts_.push_back(mk_elem(mk_null(), mk_var(c)));
    Util::append(facts_, Background::get_null_derefs(program));
  }

  /// Do the facts about null refute `f`? What they say of a name that `f` does not mention does
  /// not bear on it, and is left out of the question.
  bool refuted_by_facts(Form f) const {
    const NameSet& names = f.free_names();
    const Forms relevant = Util::filter(facts_, [&](Form fact) {
      return std::ranges::all_of(fact.free_names(), [&](Ident x) { return names.contains(x); });
    });
    return prove_(smk_impl(smk_and(relevant), negation(f)));
  }

  /// Is `f` false by itself?
  bool false_by_itself(Form f) const { return prove_(negation(f)); }

 private:
  Forms facts_;
  const Prove& prove_;
};

/// What `invariant`, a formula over all objects `this` of its class, says of null; nothing for
/// one that is not about `this`.
std::optional<Form> of_null(Form invariant) {
  if (!invariant.is_binder(Forall)) return std::nullopt;
  TypedIdents others = invariant.vars();
  if (std::erase_if(others, [](const TypedIdent& x) { return x.name == this_name; }) == 0) {
    return std::nullopt;
  }
  return smk_foralls(others, subst({{this_name, mk_null()}}, invariant.body()));
}

/// What the user wrote of `this`, without the guard that it is an allocated object of the class.
std::optional<Form> said_of_this(Form invariant) {
  TypedIdents vars;
  Form guard, written;
  if (!match(invariant, binder(Forall, &vars, op(Impl, &guard, &written))) || vars.size() != 1 ||
      vars[0].name != this_name) {
    return std::nullopt;
  }
  return written;
}

/// The warning about an invariant that the facts about null refute, or nothing. An invariant that
/// is not about `this` is then false in every state; one that is false by itself, such as False,
/// is left to the check of the initial state, which tells of it. The advice to guard `this` is
/// given only where it mends the invariant: where the facts refute what it says of any object, it
/// does not.
std::optional<Util::Words> refuted(const NullQuestions& questions, Ident module,
                                   const Invariant& invariant) {
  const Form f = remove_comments(invariant.formula);
  const std::optional<Form> at_null = of_null(f);
  if (!questions.refuted_by_facts(at_null.value_or(f))) return std::nullopt;
  if (!at_null && questions.false_by_itself(f)) return std::nullopt;
  const Util::Words name = invariant.name.empty()
                               ? Util::Words("An invariant")
                               : Util::Words("The invariant {}", Util::Quote(invariant.name));
  const std::optional<Form> written = said_of_this(f);
  if (!at_null || (written && questions.refuted_by_facts(*written))) {
    return Util::Words("{} of {} is false of null, so every method of {} would assume False.", name,
                       module, module);
  }
  const std::string_view text = invariant.place.text;
  const std::string guarded =
      text.empty() ? "this ~= null --> ..." : fmt::format("this ~= null --> ({})", text);
  return Util::Words(
      "{} of {} is false of null, over which it ranges too, so every method of {} would assume "
      "False. Write it as \"{}\".",
      name, module, module, Util::Quote(guarded));
}

/// An invariant that the facts refute, and what stands for it once it is left out. A public
/// invariant is held both by its class and by the class's public view, which leave out the same
/// one.
struct LeftOut {
  std::string where;
  Form formula;
  Form placeholder;
};

/// Warns of each of the `invariants` that the facts refute, and leaves it out of the program:
/// -resilient goes on past the warning, and a method that assumed it would assume False.
void check(const NullQuestions& questions, Ident module, Invariants& invariants,
           std::vector<LeftOut>& left_out) {
  for (Invariant& invariant : invariants) {
    const std::string where =
        Util::placed(invariant.place, "{}", Util::Quote(invariant.name)).str();
    auto known = std::ranges::find_if(left_out, [&](const LeftOut& out) {
      return out.where == where && out.formula == invariant.formula;
    });
    if (known == left_out.end()) {
      const std::optional<Util::Words> warning = refuted(questions, module, invariant);
      if (!warning) continue;
      Util::voice().warn(invariant.place, *warning);
      left_out.push_back({where, invariant.formula, ParseForm::placeholder()});
      known = std::prev(left_out.end());
    }
    invariant.formula = known->placeholder;
  }
}

}  // namespace

void check_invariants(Program& program, const Prove& prove) {
  // Without the background nothing is known of null.
  if (!CmdLine::background) return;
  const NullQuestions questions(program, prove);
  std::vector<LeftOut> left_out;
  // A class holds its public invariants too, and is told of first.
  for (ImplModule& module : program.impls) {
    check(questions, module.name, module.invariants, left_out);
  }
  for (SpecModule& module : program.specs) {
    check(questions, module.name, module.free_invariants, left_out);
    check(questions, module.name, module.invariants, left_out);
  }
}

}  // namespace vanto::Vcgen
