/*
 * Rebuilds a Java syntax tree from the Java-level program, from the top down: classes and
 * interfaces, then their members, then statements, expressions and simple values. What Java can
 * say becomes ordinary syntax nodes, while contracts, proof commands and other specifications
 * become annotations that hold their printed text. The functions read the program and return new
 * nodes, with no state between them, so the order of conversion matters just where it fixes the
 * order of members or statements in the result.
 */
#include "jast/jastjava.h"

#include "form/print_form.h"
#include "jast/jast_util.h"
#include "specs/print_spec.h"
#include "util/lists.h"
#include "util/overloaded.h"

namespace vanto::Jastjava {
namespace {

using namespace Syntax;
using PrintForm::quoted_form;
using Decls = std::vector<Decl>;

Identifier id(Ident name) { return synth_id(name.str()); }

Name str2name(Ident name) { return {id(name)}; }

Var varof(const Jast::VarDecl& var, Modifiers modifiers = {}) {
  return {std::move(modifiers), var.type, id(var.name)};
}

// Expressions

Expr c_lval(const Jast::Lval& lval) {
  if (!lval.static_class) return str2name(lval.var.name);
  return Name{id(*lval.static_class), id(lval.var.name)};
}

Expr c_simpval(const Jast::SimpleValue& value) {
  return std::visit(
      Overloaded{[](const Jast::Literal& l) -> Expr { return Literal{JastUtil::print_lit(l)}; },
                 [](const Jast::Lval& lval) { return c_lval(lval); },
                 [](const Jast::VarValue& v) -> Expr { return str2name(v.var.name); }},
      value);
}

std::vector<Expr> c_simpvals(const Jast::SimpleValues& values) {
  return Util::map(values, c_simpval);
}

// `std::visit` picks the overload for the form of expression. Operands are simple values, so they
// go to `c_simpval` and the conversion never nests.
struct ConvertExpr {
  Expr operator()(const Jast::SimpleValue& value) const { return c_simpval(value); }
  Expr operator()(const Jast::CastExpr& e) const { return Cast{e.type, c_simpval(e.operand)}; }
  Expr operator()(const Jast::PostfixExpr& e) const { return Postfix{c_simpval(e.operand), e.op}; }
  Expr operator()(const Jast::PrefixExpr& e) const { return Prefix{e.op, c_simpval(e.operand)}; }
  Expr operator()(const Jast::InstanceOfExpr& e) const {
    return InstanceOf{c_simpval(e.operand), e.type};
  }
  Expr operator()(const Jast::FieldLoad& e) const {
    return Dot{c_simpval(e.object), id(e.field.var.name)};
  }
  Expr operator()(const Jast::ArrayLoad& e) const {
    return ArrayAccess{c_simpval(e.array), c_simpval(e.index)};
  }
  Expr operator()(const Jast::InfixExpr& e) const {
    return Infix{c_simpval(e.left), e.op, c_simpval(e.right)};
  }
};

Expr c_expr(const Jast::Expr& expr) { return std::visit(ConvertExpr{}, expr); }

// Statements

Stmt asgn(Expr left, Expr right) {
  return ExprStmt{Expr(Assignment{std::move(left), "=", std::move(right)})};
}

// A call whose result is kept becomes `x = o.m(a);`, and one without a result becomes `o.m(a);`.
Stmt with_result(const std::optional<Jast::Lval>& result, Expr value) {
  return result ? asgn(c_lval(*result), std::move(value)) : ExprStmt{std::move(value)};
}

// The target is an object for a dynamic call and a class name for a static one, so the same shape
// gives `o.m(a)` or `C.m(a)`.
Expr call(Expr target, Ident method, const Jast::SimpleValues& args) {
  return Call{Expr(Dot{std::move(target), id(method)}), c_simpvals(args)};
}

Stmt annot(const std::string& text) { return Annotation{text + ";"}; }

Stmt c_basic_stmt(const Jast::BasicStmt& stmt) {
  using namespace Specs;
  // Proof commands have no Java form, so they become annotations. The lambdas must all return Stmt
  // for `std::visit`, and those that build a narrower type therefore name it as their return type.
  const Overloaded convert{
      [](const Jast::Skip&) -> Stmt { return Empty{}; },
      [](const Jast::Assign& s) { return asgn(c_lval(s.target), c_expr(s.value)); },
      [](const Jast::FieldAssign& s) {
        // Building the load of the same field gives the left side the form that a read has, `o.f`.
        // Array elements are handled likewise.
        return asgn(c_expr(Jast::FieldLoad{s.object, s.field}), c_simpval(s.value));
      },
      [](const Jast::ArrayAssign& s) {
        return asgn(c_expr(Jast::ArrayLoad{s.array, s.index}), c_simpval(s.value));
      },
      [](const Jast::ConstructorCall& s) {
        return with_result(s.result, NewClass{named_type(s.class_name.str()), c_simpvals(s.args)});
      },
      [](const Jast::NewArrayStmt& s) {
        return with_result(s.target,
                           NewArray{named_type(s.element_class.str()), c_simpvals(s.sizes)});
      },
      [](const Jast::DynamicCall& s) {
        return with_result(s.result, call(c_simpval(s.receiver), s.method, s.args));
      },
      [](const Jast::StaticCall& s) {
        return with_result(s.result, call(str2name(s.class_name), s.method, s.args));
      },
      [](const Proof&) { return annot("proof"); },
      [](const Havoc& s) { return annot(wr_havoc(s)); },
      [](const Assert& s) { return annot(wr_assert(s)); },
      [](const NoteThat& s) { return annot(wr_noteThat(s)); },
      [](const Assume& s) { return annot("assume " + quoted_form(s.form.formula)); },
      [](const PickAny& s) { return annot(wr_pickAny(s.vars, s.such_that)); },
      [](const PickWitness& s) { return annot(wr_pickAny(s.vars, s.such_that)); },
      [](const Induct& s) { return annot(wr_induct(s)); },
      [](const Contradict& s) { return annot("contradict " + wr_annot_form(s.form)); },
      [](const Instantiate& s) { return annot(wr_instantiate(s)); },
      [](const Mp& s) { return annot("mp " + wr_annot_form(s.form)); },
      [](const Assuming& s) { return annot("assuming " + quoted_form(s.form.formula)); },
      [](const Split& s) { return annot("split " + quoted_form(s.form.formula)); },
      [](const Aoperation& s) { return annot(PrintSpec::p_aoperation(s)); },
      [](const Aassign& s) -> Stmt {
        return Annotation{PrintForm::wr_form(s.lhs) + " := " + quoted_form(s.rhs.formula)};
      },
  };
  return std::visit(convert, stmt);
}

// Declared ahead because `c_if` and `c_loop` call it for their parts, and it calls them.
Stmt c_stmt(const Jast::Stmt& stmt);

Stmt c_if(Expr condition, const Jast::Stmt& then_branch, const Jast::Stmt& else_branch) {
  If result{std::move(condition), c_stmt(then_branch)};
  const auto* block = std::get_if<Jast::Block>(&else_branch);
  // An empty block as the else branch is left out, which leaves a plain `if`. A lone Skip is not a
  // Block, so it is still written, as an empty statement after `else`.
  if (!block || !block->stmts.empty()) result.else_branch = c_stmt(else_branch);
  return result;
}

// The statements of `before_test` must run before each test, so the test cannot stand in the head
// of the loop. The result is `while (true) { before; if (!c) break; body }`: if the body runs
// twice, `before_test` runs three times.
Stmt c_loop(const Jast::Loop& loop) {
  const Stmt test = If{Expr(Prefix{"!", c_simpval(loop.condition)}), Stmt(Break{})};
  While result{.condition = Expr(Literal{"true"}),
               .body = Stmt(Block{{c_stmt(*loop.before_test), test, c_stmt(*loop.body)}})};
  if (loop.invariant) result.annotation = Annotation{"inv " + quoted_form(loop.invariant->formula)};
  return result;
}

Stmt c_stmt(const Jast::Stmt& stmt) {
  const Overloaded convert{
      [](const Jast::BasicStmt& s) { return c_basic_stmt(s); },
      [](const Jast::Block& s) -> Stmt { return Block{Util::map(s.stmts, c_stmt)}; },
      [](const Jast::If& s) {
        return c_if(c_simpval(s.condition), *s.then_branch, *s.else_branch);
      },
      [](const Jast::Choice& s) {
        // A choice has no condition of its own, so it is written as a call of the name that marks
        // one, with `first` as the then branch and `second` as the else branch.
        return c_if(Call{Expr(str2name(JastUtil::choose_name))}, *s.first, *s.second);
      },
      [](const Jast::Loop& s) { return c_loop(s); },
      [](const Jast::Return& s) -> Stmt {
        return s.value ? Return{c_simpval(*s.value)} : Return{};
      },
  };
  return std::visit(convert, stmt);
}

// Declarations

Decl c_method(const Jast::MethodDecl& method) {
  // The declarations go ahead of the converted body, which may use them. The body is added as one
  // statement, so where it is a block it keeps its own braces inside the method's.
  Block body;
  for (const Jast::VarDecl& var : method.locals)
    body.stmts.push_back(LocalVar{VarDecl{varof(var)}});
  for (const Specs::AbstVarDecl& var : method.local_specvars)
    body.stmts.push_back(Annotation{PrintSpec::p_specvar(var)});
  if (!method.local_vardefs.empty())
    body.stmts.push_back(Annotation{PrintSpec::p_vardefs(method.local_vardefs)});
  body.stmts.push_back(c_stmt(method.body));

  const Modifier visibility{method.is_public ? Modifier::Public : Modifier::Private};
  std::optional<Annotation> contract;
  if (auto text = PrintSpec::print_contract(method.contract))
    contract = Annotation{std::move(*text)};
  // `varof` has a default argument, which is lost when a function is passed on by name, so the
  // formals go through a lambda.
  return MethodDecl{
      .var = {{visibility}, method.result, id(method.name)},
      .formals = Util::map(method.formals, [](const Jast::VarDecl& var) { return varof(var); }),
      .annotation = std::move(contract),
      .body = std::move(body)};
}

// Each field gets its own copy of `modifiers`, so the `readonly` added to one does not reach the
// next.
void add_fields(Decls& members, const Jast::VarDecls& fields, const Modifiers& modifiers) {
  for (const Jast::VarDecl& field : fields) {
    Var var = varof(field, modifiers);
    if (field.readonly) var.modifiers.push_back({Modifier::Annotation, {"readonly"}});
    members.push_back(VarDecl{std::move(var)});
  }
}

void add_specvars(Decls& members, const std::vector<Specs::AbstVarDecl>& vars) {
  for (const Specs::AbstVarDecl& var : vars)
    members.push_back(Annotation{PrintSpec::p_specvar(var)});
}

// `print` decides how the annotation reads. Public and private lists both arrive as Definitions,
// so the compiler does not notice a list paired with the wrong printer. An empty list adds no
// annotation.
void add_definitions(Decls& members, const Specs::Definitions& defs,
                     std::string print(const Specs::Definitions&)) {
  if (!defs.empty()) members.push_back(Annotation{print(defs)});
}

Decl c_class(const Jast::ClassDecl& cls) {
  Decls members;
  add_fields(members, cls.public_fields, {{Modifier::Public}});
  // Owned fields are added one at a time because each names its own owner: a field claimed by List
  // gets `claimedby List`.
  for (const auto& [field, owner] : cls.owned_fields)
    add_fields(members, {field},
               {{Modifier::Public}, {Modifier::Annotation, "claimedby " + owner.str()}});
  add_fields(members, cls.private_fields, {{Modifier::Private}});
  add_fields(members, cls.public_statics, {{Modifier::Public}, {Modifier::Static}});
  add_fields(members, cls.private_statics, {{Modifier::Private}, {Modifier::Static}});
  add_specvars(members, cls.instance_specvars);
  add_specvars(members, cls.static_specvars);
  add_definitions(members, cls.private_vardefs, PrintSpec::p_vardefs);
  add_definitions(members, cls.public_vardefs, PrintSpec::p_pubvardefs);
  add_definitions(members, cls.private_constdefs, PrintSpec::p_constdefs);
  add_definitions(members, cls.public_constdefs, PrintSpec::p_pubconstdefs);
  // A class shows its private invariants as well, whereas an interface shows just the public ones.
  for (const Specs::Invariant& invariant : cls.invariants)
    members.push_back(Annotation{PrintSpec::p_invariant(invariant)});
  Util::append(members, Util::map(cls.methods, c_method));

  // `final` is the one class modifier carried over. The superclass is written by name without a
  // lookup, so it appears even if the program lacks it.
  return ClassDecl{.modifiers = cls.is_final ? Modifiers{{.kind = Modifier::Final}} : Modifiers{},
                   .name = id(cls.name),
                   .super = cls.super ? std::optional(str2name(*cls.super)) : std::nullopt,
                   .interfaces = Util::map(cls.interfaces, str2name),
                   .body = std::move(members)};
}

Decl c_interface(const Jast::InterfaceDecl& interface) {
  Decls members;
  add_specvars(members, interface.instance_specvars);
  add_specvars(members, interface.static_specvars);
  add_definitions(members, interface.vardefs, PrintSpec::p_vardefs);
  add_definitions(members, interface.constdefs, PrintSpec::p_constdefs);
  for (const Specs::Invariant& invariant : interface.invariants)
    if (invariant.is_public) members.push_back(Annotation{PrintSpec::p_invariant(invariant)});
  Util::append(members, Util::map(interface.methods, c_method));

  return InterfaceDecl{.name = id(interface.name),
                       .extends = Util::map(interface.extends, str2name),
                       .body = std::move(members)};
}

}  // namespace

CompilationUnit jast2syntax(const Jast::Program& program) {
  // A program made by `syntax2jast` begins with the standard classes that its sources do not
  // declare, and these are converted like the rest.
  return {.decls = Util::concat(Util::map(program.classes, c_class),
                                Util::map(program.interfaces, c_interface))};
}

}  // namespace vanto::Jastjava
