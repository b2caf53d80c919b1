// The conversion of one method body. Expressions are flattened: whatever is not a literal or a
// variable is computed into a temporary, by statements that are emitted in Java's order of
// evaluation.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "jast/from_java/counts.h"
#include "jast/from_java/types.h"
#include "jast/jast.h"
#include "java/syntax.h"
#include "util/messages.h"

namespace vanto::Javajast {

/// Temporaries have fresh names with this base.
inline constexpr const char* temporary_base = "tmp";

inline constexpr const char* increment_refusal =
    "++ and -- operators not supported, please use assignment instead";

class BodyConverter {
 public:
  BodyConverter(const Jast::Program& program, const Jast::ClassDecl& cls, Jast::MethodDecl& method,
                const Source::Lines& lines, TypeCheck& types, Counts& counts)
      : program_(program),
        class_(cls),
        method_(method),
        lines_(lines),
        types_(types),
        counts_(counts) {}

  /// Fills in the method's body, locals, local definitions and local specification variables,
  /// from the declaration of the method.
  void convert(const Syntax::MethodDecl& decl);

 private:
  using Value = Jast::SimpleValue;
  using Exprs = std::vector<Syntax::Expr>;

  // Output and messages (statements.cpp)

  /// Warns at the statement of an assignment that the class may not make.
  void emit(Jast::Stmt stmt);
  /// The block of the statements that `emit_contents` emits.
  Jast::Stmt block_of(const std::function<void()>& emit_contents);
  Jast::Stmt block_of(const Syntax::Stmt& stmt);
  void count(Counted kind) { counts_.add(class_.name, kind); }

  // Each message about the method begins with the place of the statement being converted. Each
  // takes the problem as a format and its arguments, or as words already made.
  template <Util::Speakable... Args>
  void warn_in_method(fmt::format_string<const Args&...> problem, const Args&... args) const {
    warn_in_method_at(at_, Util::Words(problem, args...));
  }
  /// Warns of `problem` at `pos`: "<place>, in method C.m: <problem>".
  void warn_in_method_at(Source::Pos pos, const Util::Words& problem) const;
  template <Util::Speakable... Args>
  void warn_here(fmt::format_string<const Args&...> problem, const Args&... args) const {
    warn_here(Util::Words(problem, args...));
  }
  void warn_here(const Util::Words& problem) const;
  /// Warns of a statement that Vanto does not take, which is left out.
  template <Util::Speakable... Args>
  void refuse_statement(fmt::format_string<const Args&...> problem, const Args&... args) const {
    warn_here("Unexpected statement{}: {}", statement_place(), Util::Words(problem, args...));
  }
  /// Warns of `problem`, and leaves out the statement being converted: `c_st` catches what this
  /// throws, and drops what the statement emitted before. A refusal after which the statement
  /// cannot be converted takes this way, so that the gate after the phase ends the run, or
  /// -resilient goes on without the statement.
  template <Util::Speakable... Args>
  [[noreturn]] void leave_out(fmt::format_string<const Args&...> problem,
                              const Args&... args) const {
    leave_out(Util::Words(problem, args...));
  }
  [[noreturn]] void leave_out(const Util::Words& problem) const;
  struct LeftOut {};
  /// `leave_out`, with `problem` placed in the method.
  template <Util::Speakable... Args>
  [[noreturn]] void leave_out_in_method(fmt::format_string<const Args&...> problem,
                                        const Args&... args) const {
    leave_out_in_method(Util::Words(problem, args...));
  }
  [[noreturn]] void leave_out_in_method(const Util::Words& problem) const;
  /// Leaves out the statement being converted where Java would not take `value` as a `wanted`:
  /// "<subject> is a boolean, but <demand>". Only a mismatch that is sure counts.
  /// The problem is told at `pos` if it is given, else at the statement.
  void expect(const Value& value, const Jast::Typ& wanted, const Util::Words& subject,
              const Util::Words& demand, Source::Pos pos = Source::no_pos) const;
  /// `expect` of the condition of `construct`, such as "if".
  void expect_condition(const Value& condition, const Util::Words& construct) const;
  /// Refuses a cast or `instanceof` that Java rejects, since no value of the type is a `wanted`.
  void expect_castable(const Value& value, const Jast::Typ& wanted,
                       const Util::Words& subject) const;
  void expect_index(const Value& index) const;
  /// `expect` of a value that is stored in `var`, which the user calls `name`.
  void expect_stored(const Value& value, const Jast::VarDecl& var, const Util::Words& name) const;
  /// `expect` of the arguments of a call of `callee`, which `owner` has, each told at its place
  /// in `written`.
  void expect_arguments(const Jast::MethodDecl& callee, Ident owner, std::span<const Value> args,
                        const Exprs& written) const;
  /// "(statement in method C.m)"
  Util::Words statement_place() const;
  /// The place of a position in the method's file.
  Util::Place place(Source::Pos pos) const { return lines_.place(pos); }
  /// The place of a position in the method's file, within the method.
  Util::Place place_in_method(Source::Pos pos) const;
  /// The place of the statement being converted.
  Util::Place here() const { return place(at_); }
  void check_type(const Jast::Typ& type) const { types_.check(type, here()); }

  // Statements (statements.cpp)

  void c_st(const Syntax::Stmt& stmt);
  /// `c_st` once the place of the statement is set.
  void c_st_here(const Syntax::Stmt& stmt);
  void c_block(const Syntax::Block& block);
  void c_local(const Syntax::VarDecl& decl);
  void c_expr_stmt(const Syntax::Expr& expr);
  void c_if(const Syntax::If& stmt);
  void c_while(const Syntax::While& stmt);
  void c_return(const Syntax::Return& stmt);
  void c_try(const Syntax::Try& stmt);
  /// Marks a construct whose effect is not modelled, and counts it as an assumption.
  void assume_away(const char* construct, const char* label);

  // Specification items (spec_statements.cpp)

  void c_annotation(const Syntax::Annotation& comment);
  void c_annot_stmt(const Specs::Spec& item, const Syntax::Annotation& comment);
  void c_local_specvar(const Specs::AbstVarDecl& var);
  void declare_specvar(const Specs::AbstVarDecl& var);
  void assume_warn(const std::string& name, Form formula);
  /// Notes the names in `f` that no local in scope has.
  void note_mentions(Form f);
  /// A specification comment sees a local in the whole method. Warns where that hides a member of
  /// the class at a place where Java sees the member.
  void check_mentions() const;

  // Expressions (expressions.cpp). Each emits the statements that compute the value it returns.

  Value c_exp(const Syntax::Expr& expr);
  /// Evaluates the operands of one operation from left to right.
  Jast::SimpleValues c_operands(const std::vector<const Syntax::Expr*>& operands);
  Value c_array_load(const Syntax::ArrayAccess& expr);
  /// Whether the elements of the array are objects, as the heap model has them; warns if not.
  bool check_element_type(const Value& array) const;
  Value c_prefix(const Syntax::Prefix& expr);
  Value c_infix(const Syntax::Infix& expr);
  Value c_short_circuit(const Syntax::Infix& expr);
  Value c_conditional(const Syntax::Conditional& expr);
  /// Leaves out the statement of an expression that Vanto does not take.
  template <Util::Speakable... Args>
  [[noreturn]] void refuse_expression(fmt::format_string<const Args&...> construct,
                                      const Args&... args) const {
    leave_out_in_method("Unrecognized expression: {}", Util::Words(construct, args...));
  }
  /// Warns of a test for an array type: the model knows arrays, but not their element types.
  void check_tested_type(const Jast::Typ& type) const;

  Value c_call(const Syntax::Call& call);
  Value c_dynamic_call(const Syntax::Expr& receiver, Ident method, const Exprs& args);
  Value c_static_call(const Jast::ClassDecl& cls, Ident method, const Exprs& args);
  /// The result type of a method found in `owner`, which is null where there is none.
  Jast::Typ result_type(const Jast::MethodDecl* method, Ident name, Ident owner) const;
  Value c_constructor_call(const Syntax::NewClass& expr);
  Value c_new_array(const Syntax::NewArray& expr);
  void c_creation_modifier(const std::optional<Syntax::Annotation>& comment,
                           const Jast::Lval& created);

  /// A new temporary; one of type `void` is not declared.
  Jast::Lval temporary(const Jast::Typ& type);
  /// A new temporary that stands for a string literal.
  Jast::Lval string_literal();
  /// A new temporary that is assigned `value`.
  Jast::Lval computed(const Jast::Typ& type, Jast::Expr value);

  // Names and assignments (names.cpp)

  void declare_local(const Jast::VarDecl& var);
  const Jast::VarDecl* local_in_scope(Ident name) const;
  /// The class that `name` stands for in front of a dot; a variable of that name comes first.
  const Jast::ClassDecl* qualifying_class(Ident name) const;
  /// The class of the program named `name`, which the statement being converted needs for the
  /// `use` that it makes of it. Where there is none, the statement is left out.
  const Jast::ClassDecl& class_named(Ident name, const Util::Words& use) const;
  Jast::FieldRef field_of(const Value& object, Ident field) const;
  Value load_field(const Value& object, Ident field);

  Value c_name(const Syntax::Name& name);
  Value c_simple_name(Ident name);
  void c_assign(const Syntax::Expr& left, const Syntax::Expr& right);
  void assign_name(const Syntax::Name& name, const Syntax::Expr& right);
  void assign_simple_name(Ident name, const Value& value);
  void assign_field(const Syntax::Expr& object, Ident field, const Syntax::Expr& right);

  const Jast::Program& program_;
  const Jast::ClassDecl& class_;
  Jast::MethodDecl& method_;
  const Source::Lines& lines_;
  TypeCheck& types_;
  Counts& counts_;

  /// Of the innermost statement being converted that has a position: one without, such as an
  /// annotation, is reported at the statement around it.
  Source::Pos at_ = Source::no_pos;
  /// Whether the statements being converted are in a proof block, which may not run the program;
  /// and whether one of them was left out for running it.
  bool in_proof_ = false;
  bool proof_left_out_ = false;

  Jast::Stmts output_;     ///< of the innermost block being built
  Jast::VarDecls locals_;  ///< all of the method's, in order of declaration
  Jast::VarDecls scope_;   ///< the user's locals in the blocks that are still open
  Idents specvar_scope_;   ///< and the specification variables declared in those blocks
  std::set<Ident> non_local_mentions_;
};

}  // namespace vanto::Javajast
