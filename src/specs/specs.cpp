/*
 * Builds and checks the specification items whose parts must satisfy a condition, and attaches
 * names to the formulas of invariants. Input that breaks a condition ends in a thrown `Failure`,
 * so no ill-formed item is returned.
 */
#include "specs/specs.h"

#include "form/builders.h"
#include "form/match.h"
#include "form/print_form.h"
#include "form/type_builders.h"
#include "util/messages.h"

namespace vanto::Specs {

Invariant mk_invariant(Visibility visibility, Encap encap, bool ensured, std::string name,
                       Written formula) {
  if (encap == Encap::Plus)
    throw Failure("Invariant " + name + " declared with invalid encap+ modifier");
  // The order is that of the fields, base first; swapped flags would still compile. Unspecified
  // visibility becomes not public, like `Private`.
  return {std::move(formula), std::move(name), ensured, visibility == Visibility::Public,
          encap == Encap::Plain};
}

Definition mk_def(Written equation) {
  const Form whole = equation.formula;
  Definition def{std::move(equation)};
  // The match fills `def` in place: `x == y` leaves the name x and the formula y, while the place
  // stays that of the whole equation.
  if (match(whole, op(MetaEq, var(&def.name), &def.formula))) return def;
  throw Failure("Expected a definition of form 'varName == formula'while parsing " +
                PrintForm::wr_form(whole));
}

Induct mk_induct(AnnotForm form, TypedIdent var) {
  if (var.type != FormUtil::mk_int_type()) {
    // Thrown and not told: the parser tells of it once, at the comment's place.
    const Util::Words refused(
        "Induction must be performed over integers. Cannot perform induction over type {}",
        Util::Quote(PrintForm::wr_type(var.type)));
    throw Failure(refused.str());
  }
  return {std::move(form), var};
}

AbstVarDecl avd_of_tv(TypedIdent var) {
  return {.name = var.name, .type = var.type, .ghost = true};
}

Form good_looking_inv(const Invariant& invariant, std::string_view prefix) {
  const std::string heading = prefix.empty() ? "" : std::string(prefix) + ": ";
  // The prefix "C" and the name "inv" give "C: inv".
  return FormUtil::mk_comment(heading + invariant.name, invariant.formula);
}

Invariant add_comment(Invariant invariant) {
  // Replaces the formula alone, so the place survives.
  invariant.formula = good_looking_inv(invariant);
  return invariant;
}

}  // namespace vanto::Specs
