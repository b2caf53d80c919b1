#include <algorithm>

#include "form/builders.h"
#include "jast/from_java/body_converter.h"
#include "jast/from_java/inheritance.h"
#include "jast/from_java/signatures.h"
#include "jast/jast_util.h"
#include "jast/jtype.h"
#include "specs/parse_spec.h"
#include "util/format.h"
#include "util/fresh_names.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/overloaded.h"

namespace vanto::Javajast {
namespace {

using namespace Syntax;
using JastUtil::get_simpval_typ;
using Value = Jast::SimpleValue;

/// Whether evaluating the expression may run a method or a constructor.
bool may_call(const Expr& expr) {
  const auto any = [](const auto&... operands) { return (may_call(*operands) || ...); };
  return std::visit(
      Overloaded{
          [](const Literal&) { return false; },
          [](const Name&) { return false; },
          [&](const Dot& e) { return any(e.object); },
          [&](const ArrayAccess& e) { return any(e.array, e.index); },
          [&](const Prefix& e) { return any(e.operand); },
          [&](const Cast& e) { return any(e.operand); },
          [&](const InstanceOf& e) { return any(e.operand); },
          [&](const Infix& e) { return any(e.left, e.right); },
          [&](const Conditional& e) { return any(e.condition, e.then_value, e.else_value); },
          [](const auto&) { return true; },
      },
      expr);
}

bool is_static(const Value& value) {
  const auto* lval = std::get_if<Jast::Lval>(&value);
  return lval && lval->static_class;
}

bool is_string_literal(const Expr& expr) {
  const auto* literal = std::get_if<Literal>(&expr);
  return literal && literal->text.starts_with('"');
}

std::vector<const Expr*> addresses(const std::vector<Expr>& exprs) {
  return Util::map(exprs, [](const Expr& expr) { return &expr; });
}

std::optional<Jast::Lval> unless_void(const Jast::Lval& result) {
  return Jtype::is_void(result.var.type) ? std::nullopt : std::optional(result);
}

Specs::Aassign mk_add_hidden(Ident object) {
  const Form hidden = Form::var(Jast::hidden_name);
  return {hidden, FormUtil::mk_cup(hidden, FormUtil::mk_singleton(Form::var(object)))};
}

}  // namespace

Jast::Lval BodyConverter::temporary(const Jast::Typ& type) {
  const Jast::VarDecl var{Util::fresh_name(temporary_base), type};
  if (!Jtype::is_void(type)) {
    check_type(type);
    locals_.push_back(var);
  }
  return {var};
}

Jast::Lval BodyConverter::string_literal() {
  // The model has no strings, so the literal stands for an object of which nothing is known, not
  // even that it is not null: what is proved of every object holds of the literal too. Its value
  // is a String where Java judges its type.
  Jast::Lval literal = temporary(Jtype::object_type());
  literal.var.type = Syntax::named_type("String");
  return literal;
}

Jast::Lval BodyConverter::computed(const Jast::Typ& type, Jast::Expr value) {
  Jast::Lval result = temporary(type);
  emit(Jast::Assign{result, std::move(value)});
  return result;
}

void BodyConverter::expect(const Value& value, const Typ& wanted, const Util::Words& subject,
                           const Util::Words& demand, Source::Pos pos) const {
  const auto problem = mismatch(program_, value, wanted, subject, demand);
  if (!problem) return;
  warn_in_method_at(pos != Source::no_pos ? pos : at_, *problem);
  throw LeftOut{};
}

void BodyConverter::expect_castable(const Value& value, const Typ& wanted,
                                    const Util::Words& subject) const {
  if (const auto problem = uncastable(program_, value, wanted, subject))
    leave_out_in_method(*problem);
}

void BodyConverter::expect_condition(const Value& condition, const Util::Words& construct) const {
  expect(condition, Jtype::boolean_type(), Util::Words("the condition of {}", construct),
         Util::Words("it must be a boolean"));
}

void BodyConverter::expect_index(const Value& index) const {
  expect(index, Jtype::int_type(), Util::Words("the index"), Util::Words("an index is an int"));
}

void BodyConverter::expect_stored(const Value& value, const Jast::VarDecl& var,
                                  const Util::Words& name) const {
  expect(value, var.type, Util::Words("the value assigned to {}", name),
         Util::Words("{} is {}", name, a_value_of(var.type)));
}

void BodyConverter::expect_arguments(const Jast::MethodDecl& callee, Ident owner,
                                     std::span<const Value> args, const Exprs& written) const {
  const Jast::VarDecls& formals = callee.formals;
  if (args.size() != formals.size())
    leave_out_in_method("{}.{} takes {} arguments, but is given {}", owner, callee.name,
                        formals.size(), args.size());
  for (std::size_t i = 0; i < args.size(); ++i)
    expect(args[i], formals[i].type, Util::Words("argument {} of {}.{}", i + 1, owner, callee.name),
           Util::Words("its parameter {} is {}", formals[i].name, a_value_of(formals[i].type)),
           expr_pos(written[i]));
}

Value BodyConverter::c_exp(const Expr& expr) {
  return std::visit(
      Overloaded{
          [&](const Literal& e) -> Value {
            Jast::Literal literal = parse_literal(e.text);
            // Such as 1L, 1.5, 'a' and 0x10: the types long, float and char are not modelled.
            if (std::holds_alternative<Jast::OtherLit>(literal))
              leave_out("Unknown type of literal {}", Util::Quote(e.text));
            if (std::holds_alternative<Jast::StringLit>(literal)) return string_literal();
            return literal;
          },
          [&](const Name& e) { return c_name(e); },
          [&](const Dot& e) { return load_field(c_exp(*e.object), e.member.text); },
          [&](const Call& e) {
            // A call that stands as a statement is converted by `c_expr_stmt`; here its value is
            // taken.
            Value result = c_call(e);
            if (Jtype::is_void(get_simpval_typ(result)))
              leave_out_in_method("the method called returns void, but a value is taken");
            return result;
          },
          [&](const ArrayAccess& e) { return c_array_load(e); },
          [&](const Prefix& e) { return c_prefix(e); },
          [&](const Postfix&) -> Value { leave_out(increment_refusal); },
          [&](const Cast& e) -> Value {
            const Typ type = as_java_takes(e.type);
            const Value operand = c_exp(*e.operand);
            expect_castable(operand, type, Util::Words("the value cast"));
            if (to_string(type) != to_string(Jtype::object_type().array())) check_tested_type(type);
            return computed(type, Jast::CastExpr{type, operand});
          },
          [&](const InstanceOf& e) -> Value {
            const Typ type = as_java_takes(e.type);
            const Value operand = c_exp(*e.operand);
            if (Jtype::is_int_or_boolean(get_simpval_typ(operand)))
              leave_out_in_method(
                  "the value tested by instanceof is {}, but only an object is tested",
                  described(operand));
            expect_castable(operand, type, Util::Words("the value tested by instanceof"));
            check_tested_type(type);
            return computed(Jtype::boolean_type(), Jast::InstanceOfExpr{operand, type});
          },
          [&](const Infix& e) { return c_infix(e); },
          [&](const Conditional& e) { return c_conditional(e); },
          [&](const NewClass& e) {
            if (e.body) refuse_expression("anonymous classes are not supported; declare a class");
            return c_constructor_call(e);
          },
          [&](const NewArray& e) {
            if (e.init) refuse_expression("array initializers are not supported");
            return c_new_array(e);
          },
          [&](const ClassLit&) -> Value { refuse_expression("class literals are not supported"); },
          [&](const QualifiedNew&) -> Value {
            refuse_expression("creating an object of an inner class is not supported");
          },
          [&](const Assignment&) -> Value {
            leave_out_in_method(
                "Found assignment that is not a standalone statement. Vanto does not like that.");
          },
      },
      expr);
}

Jast::SimpleValues BodyConverter::c_operands(const std::vector<const Expr*>& operands) {
  Jast::SimpleValues values;
  for (auto operand = operands.begin(); operand != operands.end(); ++operand) {
    Value value = c_exp(**operand);
    // A static variable would be read by the operation itself, after later operands have changed
    // it.
    if (is_static(value) &&
        std::any_of(operand + 1, operands.end(), [](const Expr* e) { return may_call(*e); }))
      value = computed(get_simpval_typ(value), value);
    values.push_back(std::move(value));
  }
  return values;
}

Value BodyConverter::c_array_load(const ArrayAccess& expr) {
  const auto values = c_operands({&*expr.array, &*expr.index});
  expect_index(values[1]);
  const Typ type = get_simpval_typ(values[0]);
  if (!type.is_array())
    leave_out_in_method("Expected an array type and not {}", Util::Quote(to_string(type)));
  if (!check_element_type(values[0])) return temporary(type.element());
  return computed(type.element(), Jast::ArrayLoad{values[0], values[1]});
}

bool BodyConverter::check_element_type(const Value& array) const {
  return types_.check_elements(get_simpval_typ(array), here());
}

Value BodyConverter::c_prefix(const Prefix& expr) {
  if (expr.op == "++" || expr.op == "--") leave_out(increment_refusal);
  const Value operand = c_exp(*expr.operand);
  const auto type = Jtype::type_prefix(expr.op, get_simpval_typ(operand));
  if (!type) leave_out("Don't know how to type prefix operator {}", Util::Quote(expr.op));
  const Typ wanted = expr.op == "-" ? Jtype::int_type() : Jtype::boolean_type();
  expect(operand, wanted, Util::Words("the operand of {}", Ident(expr.op)),
         Util::Words("{} takes {}", Ident(expr.op), a_value_of(wanted)));
  return computed(*type, Jast::PrefixExpr{expr.op, operand});
}

Value BodyConverter::c_infix(const Infix& expr) {
  if (expr.op == "&&" || expr.op == "||") return c_short_circuit(expr);
  if (expr.op == "+" && (is_string_literal(*expr.left) || is_string_literal(*expr.right)))
    leave_out("string concatenation is not supported");
  const auto values = c_operands({&*expr.left, &*expr.right});
  const Typ left_type = get_simpval_typ(values[0]), right_type = get_simpval_typ(values[1]);
  const auto type = Jtype::type_infix(left_type, expr.op, right_type);
  if (!type) leave_out("Don't know how to type infix operator {}", Util::Quote(expr.op));
  const Ident op = expr.op;
  if (expr.op == "==" || expr.op == "!=") {
    if (const auto problem = incomparable(program_, op, values[0], values[1]))
      leave_out_in_method(*problem);
  } else if (!type->is("String")) {
    for (const Value& operand : values)
      expect(operand, Jtype::int_type(), Util::Words("an operand of {}", op),
             Util::Words("{} takes an int", op));
  }
  return computed(*type, Jast::InfixExpr{values[0], expr.op, values[1]});
}

Value BodyConverter::c_short_circuit(const Infix& expr) {
  const bool is_or = expr.op == "||";
  const auto expect_boolean = [&](const Value& operand) {
    expect(operand, Jtype::boolean_type(), Util::Words("an operand of {}", Ident(expr.op)),
           Util::Words("{} takes a boolean", Ident(expr.op)));
  };
  const Value left = c_exp(*expr.left);
  expect_boolean(left);
  Jast::Lval result;
  const Box<Jast::Stmt> evaluate = block_of([&] {
    const Value right = c_exp(*expr.right);
    expect_boolean(right);
    result = computed(Jtype::boolean_type(), right);
  });
  const Box<Jast::Stmt> skip = Jast::Stmt(Jast::Assign{result, Value(Jast::BoolLit{is_or})});
  emit(is_or ? Jast::If{left, skip, evaluate} : Jast::If{left, evaluate, skip});
  return result;
}

Value BodyConverter::c_conditional(const Conditional& expr) {
  const Value condition = c_exp(*expr.condition);
  expect_condition(condition, Util::Words("?:"));
  Value then_value, else_value;
  Jast::Stmt then_branch = block_of([&] { then_value = c_exp(*expr.then_value); });
  Jast::Stmt else_branch = block_of([&] { else_value = c_exp(*expr.else_value); });
  // Both are of null's type, which is below every reference type and has no other value.
  if (is_null(then_value) && is_null(else_value)) return then_value;
  const auto type = conditional_type(program_, then_value, else_value);
  if (const auto* problem = std::get_if<Util::Words>(&type)) leave_out_in_method(*problem);
  Jast::Lval result = temporary(std::get<Jast::VarDecl>(type).type);
  result.var.also = std::get<Jast::VarDecl>(type).also;
  std::get<Jast::Block>(then_branch).stmts.push_back(Jast::Assign{result, then_value});
  std::get<Jast::Block>(else_branch).stmts.push_back(Jast::Assign{result, else_value});
  emit(Jast::If{condition, std::move(then_branch), std::move(else_branch)});
  return result;
}

void BodyConverter::check_tested_type(const Typ& type) const {
  check_type(type);
  if (type.is_array())
    warn_in_method("Cannot check that an object has the array type {}",
                   Util::Quote(to_string(type)));
  if (Jtype::is_int_or_boolean(type))
    warn_in_method(
        "Cannot cast to or test for the type {}; only objects are cast and tested, to "
        "classes",
        Util::Quote(to_string(type)));
}

Value BodyConverter::c_call(const Call& call) {
  if (const auto* dot = std::get_if<Dot>(&*call.callee))
    return c_dynamic_call(*dot->object, dot->member.text, call.args);
  const auto* name = std::get_if<Name>(&*call.callee);
  if (!name) leave_out_in_method("method description is not of expected form");
  if (name->empty()) leave_out_in_method("empty name of method?!");
  if (name->size() > 2)
    leave_out_in_method("Method call {} has at least three components.",
                        Util::Quote(to_string(*name)));
  const bool qualified = name->size() == 2;
  const Ident method = name->back().text;
  const Jast::ClassDecl* cls = qualified ? qualifying_class(name->front().text) : &class_;
  if (const auto* owner = cls ? JastUtil::static_method_owner(program_, *cls, method) : nullptr)
    return c_static_call(*owner, method, call.args);
  return c_dynamic_call(Name{qualified ? name->front() : this_ident()}, method, call.args);
}

Value BodyConverter::c_dynamic_call(const Expr& receiver, Ident method, const Exprs& args) {
  const auto values = c_operands(Util::concat(std::vector{&receiver}, addresses(args)));
  const Ident type_name = JastUtil::get_simpval_typ_name(values[0]);
  Typ returned;
  if (const auto* cls = JastUtil::get_class(program_, type_name)) {
    const Jast::MethodDecl* callee = JastUtil::get_method(program_, *cls, method);
    returned = result_type(callee, method, cls->name);
    if (const auto* owner = JastUtil::static_method_owner(program_, *cls, method)) {
      // The call would pass the receiver as an argument that the method does not have.
      warn_here("the static method {0}.{1} is called through an object; write {0}.{1}", owner->name,
                method);
      return temporary(returned);
    }
    // Java takes an `equals` whose parameter does not fit for `Object.equals`, which is warned of.
    if (method != "equals")
      expect_arguments(*callee, cls->name, std::span(values).subspan(1), args);
    if (values.size() == 2 && !is_null(values[1]))
      check_equals_call(program_, *callee, values[1], here());
  } else if (const auto* interface = JastUtil::get_interface(program_, type_name)) {
    // The call is left out, and its result is any value.
    warn_here("calls through an interface are not supported: {} of interface {}", method,
              type_name);
    return temporary(
        result_type(JastUtil::find_method(method, interface->methods), method, interface->name));
  } else {
    leave_out("Could not find class or interface {} for call to {}", type_name, method);
  }
  const Jast::Lval result = temporary(returned);
  emit(Jast::DynamicCall{
      unless_void(result), values[0], method, {values.begin() + 1, values.end()}});
  return result;
}

Value BodyConverter::c_static_call(const Jast::ClassDecl& cls, Ident method, const Exprs& args) {
  const auto values = c_operands(addresses(args));
  const Jast::MethodDecl* callee = JastUtil::get_method(program_, cls, method);
  const Jast::Lval result = temporary(result_type(callee, method, cls.name));
  expect_arguments(*callee, cls.name, values, args);
  emit(Jast::StaticCall{unless_void(result), cls.name, method, values});
  return result;
}

Jast::Typ BodyConverter::result_type(const Jast::MethodDecl* method, Ident name,
                                     Ident owner) const {
  if (!method) leave_out("Could not find method {} in class {}", name, owner);
  return method->result;
}

Value BodyConverter::c_constructor_call(const NewClass& expr) {
  const Typ type = as_java_takes(expr.type);
  if (type.is_array()) leave_out_in_method("Multiple types for constructor");
  if (!type.is_simple()) leave_out_in_method("Multiple identities for constructor");
  const Ident class_name = type.name[0].text;
  const auto values = c_operands(addresses(expr.args));
  const Jast::ClassDecl& cls =
      class_named(class_name, Util::Words("an object of {} is created", class_name));
  const Jast::Lval result = temporary(type);
  // Java gives a class that declares no constructor one that takes no arguments; a constructor
  // is not inherited.
  const auto* constructor = JastUtil::find_method(class_name, cls.methods);
  const bool implicit = values.empty() && !constructor;
  if (implicit) check_super_constructors(program_, cls, here());
  if (constructor)
    expect_arguments(*constructor, class_name, values, expr.args);
  else if (!values.empty())
    leave_out_in_method(
        "{} declares no constructor, so Java gives it one that takes no arguments, but it is "
        "given {}",
        class_name, values.size());
  emit(Jast::ConstructorCall{result, class_name, values, implicit});
  c_creation_modifier(expr.annotation, result);
  return result;
}

Value BodyConverter::c_new_array(const NewArray& expr) {
  const Typ element = as_java_takes(expr.element_type);
  const auto sizes = c_operands(addresses(expr.sizes));
  for (const Value& size : sizes)
    expect(size, Jtype::int_type(), Util::Words("the size of an array"),
           Util::Words("a size is an int"));
  if (!element.is_simple())
    leave_out("Unexpected {} type {}, simple named type expected.",
              element.is_array() ? Util::Words("array") : Util::Words("complex named"),
              Util::Quote(to_string(element)));
  // The dimensions without a size, as in `new A[n][]`, are of the type but make no arrays.
  const Jast::Lval result =
      temporary({element.name, static_cast<int>(sizes.size()) + expr.extra_dimensions});
  emit(Jast::NewArrayStmt{result, element.name[0].text, sizes});
  c_creation_modifier(expr.annotation, result);
  return result;
}

void BodyConverter::c_creation_modifier(const std::optional<Annotation>& comment,
                                        const Jast::Lval& created) {
  if (!comment) return;
  const Util::Locate locate = lines_.locate_from(comment->pos);
  const auto modifier = ParseSpec::parse_modifier("in ''new'' statement", comment->text, locate);
  if (!modifier) return;
  if (modifier->kind == Specs::Modifier::Hidden)
    emit(mk_add_hidden(created.var.name));
  else
    warn_here("modifier {} not allowed in new statement", Util::Quote(comment->text));
}

}  // namespace vanto::Javajast
