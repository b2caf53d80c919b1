/*
 * Converts the body of a Java method into the statements of its record. `c_st` handles one
 * statement at a time and hands it to the function for its kind, which passes its result to
 * `emit`; nested bodies are collected by `block_of`, which puts an empty output in place for a
 * while. A statement that cannot be translated is warned about and throws `LeftOut`, and the
 * nearest `c_st` then drops what that statement had emitted. A block that opens a proof is left
 * out as a whole if a statement in it runs the program. Names in scope are cut back at the end of
 * each block.
 */
#include <algorithm>

#include "form/builders.h"
#include "jast/from_java/body_converter.h"
#include "jast/from_java/inheritance.h"
#include "jast/from_java/signatures.h"
#include "jast/jast_util.h"
#include "jast/jtype.h"
#include "jast/readonly.h"
#include "java/pretty.h"
#include "specs/parse_spec.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/overloaded.h"
#include "util/strings.h"

namespace vanto::Javajast {
namespace {

using namespace Syntax;

// Matches an unqualified or qualified name as the callee, by its full text; the arguments are not
// looked at.
bool is_choice(const Expr& condition) {
  const auto* call = std::get_if<Call>(&condition);
  const auto* callee = call ? std::get_if<Name>(&*call->callee) : nullptr;
  return callee && to_string(*callee) == JastUtil::choose_name;
}

// Goes through several labels in a row, as in `a: b: x = 1;`.
const Stmt& without_labels(const Stmt& stmt) {
  const auto* label = std::get_if<Label>(&stmt);
  return label ? without_labels(*label->body) : stmt;
}

/// The specification comment that the statement ends in as a branch or loop body, if there is one.
/// Java sees no statement there, and takes the next one for the body.
const Annotation* comment_as_last_body(const Stmt& labelled) {
  const Stmt& stmt = without_labels(labelled);
  const Stmt* body = nullptr;
  if (const auto* s = std::get_if<If>(&stmt)) body = &*s->else_branch.value_or(s->then_branch);
  if (const auto* s = std::get_if<While>(&stmt)) body = &*s->body;
  // Ends the search for statements without a body of this kind. A block is among them, so a
  // comment within braces is never reported.
  if (!body) return nullptr;
  if (const auto* comment = std::get_if<Annotation>(&without_labels(*body))) return comment;
  // The body may itself end in a branch or loop, as in `if (a) while (b)` followed by a comment.
  return comment_as_last_body(*body);
}

/// Names the expression that stands as a statement and is neither an assignment nor a call: Java
/// allows only increments and creations besides.
Util::Words what_is_not_supported(const Expr& expr) {
  // Expects that assignments and calls have been sorted out by the caller. For other expressions
  // the result is empty, and the warning stands without an explanation.
  if (std::holds_alternative<Postfix>(expr) || std::holds_alternative<Prefix>(expr))
    return Util::Words(": {}", Util::Words(increment_refusal));
  if (std::holds_alternative<NewClass>(expr) || std::holds_alternative<QualifiedNew>(expr))
    return Util::Words(": an object that no variable receives is not supported; assign it to one");
  return Util::Words("");
}

/// Whether the statement opens a proof block, of which the rest of its block is the body.
bool opens_proof(const Jast::Stmt& stmt) {
  // An assertion or a note does not open a block, nor does a compound statement. `c_block` asks
  // this only of the first statement in its output.
  const auto* basic = std::get_if<Jast::BasicStmt>(&stmt);
  return basic && std::visit(Overloaded{
                                 [](const Specs::Proof&) { return true; },
                                 [](const Specs::PickAny&) { return true; },
                                 [](const Specs::PickWitness&) { return true; },
                                 [](const Specs::Induct&) { return true; },
                                 [](const Specs::Contradict&) { return true; },
                                 [](const Specs::Assuming&) { return true; },
                                 [](const auto&) { return false; },
                             },
                             *basic);
}

/// Whether running the statement changes the program's state or leaves the block, as a statement
/// of Java's may and a proof may not.
bool runs_program(const Jast::Stmt& stmt) {
  // True if at least one of the statements pointed to runs the program; it stops at the first that
  // does.
  const auto any = [](const auto&... stmts) { return (runs_program(*stmts) || ...); };
  return std::visit(
      Overloaded{
          [](const Jast::BasicStmt& s) {
            // Changes to specification variables fall under the last case and are allowed in a
            // proof. A new kind of basic statement that changes the program's state must be listed
            // here, or it would pass as harmless.
            return std::visit(Overloaded{
                                  [](const Jast::Skip&) { return false; },
                                  [](const Jast::Assign&) { return true; },
                                  [](const Jast::FieldAssign&) { return true; },
                                  [](const Jast::ArrayAssign&) { return true; },
                                  [](const Jast::ConstructorCall&) { return true; },
                                  [](const Jast::NewArrayStmt&) { return true; },
                                  [](const Jast::DynamicCall&) { return true; },
                                  [](const Jast::StaticCall&) { return true; },
                                  [](const auto&) { return false; },
                              },
                              s);
          },
          [](const Jast::Block& s) { return std::ranges::any_of(s.stmts, runs_program); },
          [&](const Jast::If& s) { return any(s.then_branch, s.else_branch); },
          [&](const Jast::Choice& s) { return any(s.first, s.second); },
          [](const Jast::Loop&) { return true; },
          [](const Jast::Return&) { return true; },
      },
      stmt);
}

/// Whether the statement is Java's own, rather than a comment or a block of others.
bool is_java_statement(const Stmt& stmt) {
  // The kinds left out here either do nothing, belong in a proof, or only hold other statements,
  // which are examined by their own `c_st`.
  return !std::holds_alternative<Annotation>(stmt) && !std::holds_alternative<Block>(stmt) &&
         !std::holds_alternative<Label>(stmt) && !std::holds_alternative<Empty>(stmt);
}

}  // namespace

// The order counts: converting the body fills `locals_` and the set of mentions, so the locals are
// stored after it and `check_mentions` comes last.
void BodyConverter::convert(const MethodDecl& decl) {
  for (const Var& formal : decl.formals)
    types_.check(as_java_takes(formal.typ), place(formal.name.pos));
  const Typ& result = method_.result;
  // `void` is no type to check, and a type that Java itself declares is accepted as a result. An
  // array is checked in any case.
  if (!Jtype::is_void(result) && !(!result.is_array() && java_declares(to_string(result))))
    types_.check(result, place(decl.var.name.pos));
  if (method_.constructor) check_super_constructors(program_, class_, place(decl.var.name.pos));
  method_.body = block_of(decl.body);
  method_.locals = Util::reversed(locals_);
  check_mentions();
}

// A readonly violation is only warned about; the statement is still added. Compound statements
// need no check of their own, since their basic parts went through here when the inner block was
// made.
void BodyConverter::emit(Jast::Stmt stmt) {
  if (const auto* basic = std::get_if<Jast::BasicStmt>(&stmt))
    if (const auto problem = Jastconsistency::readonly_violation(program_, class_, method_, *basic))
      warn_here(*problem);
  output_.push_back(std::move(stmt));
}

// Gives `emit_contents` an empty output. If the output was [a, b] and the contents emit c, the
// result is a block of c and the output is [a, b] again.
Jast::Stmt BodyConverter::block_of(const std::function<void()>& emit_contents) {
  Jast::Stmts enclosing = std::exchange(output_, {});
  try {
    emit_contents();
  } catch (const LeftOut&) {
    // The enclosing statements must be back before the exception goes on, because the `c_st` that
    // catches it erases from an index into that list.
    output_ = std::move(enclosing);
    throw;
  }
  // Takes the collected statements and restores the enclosing ones in one step.
  return Jast::Block{std::exchange(output_, std::move(enclosing))};
}

Jast::Stmt BodyConverter::block_of(const Stmt& stmt) {
  return block_of([&] { c_st(stmt); });
}

Util::Place BodyConverter::place_in_method(Source::Pos pos) const {
  Util::Place in_method = place(pos);
  in_method.within = fmt::format("method {}.{}", class_.name, method_.name);
  return in_method;
}

void BodyConverter::warn_in_method_at(Source::Pos pos, const Util::Words& problem) const {
  Util::voice().warn(place_in_method(pos), problem);
}

void BodyConverter::warn_here(const Util::Words& problem) const {
  Util::voice().warn(here(), problem);
}

// Does not return. The nearest enclosing `c_st` catches the exception, so only the innermost
// statement is lost and those after it are still converted.
void BodyConverter::leave_out(const Util::Words& problem) const {
  warn_here(problem);
  throw LeftOut{};
}

// Like `leave_out`, but the warning carries the name of the method in its place, at the position
// of the current statement.
void BodyConverter::leave_out_in_method(const Util::Words& problem) const {
  warn_in_method_at(at_, problem);
  throw LeftOut{};
}

Util::Words BodyConverter::statement_place() const {
  return Util::Words("(statement in method {}.{})", class_.name, method_.name);
}

void BodyConverter::c_st(const Stmt& stmt) {
  // A block stands where its first statement does, which need not be the place of the others.
  const Source::Pos enclosing = at_;
  // A statement without a position keeps that of the enclosing one, so that messages still have a
  // place to name.
  if (const Source::Pos pos = stmt_pos(stmt); pos != no_pos && !std::holds_alternative<Block>(stmt))
    at_ = pos;
  // An index and not an iterator, since the output may be reallocated while the statement is
  // converted.
  const std::size_t emitted = output_.size();
  try {
    c_st_here(stmt);
    const auto made = output_.begin() + static_cast<std::ptrdiff_t>(emitted);
    // The test looks at what was made from the statement, not at its kind: in a proof, a local
    // declared without an initial value passes, but an assignment does not. The flag outlives the
    // exception, which is caught just below, and tells `c_block` later.
    if (in_proof_ && is_java_statement(stmt) && std::any_of(made, output_.end(), runs_program)) {
      proof_left_out_ = true;
      leave_out_in_method(
          "the statement {} runs the program in a proof block, which holds only specification "
          "statements",
          Util::Quote(Util::trim(Pretty::print_stmt(stmt))));
    }
  } catch (const LeftOut&) {
    // The warning has told of it, and the phase ends there unless -resilient is given.
    output_.erase(output_.begin() + static_cast<std::ptrdiff_t>(emitted), output_.end());
  }
  // Reached after a left out statement too, as `LeftOut` has been caught by then.
  at_ = enclosing;
}

void BodyConverter::c_st_here(const Stmt& stmt) {
  std::visit(
      Overloaded{
          [&](const Empty&) {},
          [&](const Block& s) { emit(block_of([&] { c_block(s); })); },
          [&](const LocalVar& s) { c_local(*s.decl); },
          [&](const Label& s) { c_st(*s.body); },
          [&](const ExprStmt& s) { c_expr_stmt(*s.expr); },
          [&](const If& s) { c_if(s); },
          [&](const While& s) { c_while(s); },
          [&](const Return& s) { c_return(s); },
          [&](const Annotation& s) { c_annotation(s); },
          [&](const Try& s) { c_try(s); },
          [&](const Throw& s) {
            // The operand is still converted, so what it emits and what is wrong with its type are
            // not lost, though the throw itself becomes a mere assumption.
            expect(c_exp(*s.exception), throwable_type(), Util::Words("the value thrown"),
                   Util::Words("Java throws only a Throwable"));
            assume_away("throw statement", "NoThrow");
          },
          [&](const Sync& s) {
            // The lock is converted for what it emits; its value is not used. The body follows as
            // if it stood alone.
            assume_away("synchronized block", "NoConcurrency");
            c_exp(*s.lock);
            c_st(*s.body);
          },
          [&](const Break&) {
            leave_out("This use of break statement not supported {}", statement_place());
          },
          [&](const LocalClass& s) {
            refuse_statement("classes inside a method are not supported: class {}",
                             Util::Quote(s.decl->name.text));
          },
          [&](const Switch&) {
            refuse_statement("switch statements are not supported; write if statements");
          },
          [&](const Do&) {
            refuse_statement("do statements are not supported; write a while loop");
          },
          [&](const For&) {
            refuse_statement("for statements are not supported; write a while loop");
          },
          [&](const Continue&) { refuse_statement("continue statements are not supported"); },
      },
      stmt);
}

void BodyConverter::c_block(const Block& block) {
  const std::size_t outer_locals = scope_.size(), outer_specvars = specvar_scope_.size();
  const bool outer_proof = in_proof_;
  bool opens = false;
  for (auto stmt = block.stmts.begin(); stmt != block.stmts.end(); ++stmt) {
    const bool before_semicolon =
        stmt + 1 != block.stmts.end() && std::holds_alternative<Empty>(stmt[1]);
    if (const Annotation* comment = comment_as_last_body(*stmt); comment && !before_semicolon) {
      warn_in_method_at(comment->pos,
                        Util::Words("A specification comment stands for the body of a branch or "
                                    "loop; use braces"));
    }
    c_st(*stmt);
    // `block_of` started this block with an empty output, so the front is what the first statement
    // made. The flag is set only after that statement, and nested blocks inherit it.
    if (stmt == block.stmts.begin() && !output_.empty() && opens_proof(output_.front()))
      in_proof_ = opens = true;
  }
  // Only the block that opened the proof takes the flag back. An inner block leaves it set, so the
  // proof around it is still dropped.
  const bool left_out = opens && std::exchange(proof_left_out_, false);
  in_proof_ = outer_proof;
  // Both scopes are shortened before the throw below, so the names of this block do not remain in
  // scope when it is left out.
  scope_.resize(outer_locals);
  specvar_scope_.resize(outer_specvars);
  // Without one of its statements, the proof would be of something else, so it is left out whole.
  if (left_out) throw LeftOut{};
}

void BodyConverter::c_local(const VarDecl& decl) {
  count(Counted::Statement);
  const Jast::VarDecl var = c_formal(decl.var, here());
  check_type(var.type);
  // Declared before the initial value is converted, as Java's scope of a local includes its own
  // initializer. If the initializer is refused, the variable stays declared, and only the
  // assignment is missing.
  declare_local(var);
  if (!decl.init) return;
  const auto* init = std::get_if<Expr>(&*decl.init);
  if (!init) leave_out_in_method("array initializers for variables not supported");
  const Value value = c_exp(*init);
  expect(value, var.type, Util::Words("the initial value of {}", var.name),
         Util::Words("{} is declared {}", var.name, a_value_of(var.type)));
  emit(Jast::Assign{Jast::Lval{var}, value});
}

void BodyConverter::c_expr_stmt(const Expr& expr) {
  count(Counted::Statement);
  if (const auto* assignment = std::get_if<Assignment>(&expr)) {
    // Compound forms such as `+=` are refused as a whole, not split into an operation and an
    // assignment.
    if (assignment->op != "=")
      leave_out(
          "Assignment operator '{}' found.\nOnly '=' is accepted as an assignment operator.\n"
          "(in method {})",
          Util::Quote(assignment->op), method_.name);
    c_assign(*assignment->left, *assignment->right);
  } else if (const auto* call = std::get_if<Call>(&expr)) {
    c_call(*call);
  } else {
    // Only a warning and no exception: the expression is not converted and nothing is emitted for
    // it.
    warn_here("ignored unexpected expression as statement{}{}", statement_place(),
              what_is_not_supported(expr));
  }
}

void BodyConverter::c_if(const If& stmt) {
  // A missing else becomes the empty statement and then an empty block, so later steps need not
  // tell the two apart.
  const Box<Stmt> otherwise = stmt.else_branch.value_or(Stmt(Empty{}));
  count(Counted::Statement);
  // An `if` with an else counts as two statements, unless the else is a lone semicolon.
  if (!std::holds_alternative<Empty>(*otherwise)) count(Counted::Statement);
  // The call that marks a choice is not converted; both branches are kept without a condition.
  if (is_choice(*stmt.condition))
    emit(Jast::Choice{block_of(*stmt.then_branch), block_of(*otherwise)});
  else {
    // What the condition emits lands in front of the `If`, so it runs before either branch.
    const Value condition = c_exp(*stmt.condition);
    expect_condition(condition, Util::Words("if"));
    emit(Jast::If{condition, block_of(*stmt.then_branch), block_of(*otherwise)});
  }
}

void BodyConverter::c_while(const While& stmt) {
  count(Counted::Statement);
  Jast::Loop loop;
  // What the condition emits must run again before each test, so it is collected inside the loop
  // and not placed ahead of it. A call in the condition would otherwise be made just once.
  loop.before_test = block_of([&] {
    loop.condition = c_exp(*stmt.condition);
    expect_condition(loop.condition, Util::Words("while"));
  });
  if (stmt.annotation) {
    count(Counted::LoopInvariant);
    const Annotation& comment = *stmt.annotation;
    const Specs::Written invariant = ParseSpec::parse_inv("Expected a loop invariant", comment.text,
                                                          lines_.locate_from(comment.pos));
    loop.invariant = invariant;
    // Noted before the body is converted, so the names are judged by the scope at the head of the
    // loop.
    note_mentions(invariant.formula);
  }
  loop.body = block_of(*stmt.body);
  emit(std::move(loop));
}

void BodyConverter::c_return(const Return& stmt) {
  count(Counted::Statement);
  const Typ& result = method_.result;
  // A constructor's result has no type.
  const bool is_void = result.name.empty() || Jtype::is_void(result);
  const Util::Words method("{}.{}", class_.name, method_.name);
  if (!stmt.value) {
    if (!is_void)
      leave_out_in_method("no value is returned, but {} returns {}", method, a_value_of(result));
    return emit(Jast::Return{});
  }
  // Converted before the test for a void method, so problems in the expression are told too. If
  // the return is then left out, `c_st` also removes what the expression emitted.
  const Value value = c_exp(**stmt.value);
  if (is_void) leave_out_in_method("a value is returned, but {} returns none", method);
  expect(value, result, Util::Words("the value returned"),
         Util::Words("{} returns {}", method, a_value_of(result)));
  emit(Jast::Return{value});
}

void BodyConverter::c_try(const Try& stmt) {
  // The assumption covers the catch clauses, but a finally part also runs when nothing is thrown.
  assume_away("try catch", "NoTryCatch");
  // The finally part is not converted, nor are the catch clauses; the body of the `try` is kept as
  // an ordinary statement.
  if (stmt.finally) warn_in_method("finally is not supported");
  c_st(*stmt.body);
}

// The formula is True under a label, so it adds no fact for later proofs but leaves a mark in the
// output. `construct` serves as the name in the message, and the assumption is counted like a
// written one.
void BodyConverter::assume_away(const char* construct, const char* label) {
  const Form marker = FormUtil::mk_comment(label, FormUtil::mk_true());
  assume_warn(construct, marker);
  emit(Specs::Assume{{marker}});
}

}  // namespace vanto::Javajast
