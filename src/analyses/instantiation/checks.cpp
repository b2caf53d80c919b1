/*
 * Guards for the analysis that throw `Failure` with the offending formula or name when an operand
 * has an unexpected shape. Variables are judged by the type the maps hold for them now, formulas
 * after their type annotations are skipped.
 */
#include "analyses/instantiation/checks.h"

#include "form/builders.h"
#include "form/match.h"
#include "form/print_form.h"
#include "util/format.h"
#include "util/lists.h"

namespace vanto::Static {

using PrintForm::wr_form;

namespace {

void check_kind(const char* check, EscType::Kind kind, const Maps& maps, Ident x) {
  if (const EscType t = maps.get_result(x); !t.is(kind))
    throw Failure(fmt::format("{} failed on {} for {}\n", check, string_of_esc_type(t), x));
}

}  // namespace

void check_arrSt(Form f) {
  Ident x;
  // The pattern must match before `x` is read, since it is the match that fills it in.
  if (!match(f, through_types(var(&x))))
    throw Failure("Incorrect form for arrayState " + wr_form(f) + "\n");
  if (not_arrSt(x)) throw Failure(fmt::format("Incorrect ident for arrayState {}\n", x));
}

void check_var_or_const(Form f) {
  f = skip_types(f);
  if (!f.is_var() && !f.is_const()) throw Failure("Not a Var or Const " + wr_form(f) + "\n");
}

void check_prim_id(const Maps& maps, Ident x) {
  check_kind("check_prim_id", EscType::Kind::Primitive, maps, x);
}

void check_set_id(const Maps& maps, Ident x) {
  check_kind("check_set_id", EscType::Kind::Set, maps, x);
}

void check_prim_form(const Maps& maps, Form f) {
  f = skip_types(f);
  // A variable is decided by its entry in the maps, while a constant passes whatever its value.
  if (f.is_var()) return check_prim_id(maps, f.name());
  if (!f.is_const()) throw Failure("Failed integer check: " + wr_form(f) + "\n");
}

bool not_arrSt(Ident x) { return x != FormUtil::array_state_name; }

bool is_prim_op(ConstValue c) {
  // Equality and the logical connectives are not in this list, so they answer false.
  constexpr ConstValue operators[] = {Lt, Gt, LtEq, GtEq, Plus, Minus, Mult, Div, Mod};
  return Util::contains(operators, c);
}

}  // namespace vanto::Static
