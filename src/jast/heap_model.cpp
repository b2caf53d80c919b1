/*
 * Turns Java-level expressions and heap updates into formulas and commands. A right-hand side
 * becomes a value paired with a condition and a label; `c_assign` emits the condition as an
 * assertion ahead of the assignment, so that it speaks of the state before the update. Field,
 * array and owner writes each assign a whole global function, changed at one place. The assignment
 * functions add checks on hidden objects only under `CmdLine::hidden_policy`, and always before
 * the write that could expose the object.
 */
#include "jast/heap_model.h"

#include "ast/command_builders.h"
#include "ast/lookup.h"
#include "form/builders.h"
#include "form/type_builders.h"
#include "jast/jast_util.h"
#include "jast/member_translation.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/overloaded.h"
#include "util/settings.h"

namespace vanto {

using namespace AstUtil;
using namespace FormUtil;
using Ast::Command;
using Ast::Commands;

namespace {

constexpr char not_hidden_label[] = "obj should not be hidden";

Form is_hidden(Form object) { return mk_elem(object, mk_var(Ast::hidden_name)); }

}  // namespace

Command JastUtil::mk_assert_not_hidden(Form object) {
  return mk_assert(mk_not(is_hidden(object)), not_hidden_label);
}

Command JastUtil::mk_assume_not_hidden(Form object) {
  return mk_assume(mk_not(is_hidden(object)), not_hidden_label);
}

Command JastUtil::mk_assert_hidden(Form object) {
  return mk_assert(is_hidden(object), "obj should be hidden");
}

namespace Jast2ast {

namespace {

Form non_null(Form object) { return mk_neq(object, mk_null()); }

// Both ends matter: with a length of 3, index 2 passes, index 3 fails the strict upper comparison,
// and index -1 fails the lower one.
Form in_bounds(Form array, Form index) {
  return mk_and({mk_lteq(mk_int(0), index), mk_lt(index, mk_arrayLength(array))});
}

// Quantifies over every object instead of naming an array, because a size held in a temporary no
// longer shows which array's length it came from.
Form lengths_are_natural() {
  const Form array = mk_var("sizedArr");
  return mk_forall(array.name(), mk_object_type(), mk_lteq(mk_int(0), mk_arrayLength(array)));
}

// Belonging to the class's set is not enough by itself; the second conjunct ties the object to the
// current value of the allocation set.
Form allocated_in(Ident class_name, Form object) {
  return mk_and({mk_elem(object, mk_var(class_name)), mk_elem(object, Ast::alloc_set_var())});
}

/// A hidden object may be stored only in another.
Form stays_hidden(Form value, Form container) {
  // A value that is not hidden satisfies this for any container. Only a hidden value going into a
  // container that is not hidden makes it false.
  return mk_impl(is_hidden(value), is_hidden(container));
}

// Zero, negative numbers and anything that is not an integer constant give false. The constant
// test must come first, since it guards the call of `int_value`.
bool is_positive_literal(Form f) { return f.is_const(IntConst) && f.int_value() > 0; }

// Hidden sets contain objects, so a type for which `c_opt_class_typ` finds no class needs no check
// even when the policy is on.
bool hiding_applies(const Jast::Typ& type) {
  return CmdLine::hidden_policy && c_opt_class_typ(type);
}

Ident field_name(const Jast::FieldRef& field) { return c_name(field.class_name, field.var.name); }

Form c_prefix(const std::string& op, Form a) {
  if (op == "-") return mk_uminus(a);
  if (op == "!" || op == "not") return mk_not(a);
  Util::voice().fail("jast2ast: Don't know how to handle prefix op {}", Util::Quote(op));
}

// The operands are simple values that were computed earlier, so `&&` and `||` can be plain
// connectives; there is no evaluation left to short-circuit.
CheckedValue c_infix(Form a, const std::string& op, Form b) {
  // Operators that need no condition on their operands. The word spellings map to the same
  // constants as the symbols.
  static constexpr std::pair<std::string_view, ConstValue> total_operators[] = {
      {"==", Eq},   {"<", Lt},   {">", Gt},   {"<=", LtEq}, {">=", GtEq}, {"+", Plus},
      {"-", Minus}, {"*", Mult}, {"&&", And}, {"and", And}, {"||", Or},   {"or", Or}};
  for (const auto& [spelling, constant] : total_operators)
    if (op == spelling) return {Form::app(constant, {a, b})};
  if (op == "!=") return {mk_neq(a, b)};

  const Form non_zero = mk_neq(b, mk_int(0));
  if (op == "/") return {mk_div(a, b), non_zero, "division by zero"};
  // A positive literal divisor cannot be zero, so `x % 4` gets the condition true, which
  // `c_assign` drops, while `x % n` keeps `n != 0`.
  if (op == "%")
    return {mk_mod(a, b), is_positive_literal(b) ? mk_true() : non_zero, "division by zero"};
  Util::voice().fail("Don't know how to type infix operator {}", Util::Quote(op));
}

struct ExprTranslator {
  CheckedValue operator()(const Jast::SimpleValue& value) const { return {c_simpval(value)}; }

  // The Java conversion has refused a cast to a type without a class, and a test for one.
  CheckedValue operator()(const Jast::CastExpr& cast) const {
    const Form v = c_simpval(cast.operand);
    const std::optional<Ident> target = c_opt_class_typ(cast.type);
    if (!target) return {v};
    // A cast does not change the value: casting `v` to class `C` yields `v` itself, with
    // membership in the set `C` as the condition.
    return {v, mk_elem(v, mk_var(*target)), "TypecastInto" + target->str()};
  }

  CheckedValue operator()(const Jast::InstanceOfExpr& test) const {
    const Form v = c_simpval(test.operand);
    const std::optional<Ident> target = c_opt_class_typ(test.type);
    if (!target) return {mk_false()};
    // Java's `instanceof` is false for null, hence the explicit first conjunct. The test cannot
    // throw, so it carries no condition.
    return {mk_and({non_null(v), mk_elem(v, mk_var(*target))})};
  }

  CheckedValue operator()(const Jast::FieldLoad& load) const {
    const Form object = c_simpval(load.object);
    const Form value = mk_fieldRead(mk_var(field_name(load.field)), object);
    // The receiver needs no null check: `this_assumption` already states that it is non-null, and
    // `this` cannot be assigned.
    if (Jast::is_this_val(load.object)) return {value};
    return {value, non_null(object),
            fmt::format("NullCheckField{}_{}", load.field.class_name, load.field.var.name)};
  }

  CheckedValue operator()(const Jast::ArrayLoad& load) const {
    const Form array = c_simpval(load.array), index = c_simpval(load.index);
    return {mk_arrayRead1(array, index), in_bounds(array, index), "ReadArrayBoundsCheck"};
  }

  CheckedValue operator()(const Jast::PostfixExpr& e) const {
    Util::voice().fail("jast2ast: Don't know how to handle postfix op {}", Util::Quote(e.op));
  }

  CheckedValue operator()(const Jast::PrefixExpr& e) const {
    return {c_prefix(e.op, c_simpval(e.operand))};
  }

  CheckedValue operator()(const Jast::InfixExpr& e) const {
    return c_infix(c_simpval(e.left), e.op, c_simpval(e.right));
  }
};

/// Can other classes read what is assigned to `target`?
bool is_public_static(const Jast::ClassDecl& cls, const Jast::Lval& target) {
  // A static of another class counts as readable without a lookup. For one of this class the
  // public list decides, and a local, which has no static class, gives false.
  return target.static_class && (target.static_class != cls.name ||
                                 JastUtil::find_var(cls.public_statics, target.var.name));
}

Command set_owner(Form object, Form token) {
  return mk_field_update(Ast::owner_field_name, object, token);
}

}  // namespace

// Qualifying statics keeps a local `x` distinct from a static `x`, as both end up as plain
// variable names in formulas.
Ident c_lval(const Jast::Lval& lval) {
  return lval.static_class ? c_name(*lval.static_class, lval.var.name) : lval.var.name;
}

Form c_simpval(const Jast::SimpleValue& value) {
  return std::visit(Overloaded{
                        [](const Jast::Literal& literal) { return c_literal(literal); },
                        [](const Jast::Lval& lval) { return mk_var(c_lval(lval)); },
                        [](const Jast::VarValue& formal) { return mk_var(formal.var.name); },
                    },
                    value);
}

CheckedValue c_expr(const Jast::Expr& expr) { return std::visit(ExprTranslator{}, expr); }

Commands c_assign(const Jast::ClassDecl& cls, const Jast::Assign& assign) {
  const auto [value, condition, label] = c_expr(assign.value);
  Commands commands;
  // Locals and this class's private statics may hold hidden objects, so only a target that other
  // classes can read needs the assertion.
  if (hiding_applies(assign.target.var.type) && is_public_static(cls, assign.target))
    commands.push_back(JastUtil::mk_assert_not_hidden(value));
  if (condition != mk_true()) commands.push_back(mk_assert(condition, label));
  commands.push_back(mk_assign(c_lval(assign.target), value));
  return commands;
}

Commands c_field_assign(const Jast::ClassDecl& cls, const Jast::FieldAssign& assign) {
  const Form object = c_simpval(assign.object), value = c_simpval(assign.value);
  const Jast::VarDecl& field = assign.field.var;
  const bool of_this = Jast::is_this_val(assign.object);
  Commands commands;
  // Through `this`, only public fields are checked. Through any other object the check applies to
  // private fields too.
  if (hiding_applies(field.type) &&
      (!of_this || JastUtil::find_var(cls.public_fields, field.name))) {
    commands.push_back(
        mk_assert(stays_hidden(value, object), "objectHiddenInNonPrivateFieldAssignment"));
  }
  // This assertion has to precede the update, which would otherwise write the field function at
  // null.
  if (!of_this) commands.push_back(mk_assert(non_null(object), "ObjNullCheck"));
  commands.push_back(mk_field_update(field_name(assign.field), object, value));
  return commands;
}

Commands c_array_assign(const Jast::ArrayAssign& assign) {
  const Form array = c_simpval(assign.array), index = c_simpval(assign.index);
  const Form value = c_simpval(assign.value);
  Commands commands{mk_assert(non_null(array), "ArrayNullCheck")};
  if (CmdLine::hidden_policy)
    commands.push_back(mk_assert(stays_hidden(value, array), "objectHiddenInArray[i]Assignment"));
  commands.push_back(mk_assert(in_bounds(array, index), "WriteArrayBoundsCheck"));
  // One global holds the contents of all arrays, so the write names both array and index and
  // leaves every other array's elements as they were.
  commands.push_back(mk_assign(array_state_name, mk_arrayWrite1(array, index, value)));
  return commands;
}

Commands c_new_array(const Jast::NewArrayStmt& creation) {
  const Forms sizes = Util::map(creation.sizes, c_simpval);
  Commands commands;
  // For sizes `3` and `n`, the literal 3 adds nothing, while `n` adds the assumption on lengths
  // and then the assertion `0 <= n`. A literal 0 is not skipped, but its assertion `0 <= 0` holds
  // trivially.
  for (Form size : sizes) {
    if (is_positive_literal(size)) continue;
    // A size is often computed from the length of another array.
    commands.push_back(mk_assume(lengths_are_natural(), "ArrayLengthNonNegative"));
    // The assumption must stand before this assertion to be of use in proving it.
    commands.push_back(mk_assert(mk_lteq(mk_int(0), size), "NegativeArraySizeCheck"));
  }
  commands.push_back(
      mkbasic(Ast::ArrayAlloc{{c_lval(creation.target)}, creation.element_class, sizes}));
  return commands;
}

// The old function appears on the right-hand side, so all objects other than `object` keep their
// field value.
Command mk_field_update(Ident field, Form object, Form value) {
  return mk_assign(field, mk_fieldWrite(mk_var(field), object, value));
}

Commands this_assumption(Ident class_name) {
  return {mk_assume_about(this_ident, non_null(this_form()), "thisNotNull"),
          mk_assume_about(this_ident, allocated_in(class_name, this_form()), "thisType")};
}

Commands local_assumption(Ident x, const Jast::Typ& type) {
  const std::optional<Ident> class_name = c_opt_class_typ(type);
  // Types without a class, such as `int`, say nothing about allocation, so the list stays empty.
  if (!class_name) return {};
  return {mk_assume_about(x, allocated_in(*class_name, mk_var(x)), x.str() + "_type")};
}

Commands non_hidden_assumption(Ident x, const Jast::Typ& type) {
  if (!hiding_applies(type)) return {};
  return {JastUtil::mk_assume_not_hidden(mk_var(x))};
}

// Literals are ruled out first, so the type lookup runs only for variables, parameters and `this`.
Commands non_hidden_assertion(const Jast::SimpleValue& value) {
  if (std::holds_alternative<Jast::Literal>(value) ||
      !hiding_applies(JastUtil::get_simpval_typ(value)))
    return {};
  return {JastUtil::mk_assert_not_hidden(c_simpval(value))};
}

// The assertion reads the owner before the write changes it. In the other order it would compare
// the new class token with the no-owner token.
Commands expand_incorporate_op(Ident class_name, Form object) {
  return {mk_assert(mk_eq(mk_owner_of(object), no_owner_token()),
                    "IncorporatedObjectCannotHaveOwner" + class_name.str()),
          expand_incorporate_no_check_op(class_name, object)};
}

// Sets the owner whatever it was before; a caller that needs the object to be unowned must
// establish that itself.
Command expand_incorporate_no_check_op(Ident class_name, Form object) {
  return set_owner(object, mk_class_token(class_name));
}

// The mirror image of incorporating: the owner must be this class's token beforehand and is the
// no-owner token afterwards.
Commands expand_release_op(Ident class_name, Form object) {
  return {mk_assert(mk_eq(mk_owner_of(object), mk_class_token(class_name)),
                    "mustOwnReleasedObjectIn" + class_name.str()),
          set_owner(object, no_owner_token())};
}

}  // namespace Jast2ast
}  // namespace vanto
