/*
 * Applies the effect of one assignment or one passed argument to the sets of encapsulated
 * variables. analyze_assign strips the formula and gives it to assign, which splits it by its
 * operator and leaves array and field accesses to assign_heap_access. These end in the transfer
 * functions, which lower levels through set_unencap and set_uneplus or throw a Failure. A false
 * answer travels back up to analyze_assign, which then empties the whole result. Nothing here
 * raises a level, and callers that repeat a pass depend on that.
 */
#include "ast/encapsulation/transfer.h"

#include "ast/lookup.h"
#include "form/builders.h"
#include "form/decorations.h"
#include "form/match.h"
#include "form/ml_print_form.h"
#include "form/print_form.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"

namespace vanto::Encapsulation {

using namespace Ast;
using namespace FormUtil;

namespace {

auto array_read(Ident* array, Form* index) {
  return op(ArrayRead, named(array_state_name), var(array), index);
}

/// Is `x := e` the entry of a new object into the allocated or the hidden ones?
bool is_bookkeeping(Ident x, Form e) {
  // For the allocated objects both sides must name the same set, while one hidden set may be built
  // from another. Without this exception, assign would split the union and reach the set literal,
  // where the new object could lose its encapsulation merely for being recorded.
  Ident set;
  return match(e, op(Cup, var(&set), op(FiniteSetConst, var()))) &&
         ((x == alloc_set_name && set == x) || (is_hidden_set(x) && is_hidden_set(set)));
}

}  // namespace

void check_operand(Form e) {
  if (!e.is_var() && !is_const(e))
    Util::voice().amsg("\nWARNING: Encapsulation.check_operand: Unmatched operand [" +
                       MlPrintForm::wr_form(e) + "]\n\n");
}

void Transfer::set_unencap(Ident x) {
  // `this` keeps its level whatever happens to it; the attempt is only printed.
  if (x == this_name)
    return Util::voice().amsg(fmt::format("\nEncapsulation.set_unencap: {}\n\n", x));
  if (Util::contains(declared_.ar_encap, x))
    throw Failure(fmt::format("\nEncapsulated parameter {} may escape.\n\n", x));
  // Leaving both lists together keeps every `encap+` variable an encapsulated one. Erasing a name
  // that is not listed does nothing, so repeated passes do no harm.
  std::erase(result_.ar_encap, x);
  std::erase(result_.ar_eplus, x);
}

void Transfer::set_uneplus(Ident x) {
  if (Util::contains(declared_.ar_eplus, x))
    throw Failure(fmt::format("\nencap+ parameter {} may escape.\n\n", x));
  // Only the promise about the contents is given up; the variable stays in ar_encap.
  std::erase(result_.ar_eplus, x);
}

void Transfer::analyze_assign(Ident x, Form e) {
  debug([&] { return "Analyzing assignment to: " + PrintForm::wr_form(e) + "\n"; });
  const Form bare = remove_comments_and_typedform(e);
  if (assign(x, bare)) return;
  // Only a ghost assignment has a right-hand side of another shape. Taking every variable to be
  // unencapsulated is safe, and a check that this defeats says so in its own message.
  debug([&] {
    return fmt::format("Encapsulation.analyze_assign: Unmatched rhs in [{} = {}]\n", x,
                       MlPrintForm::wr_form(bare));
  });
  result_ = {};
}

void Transfer::analyze_arg(const VarDecl& formal, Form arg) {
  if (arg.is_const()) return;
  if (!arg.is_var()) {
    Util::voice().amsg("analyze_arg: unexpected argument" + PrintForm::wr_form(arg) + "\n");
    result_ = {};
    return;
  }
  const Ident v = arg.name();
  // A formal that is declared encapsulated demands its level of the argument. With any other
  // formal the argument pays: a primitive value loses at most its `encap+`, and an object becomes
  // unencapsulated.
  if (is_decl_encap_vd(formal))
    require(formal.encap, v, encap_status(result_, v), "Parameter " + formal.name.str(),
            "argument ");
  else if (has_primitive_type(formal))
    set_uneplus(v);
  else
    set_unencap(v);
}

bool Transfer::assign(Ident x, Form e) {
  if (is_const(e) || is_bookkeeping(x, e)) return true;
  const ConstValue c = e.op();
  if (e.is_var()) {
    copy_transfer_function(x, e.name());
  } else if (c == Cap || c == Diff || c == Cup || logical_connective(c)) {
    // `x := a Un b` is treated as `x := a` followed by `x := b`. An operand of unknown shape
    // empties the result inside the nested call, so true is still the right answer here.
    for (Form operand : e.args()) analyze_assign(x, operand);
  } else if (encap_neutral_op(c)) {
    for (Form operand : e.args()) check_operand(operand);
  } else if (c == FiniteSetConst) {
    // The elements become contents of `x`, so they stay encapsulated only while `x` is `encap+`.
    // The first element of unknown shape ends the walk with false.
    return std::ranges::all_of(e.args(), [&](Form element) {
      return encap_status(result_, x) == EncapPlus ? set_uneplus_of_form(element)
                                                   : set_unencap_of_form(element);
    });
  } else if (e.is_binder(Comprehension)) {
    set_unencap(x);
    return set_unencap_of_form(e.body());
  } else {
    return assign_heap_access(x, e);
  }
  return true;
}

bool Transfer::assign_heap_access(Ident x, Form e) {
  Ident object, field;
  Form index, stored;
  const auto storable = both(&stored, either(var(), is_const));
  if (match(e, array_read(&object, &index))) {
    check_operand(index);
    array_transfer_function(object, x);
  } else if (x == array_state_name &&
             match(e, op(ArrayWrite, named(array_state_name), var(&object), &index, storable))) {
    check_operand(index);
    if (stored.is_var()) array_transfer_function(object, stored.name());
  } else if (match(e, op(FieldRead, var(&field), var(&object)))) {
    field_transfer_function(object, field, x);
  } else if (match(e, op(FieldWrite, var(&field), var(&object), storable))) {
    // Storing a literal lets no variable flow anywhere, but the object must still be fit to hold
    // the field. For a variable, field_transfer_function makes that check itself.
    if (stored.is_var())
      field_transfer_function(object, field, stored.name());
    else
      check_encap_field_obj(object, field);
  } else {
    return false;
  }
  return true;
}

bool Transfer::set_uneplus_of_form(Form e) {
  if (Form index; match(e, array_read(nullptr, &index)))
    check_operand(index);
  else if (e.is_var())
    set_uneplus(e.name());
  else
    return false;
  return true;
}

bool Transfer::set_unencap_of_form(Form e) {
  Ident array;
  Form index;
  const ConstValue c = e.op();
  if (e.is_var()) {
    set_unencap(e.name());
  } else if (match(e, array_read(&array, &index))) {
    check_operand(index);
    // It is an element that escapes, not the array, so the array gives up only its `encap+`.
    set_uneplus(array);
  } else if (c == Tuple || c == FieldRead || logical_connective(c) || encap_neutral_op(c) ||
             match(e, app_args(named("rtrancl_pt"), nullptr))) {
    return std::ranges::all_of(e.args(), [&](Form arg) { return set_unencap_of_form(arg); });
  } else if (e.is_binder(Lambda) || e.is_binder(Exists)) {
    // Bound variables are not set apart: one that shares its name with a listed variable removes
    // that variable.
    return set_unencap_of_form(e.body());
  } else {
    return e.is_const();
  }
  return true;
}

// Both end up with the lower of their two levels.
void Transfer::copy_transfer_function(Ident x, Ident y) {
  // After a copy both names reach the same object, so neither may promise more than the other. If
  // `x` is Encap and `y` is EncapPlus, `y` drops to Encap; if `x` is NotEncap, `y` becomes
  // unencapsulated as well.
  const Level target = effective_level(x), source = effective_level(y);
  if (target == NotEncap)
    set_unencap(y);
  else if (source == NotEncap)
    set_unencap(x);
  else if (target != source)
    set_uneplus(target == EncapPlus ? x : y);
}

void Transfer::field_transfer_function(Ident object, Ident field, Ident v) {
  const Level declared = decl_encap_of_field(program_, field), actual = effective_level(v);
  debug([&] { return fmt::format("Field {} is {}\n", field, string_of_encap(declared)); });
  debug([&] { return fmt::format("Identifier {} is {}\n", v, string_of_encap(actual)); });
  // The object is checked before the level of `v` is touched, and this applies to reads as well as
  // writes.
  check_encap_field_obj(object, field);
  if (is_encap(declared))
    require(declared, v, actual, "Field " + field.str(), "");
  else if (is_encap(encap_or_prim_field(program_, field)))
    set_uneplus(v);
  else
    set_unencap(v);
}

void Transfer::array_transfer_function(Ident array, Ident v) {
  // Elements of an array that is not `encap+` may be known outside, so `v` cannot stay
  // encapsulated. In an `encap+` array an unencapsulated `v` costs the array its `encap+`, and
  // with an encapsulated `v` neither changes.
  if (encap_status(result_, array) != EncapPlus)
    set_unencap(v);
  else if (not_encap(effective_level(v)))
    set_uneplus(array);
}

void Transfer::check_encap_field_obj(Ident object, Ident field) const {
  const Level declared = decl_encap_of_field(program_, field);
  if (is_encap(declared) && not_encap(encap_status(result_, object)))
    throw Failure(
        fmt::format("Field {} is declared {} but is accessed through unencapsulated object {}.\n",
                    field, string_of_encap(declared), object));
}

void Transfer::require(Level level, Ident v, Level actual, LazyText place, std::string_view role) {
  // A higher level than asked for is accepted: Encap asked and EncapPlus given passes, while
  // EncapPlus asked and Encap given throws.
  if (lt_encap_status(actual, level))
    throw Failure(fmt::format("{} is declared {} but {}{} is {}.\n", place.str(),
                              string_of_encap(level), role, v, string_of_encap(actual)));
  // A place declared plain `encap` promises nothing about contents, so `v` cannot go on promising
  // it. If `v` is a formal declared `encap+`, set_uneplus throws.
  if (level == Encap) set_uneplus(v);
}

}  // namespace vanto::Encapsulation
