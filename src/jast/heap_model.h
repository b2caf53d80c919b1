// Java expressions and heap updates as formulas and commands. A field is a global function from
// objects to values, and one more global holds the contents of all arrays. Wherever Java would
// throw, an assertion comes first.
#pragma once

#include "ast/command.h"
#include "jast/jast.h"

namespace vanto::Jast2ast {

/// The name of a local, or the qualified name of a static variable.
Ident c_lval(const Jast::Lval& lval);
Form c_simpval(const Jast::SimpleValue& value);

/// A value, with the condition under which computing it does not throw.
struct CheckedValue {
  Form value;
  Form condition = {};
  std::string label = {};
};
CheckedValue c_expr(const Jast::Expr& expr);

// Updates in a method of class `cls`, each with its checks.

Ast::Commands c_assign(const Jast::ClassDecl& cls, const Jast::Assign& assign);
Ast::Commands c_field_assign(const Jast::ClassDecl& cls, const Jast::FieldAssign& assign);
Ast::Commands c_array_assign(const Jast::ArrayAssign& assign);
Ast::Commands c_new_array(const Jast::NewArrayStmt& creation);
/// `field := field(object -> value)`.
Ast::Command mk_field_update(Ident field, Form object, Form value);

/// `this` is a non-null, allocated object of the class.
Ast::Commands this_assumption(Ident class_name);
/// A variable of a class or array type holds an allocated object of that type, or null.
Ast::Commands local_assumption(Ident x, const Jast::Typ& type);

// Under `-hidden`, and for values of a class or array type: the object is not in the class's hidden
// set. Otherwise nothing.
Ast::Commands non_hidden_assumption(Ident x, const Jast::Typ& type);
Ast::Commands non_hidden_assertion(const Jast::SimpleValue& value);

// Ownership: the class takes an object that nobody owns, or gives up one of its own.
Ast::Commands expand_incorporate_op(Ident class_name, Form object);
Ast::Command expand_incorporate_no_check_op(Ident class_name, Form object);
Ast::Commands expand_release_op(Ident class_name, Form object);

}  // namespace vanto::Jast2ast

namespace vanto::JastUtil {

// Whether an object is in the hidden set of the class in which the command stands.
Ast::Command mk_assert_not_hidden(Form object);
Ast::Command mk_assume_not_hidden(Form object);
Ast::Command mk_assert_hidden(Form object);

}  // namespace vanto::JastUtil
