/*
 * Shortens a sequent by using up assumptions that define a variable: `x = t` is dropped and `t`
 * replaces `x` everywhere else. A substitution can turn another assumption into a definition, so
 * passes repeat as long as one has substituted something. Eliminated variables also leave the type
 * environment, and the caller gets nothing back if no assumption could be used.
 */
#include "bapa/defined_variables.h"

#include "bapa/simplifier.h"
#include "form/builders.h"
#include "form/decorations.h"
#include "form/match.h"
#include "form/simplifying_builders.h"
#include "util/lists.h"

namespace vanto::CardSetComp {

using namespace FormUtil;

namespace {

/// Goes over the assumptions until a pass substitutes nothing. Each pass reverses them.
class Elimination {
 public:
  explicit Elimination(const TypedSequent& typed)
      : done_(Util::reversed(typed.sequent.assumptions)),
        goal_(typed.sequent.goal),
        env_(typed.env) {}

  std::optional<TypedSequent> run() {
    bool changed = false;
    do {
      again_ = false;
      pending_ = std::exchange(done_, {});
      while (!pending_.empty()) {
        const Form assumption = pending_.back();
        pending_.pop_back();
        // Normalization serves only to recognize a definition; an assumption that is kept stays in
        // its original form.
        if (use(normalize(2, assumption))) {
          changed = true;
        } else {
          done_.push_back(assumption);
        }
      }
    } while (again_);
    if (!changed) return std::nullopt;
    return TypedSequent{{Util::reversed(done_), goal_}, env_};
  }

 private:
  /// True if the assumption is no longer needed.
  bool use(Form f) {
    Ident x, y;
    Form t;
    // A bare variable as an assumption says that it is true, a negated one that it is false.
    if (match(f, var(&x))) return define(x, mk_true());
    if (match(f, op(Not, var(&x)))) return define(x, mk_false());
    if (match(f, op_commuted(Eq, mk_true(), &t))) return assume(t);
    if (match(f, op_commuted(Eq, mk_false(), &t))) return assume(smk_not(t));
    if (f.op() != Eq && f.op() != Iff && f.op() != Seteq) return false;
    if (match_each(f.args(), var(&x), var(&y))) return identify(x, y);
    return match(f, op_commuted(f.op(), var(&x), &t)) && define(x, t);
  }

  // The bare formula is taken up next, in the same pass, and may itself be a definition.
  bool assume(Form f) {
    pending_.push_back(f);
    return again_ = true;
  }

  bool define(Ident x, Form value) {
    // `x = x + 1` defines nothing: substitution would leave `x` in place, so the assumption is
    // kept.
    if (contains_var(value, x)) return false;
    // The definition is already off the stack, so `x` has to be replaced in both stacks and in the
    // goal. One left behind would have lost both its definition and its type.
    pending_ = subst_formlist_simplifying_for_bapa(x, value, pending_);
    done_ = subst_formlist_simplifying_for_bapa(x, value, done_);
    goal_ = subst_form_simplifying_for_bapa(x, value, goal_);
    env_.erase(x);
    return again_ = true;
  }

  // If both variables occur elsewhere, `y` replaces `x`. Otherwise the equation restricts nothing
  // else and is dropped, along with the type of each variable that occurs nowhere else. No formula
  // changes in that case, so no further pass is requested.
  bool identify(Ident x, Ident y) {
    if (x != y && var_in_others(x) && var_in_others(y)) return define(x, mk_var(y));
    for (Ident name : {x, y})
      if (!var_in_others(name)) env_.erase(name);
    return true;
  }

  bool var_in_others(Ident x) const {
    using LargeFormUtils::isfree_var_in_formlist;
    return contains_var(goal_, x) || isfree_var_in_formlist(x, pending_) ||
           isfree_var_in_formlist(x, done_);
  }

  // Both are stacks, with the first assumption at the back.
  Forms pending_, done_;
  Form goal_;
  LargeFormUtils::mapVarType env_;
  bool again_ = false;
};

}  // namespace

std::optional<TypedSequent> elim_fv_in_seq_for_bapa(const TypedSequent& typed) {
  return Elimination(typed).run();
}

}  // namespace vanto::CardSetComp
