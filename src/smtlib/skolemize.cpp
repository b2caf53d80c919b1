/*
 * Removes existential quantifiers from a negated goal and from assumptions, and simplifies whole
 * sequents in a separate step. A formula first takes negation normal form, which settles which
 * quantifiers are existential; then its binders are split and renamed apart; only then are
 * witnesses substituted, so that no name shadows another. Skolem symbols are appended to the
 * caller's declarations, and nothing already there is touched.
 */
#include "smtlib/skolemize.h"

#include <cctype>

#include "form/builders.h"
#include "form/connectives.h"
#include "form/match.h"
#include "form/negation_normal_form.h"
#include "form/print_form.h"
#include "form/special_predicates.h"
#include "form/substitution.h"
#include "form/type_builders.h"
#include "form/walk.h"
#include "util/errors.h"
#include "util/fresh_names.h"
#include "util/lists.h"
#include "util/messages.h"

namespace vanto::SmtTranslate {

using namespace FormUtil;

namespace {

/// `?x` gives `Skx_1`.
Ident skolem_name(Ident variable) {
  // The first character is dropped whatever it is: `?Node` gives the stem `node`. An empty or
  // one-character name leaves just `Sk`, and the fresh suffix keeps such names apart.
  std::string stem = variable.empty() ? "" : variable.str().substr(1);
  if (!stem.empty()) stem[0] = char(std::tolower(static_cast<unsigned char>(stem[0])));
  return Util::fresh_name("Sk" + stem);
}

/// A Skolem function can always be read as a choice of witness, which makes the instance
/// equivalent to the existential formula. So this is sound also inside an atom.
class Skolemizer {
 public:
  explicit Skolemizer(TypeEnv& declarations) : declarations_(declarations) {}

  Form operator()(Form f) {
    // Lambda and comprehension variables never enter `scope_`, so a witness made below them could
    // not depend on them. Such terms stay whole.
    if (!f.contains(Exists) || f.is_binder(Lambda) || f.is_binder(Comprehension)) return f;
    if (f.is_binder(Exists)) return (*this)(instantiate(f));
    // The condition of an ite counts both positively and negatively, so its quantifiers are not
    // plainly existential or universal. The whole ite stays as it is, branches included.
    if (Form condition; match(f, op(Ite, &condition, _, _)) && condition.has_binder()) {
      Util::voice().warn_unplaced("ite has a quantified argument, turn on cvcl_rewrite_ite");
      return f;
    }
    const std::size_t outer = scope_.size();
    if (f.is_binder(Forall)) Util::append(scope_, f.vars());
    const Form result = map_children(f, *this);
    scope_.resize(outer);
    return result;
  }

 private:
  /// Takes a whole run of quantifiers, whose variables are distinct, to go through the body once.
  Form instantiate(Form exists) {
    TypedIdents vars;
    Form body = exists;
    for (; body.is_binder(Exists); body = body.body()) Util::append(vars, body.vars());
    Ident head;
    if (Forms args; match(body, app_args(var(&head), &args)) && is_trigger(head) && !args.empty())
      body = args[0];

    SubstMap witnesses;
    for (const auto& [x, type] : vars) {
      const Form skolem = mk_var(skolem_name(x));
      const bool constant = scope_.empty();
      // With no universal around, the witness is a constant. Below `ALL a b` it is a function
      // applied to `a` and `b`; its argument types come from the same `scope_`, so both orders
      // agree.
      declarations_.push_back(
          {skolem.name(), constant ? type : mk_fun_type(types_of(scope_), type)});
      witnesses.push_back({x, constant ? skolem : Form::app(skolem, mk_vars(scope_))});
    }
    return subst(witnesses, body);
  }

  TypeEnv& declarations_;
  /// The universal variables around the current place, outermost first.
  TypedIdents scope_;
};

Form simplify_form(Form f) {
  if (f.op() != And && f.op() != Or) return map_children(f, simplify_form);
  // For Or, true absorbs and false is neutral; for And it is the reverse. So `p | true` becomes
  // true, and an Or with only false operands becomes false.
  const Form absorbing = mk_bool(f.op() == Or), neutral = mk_bool(f.op() == And);
  if (Util::contains(f.args(), absorbing)) return absorbing;
  const Forms rest = Util::filter(f.args(), [&](Form operand) { return operand != neutral; });
  return rest.empty() ? neutral : Form::app(f.head(), rest);
}

}  // namespace

Form unique_variables(Form f, std::unordered_set<Ident>& used) {
  if (f.is_typed()) throw Failure("unique_variables: Can't handle " + PrintForm::wr_form(f));
  if (!f.has_binder() && !f.has_annotation()) return f;
  if (!f.is_binder() || f.vars().empty())
    return map_children(f, [&](Form g) { return unique_variables(g, used); });

  TypedIdent first = f.vars()[0];
  const TypedIdents rest(f.vars().begin() + 1, f.vars().end());
  Form inner = rest.empty() ? f.body() : Form::binder(f.binder_kind(), rest, f.body());
  // The other variables are already bound inside `inner`. In `ALL x x. p` the renaming of the
  // first `x` therefore leaves `p` to the second, which the next call handles.
  if (!used.insert(first.name).second) {
    const Ident old_name = std::exchange(first.name, Util::fresh_name(first.name));
    inner = subst({{old_name, mk_var(first.name)}}, inner);
  }
  return Form::binder(f.binder_kind(), {first}, unique_variables(inner, used));
}

Form skolemize(Form f, TypeEnv& declarations) { return Skolemizer(declarations)(f); }

Form process_goal(Form goal, TypeEnv& declarations) {
  std::unordered_set<Ident> used;
  // The goal `ALL x. p` becomes `EX x. ~p`, and then `~p` about a Skolem constant.
  return skolemize(unique_variables(negation_normal_form(mk_not(goal)), used), declarations);
}

Forms skolemize_assumptions(const Forms& assumptions, TypeEnv& declarations) {
  return Util::reversed(map_forms(assumptions, [&](Form assumption) {
    // Of the declared names, a binder can only hide those that occur here.
    std::unordered_set<Ident> used(assumption.free_names().begin(), assumption.free_names().end());
    return skolemize(unique_variables(negation_normal_form(assumption), used), declarations);
  }));
}

Sequent simplify(const Sequent& s) {
  Sequent simple{{}, simplify_form(flatten(s.goal))};
  // Flattening comes first, so that a constant deep in a nested conjunction becomes an operand of
  // the outer one: `p & (q & false)` collapses to false.
  for (Form assumption : s.assumptions)
    Util::append(simple.assumptions, get_conjuncts(simplify_form(flatten(assumption))));
  return simple;
}

}  // namespace vanto::SmtTranslate
