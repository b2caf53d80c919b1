/*
 * Checks the shape of a formula before handing out a part of it, and throws when the shape does
 * not fit. The field accessors share one check and return printed text, while the variable
 * accessors read the normalized formula. The type queries look at the topmost annotation, and the
 * boolean test alone falls back on the operator when there is none.
 */
#include "form/accessors.h"

#include "form/decorations.h"
#include "form/match.h"
#include "form/print_form.h"
#include "form/type_builders.h"
#include "util/errors.h"

namespace vanto::FormUtil {
namespace {

// Gives the field, the receiver and, for a write, the new value, in that order. `caller` becomes
// the text of the exception, so the error names the public function that was used.
const Forms& field_access_operands(Form f, const char* caller) {
  f = skip_types(f);
  if (!match(f, either(op(FieldRead, _, _), op(FieldWrite, _, _, _))))
    throw InvalidArgument(caller);
  return f.args();
}

}  // namespace

bool is_var(Form f) { return normalize(0, f).is_var(); }

Ident unvar(Form f) {
  if (!is_var(f)) throw InvalidArgument("FormUtil.unvar");
  return normalize(0, f).name();
}

std::string name_of_field(Form f) {
  return PrintForm::wr_form(field_access_operands(f, "FormUtil.name_of_field")[0]);
}

std::string recv_of_field(Form f) {
  return PrintForm::short_string_of_form(field_access_operands(f, "FormUtil.recv_of_field")[1]);
}

std::string arg_of_fieldWrite(Form f) {
  Form value;
  if (!match(skip_types(f), op(FieldWrite, _, _, &value)))
    throw InvalidArgument("FormUtil.arg_of_fieldWrite");
  return PrintForm::short_string_of_form(value);
}

Type get_type(Form f) {
  if (!f.is_typed()) throw Failure("form:get_type: not TypedForm");
  return f.type();
}

Form get_form(Form f) {
  if (!f.is_typed()) throw Failure("form:get_form: not TypedForm");
  return f.inner();
}

bool is_set_form(Form f) { return f.is_typed() && is_set_type(f.type()); }
bool is_int_form(Form f) { return f.is_typed() && is_int_type(f.type()); }
bool is_object_form(Form f) { return f.is_typed() && is_object_type(f.type()); }

bool is_bool_form(Form f) {
  if (f.is_typed()) return is_bool_type(f.type());
  // The number of operands matters as well: `Eq` with two operands is a truth value, with one it
  // is not.
  switch (f.op()) {
    // clang-format off
    case Eq: case MetaEq: case Impl: case MetaImpl: case Iff: case Disjoint:
    case Lt: case Gt: case LtEq: case GtEq: case Cardeq: case Cardleq: case Cardgeq:
    case Subseteq: case Subset: case Seteq: return f.args().size() == 2;
    // clang-format on
    case Not: return f.args().size() == 1;
    case Old: return match_each(f.args(), is_bool_form);
    // The text of a label is skipped, and so is the condition of an `Ite` below; both of its
    // branches must qualify.
    case Comment: return match_each(f.args(), _, is_bool_form);
    case Ite: return match_each(f.args(), _, is_bool_form, is_bool_form);
    default: return f.is_const(BoolConst) || f.is_binder(Forall) || f.is_binder(Exists);
  }
}

}  // namespace vanto::FormUtil
