/*
 * Turns a syntax tree back into Java text. A `Printer` is made for one node; its `put` passes each
 * part to the `write` overload for that type, which calls `put` again for the children, so the
 * text grows from left to right in one string. Parentheses are worked out anew by comparing how
 * tightly parent and operand bind. Two pieces of state travel along: the indentation, which takes
 * effect at the next newline, and the kept comments, which wait in order of position until a node
 * that stands after them is reached.
 */
#include "java/pretty.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "util/errors.h"
#include "util/overloaded.h"

namespace vanto::Pretty {
namespace {

using namespace Syntax;

/// How tightly an expression binds; a higher level binds tighter.
enum Level {
  assignment_level = 1,
  conditional_level = 2,
  // The same as `<` and `>` in `infix_level`, whose table fills the levels 3 to 12 between the
  // conditional and the casts.
  instanceof_level = 9,
  cast_level = 13,
  sign_level = 14,
  postfix_level = 15,
  primary_level = 16,
};

// An operator outside the table, such as "=", throws, since without a level its operands could not
// be given the right parentheses.
int infix_level(std::string_view op) {
  static constexpr std::pair<std::string_view, int> levels[] = {
      {"||", 3}, {"&&", 4}, {"|", 5},  {"^", 6},  {"&", 7},   {"==", 8},  {"!=", 8},
      {"<", 9},  {"<=", 9}, {">", 9},  {">=", 9}, {"<<", 10}, {">>", 10}, {">>>", 10},
      {"+", 11}, {"-", 11}, {"*", 12}, {"/", 12}, {"%", 12}};
  for (const auto& [spelling, level] : levels)
    if (spelling == op) return level;
  throw InvalidArgument("precedence");
}

// A sign binds one level tighter than a cast, but `!` binds like one: a cast under `-` prints as
// `-((int)x)`, under `!` as `!(boolean)x`.
int prefix_level(std::string_view op) {
  if (op == "!" || op == "~") return cast_level;
  if (op == "+" || op == "-" || op == "++" || op == "--") return sign_level;
  throw InvalidArgument("precedence");
}

// Names, literals, calls and creations fall through to the last case. A new kind of expression
// that binds looser needs a case of its own, or it would lose its parentheses. The lambdas spell
// out `int` because `std::visit` needs one result type from all of them.
int level_of(const Expr& expr) {
  return std::visit(Overloaded{
                        [](const Assignment&) -> int { return assignment_level; },
                        [](const Conditional&) -> int { return conditional_level; },
                        [](const Infix& e) { return infix_level(e.op); },
                        [](const InstanceOf&) -> int { return instanceof_level; },
                        [](const Cast&) -> int { return cast_level; },
                        [](const Prefix& e) { return prefix_level(e.op); },
                        [](const Postfix&) -> int { return postfix_level; },
                        [](const auto&) -> int { return primary_level; },
                    },
                    expr);
}

/// An expression that needs parentheses if it binds looser than `level`.
struct Operand {
  const Expr& expr;
  int level;
};

/// The statement governed by an `if`, a loop or `synchronized`.
struct Body {
  const Stmt& stmt;
};

/// Starts a line at the current indentation.
constexpr struct Newline {
} newline;

// Items with a separator between each two, and none at the ends; an empty list writes nothing. It
// only refers to the vector, which must live until the list is written.
template <class T, class Separator>
struct Joined {
  const std::vector<T>& items;
  Separator separator;
};

// The separator is taken by value, so a string literal arrives as `const char*` and `newline` can
// serve as well, indenting each item.
template <class T, class Separator>
Joined<T, Separator> joined(const std::vector<T>& items, Separator separator) {
  return {items, separator};
}

// An empty block does not count as filled: as a `Body` it goes on indented lines of its own, not
// behind the closing parenthesis.
bool is_filled_block(const Stmt& stmt) {
  const Block* block = std::get_if<Block>(&stmt);
  return block && !block->stmts.empty();
}

/// `put` appends any sequence of nodes and texts; there is one `write` for each kind.
class Printer {
 public:
  // The comments are viewed and not copied, so their owner must outlive the printer.
  explicit Printer(Options options = {}, std::span<const Source::Comment> comments = {})
      : options_(options), pending_(comments) {}

  // Callable only on a temporary, because it moves the text out and uses up the comments: one
  // printer serves one node.
  template <class Node>
  std::string print(const Node& node) && {
    put(node);
    return std::move(out_);
  }

 private:
  template <class... Parts>
  void put(const Parts&... parts) {
    (write(parts), ...);
  }

  /// Puts the parts on a new line, and all their lines two columns further in.
  template <class... Parts>
  void indented(const Parts&... parts) {
    // Raised before the newline, which writes the blanks of the line it starts. Lowering it starts
    // no line, so the caller's next newline is back at the old depth.
    indent_ += 2;
    put(newline, parts...);
    indent_ -= 2;
  }

  template <class Contents>
  void braced(const Contents& contents) {
    put("{");
    indented(contents);
    put(newline, "}");
  }

  // Prints and drops the waiting comments that stand before `pos`, and stops at the first that
  // does not, so they must be in ascending order. With comments at 5 and 40, position 30 releases
  // only the first. A made-up node has position -1 and releases none.
  void comments_before(Pos pos) {
    for (; !pending_.empty() && pending_.front().pos < pos; pending_ = pending_.subspan(1))
      put(pending_.front().text, newline);
  }

  bool is_hidden(const Var& var) const {
    return options_.public_only && !has_modifier(var.modifiers, Modifier::Public);
  }

  // Texts and containers

  void write(const char* text) { out_ += text; }
  void write(const std::string& text) { out_ += text; }
  // Only this adds blanks; a line break inside the text of a comment or annotation is copied
  // without any.
  void write(Newline) { out_.append("\n").append(indent_, ' '); }

  template <class T>
  void write(const Box<T>& node) {
    put(*node);
  }
  // Also takes `Expr`, `Init`, `Stmt` and `Decl`, which derive from a variant, and passes on the
  // alternative they hold.
  template <class... Ts>
  void write(const std::variant<Ts...>& node) {
    std::visit([this](const auto& alternative) { this->put(alternative); }, node);
  }
  /// A blank and the node, if there is one.
  template <class T>
  void write(const std::optional<T>& node) {
    if (node) put(" ", *node);
  }
  template <class T, class Separator>
  void write(const Joined<T, Separator>& list) {
    for (const T& item : list.items) {
      // Compares addresses and not values, so equal items are still separated.
      if (&item != &list.items.front()) put(list.separator);
      put(item);
    }
  }

  // Names and declarations

  void write(const Identifier& id) { put(id.text); }
  void write(const Name& name) { put(to_string(name)); }
  void write(const Typ& type) { put(to_string(type)); }
  void write(const Annotation& annotation) { put("/*:", annotation.text, "*/"); }

  void clause(const char* keyword, const std::vector<Name>& names) {
    if (!names.empty()) put(" ", keyword, " ", joined(names, ", "));
  }

  void write(const CompilationUnit& unit) {
    if (unit.package) {
      // Imports release no comments, so one that stands among them waits for a later node.
      comments_before(unit.package->front().pos);
      put("package ", *unit.package, ";", newline, newline);
    }
    for (const Name& name : unit.imports) put("import ", name, ";", newline);
    if (!unit.imports.empty()) put(newline);
    put(joined(unit.decls, newline), newline);
    // What no node has released, such as a comment after the last declaration.
    for (const Source::Comment& comment : pending_) put(comment.text, newline);
  }

  void write(const Modifiers& modifiers) {
    // Indexed by `Modifier::Kind`, so the words must keep the order of its enumerators.
    // `Annotation` comes after them all and has no word.
    static constexpr const char* words[] = {"public",   "protected",    "private",  "abstract",
                                            "static",   "final",        "strictfp", "transient",
                                            "volatile", "synchronized", "native"};
    for (const Modifier& modifier : modifiers) {
      if (modifier.kind == Modifier::Annotation)
        put(modifier.annotation, " ");
      else
        put(words[modifier.kind], " ");
    }
  }

  void write(const ClassDecl& decl) {
    // Done before the modifiers are written, or the comment would land between them and the name.
    comments_before(decl.name.pos);
    put(decl.modifiers, "class ", decl.name);
    if (decl.super) put(" extends ", *decl.super);
    clause("implements", decl.interfaces);
    put(" ", decl.body);
  }

  void write(const InterfaceDecl& decl) {
    comments_before(decl.name.pos);
    put(decl.modifiers, "interface ", decl.name);
    clause("extends", decl.extends);
    put(" ", decl.body);
  }

  void write(const std::vector<Decl>& members) { braced(joined(members, newline)); }

  void write(const Var& var) {
    comments_before(var.name.pos);
    // A constructor has an empty type name and gets no second blank, as each modifier already
    // brings its own.
    put(var.modifiers, var.typ, var.typ.name.empty() ? "" : " ", var.name);
  }

  // Leaves out the semicolon, so that a `for` header can use it for its first declarator.
  void variable(const VarDecl& decl) {
    if (is_hidden(decl.var)) return;
    put(decl.var);
    if (decl.init) put(" = ", *decl.init);
  }

  void write(const VarDecl& decl) {
    variable(decl);
    put(";");
  }

  void write(const MethodDecl& decl) {
    if (is_hidden(decl.var)) return;
    put(decl.var, "(", joined(decl.formals, ", "), ")");
    clause("throws", decl.throws);
    // A bare line break and not `newline`: the contract starts in the first column at any depth.
    if (decl.annotation) put("\n", *decl.annotation, "\n");
    if (!options_.public_only) put(" ", decl.body);
  }

  void write(const InstanceInitializer& decl) { put(decl.body); }
  void write(const StaticInitializer& decl) { put("static ", decl.body); }

  // Statements

  void write(const std::vector<Stmt>& stmts) {
    for (const Stmt& stmt : stmts) {
      if (&stmt != &stmts.front()) put(newline);
      // Finding the position can walk far down the statement, so it is skipped once no comment
      // waits.
      if (!pending_.empty()) comments_before(stmt_pos(stmt));
      put(stmt);
    }
  }

  void write(const Body& body) {
    if (is_filled_block(body.stmt))
      put(" ", body.stmt);
    else
      indented(body.stmt);
  }

  void write(const Block& s) {
    if (s.stmts.empty())
      put("{", newline, "}");
    else
      braced(s.stmts);
  }

  void write(const If& s) {
    put("if (", s.condition, ")", Body{*s.then_branch});
    if (!s.else_branch) return;
    // A filled block has just closed with `}` at this depth, so `else` can follow on that line.
    // Any other branch was indented and needs a new line first.
    if (is_filled_block(*s.then_branch))
      put(" else");
    else
      put(newline, "else");
    const Stmt& otherwise = **s.else_branch;
    // Keeps `else if` on one line, so that a long chain does not move further in at each step.
    if (std::holds_alternative<If>(otherwise))
      put(" ", otherwise);
    else
      put(Body{otherwise});
  }

  void write(const Switch& s) {
    put("switch (", s.selector, ") ");
    braced(joined(s.groups, newline));
  }

  void write(const SwitchGroup& group) {
    put(joined(group.labels, newline));
    indented(group.stmts);
  }

  // A `Case` is an `optional<Expr>`, and this overload wins over the template for optionals. Any
  // other `optional<Expr>` given to `put` would therefore print as a label too.
  void write(const Case& label) {
    if (label)
      put("case ", *label, ":");
    else
      put("default:");
  }

  void write(const While& s) {
    if (s.annotation)
      put("while ", *s.annotation, " (", s.condition, ") ", Body{*s.body});
    else
      put("while (", s.condition, ")", Body{*s.body});
  }

  void write(const For& s) {
    put("for (");
    for_clause(s.init);
    // A condition brings its own blank: with all three parts absent this gives `for (;;)`, without
    // the first `for (; i < n; ++i)`.
    put(";", s.condition, s.update.empty() ? ";" : "; ");
    for_clause(s.update);
    put(")", Body{*s.body});
  }

  // The tree has one `LocalVar` for each declarator, but the header can name the type only once:
  // the first is printed in full, the others as bare names with their extra brackets. Expressions
  // are taken out of their statements, which would add semicolons.
  void for_clause(const std::vector<Stmt>& stmts) {
    const VarDecl* first = nullptr;
    for (const Stmt& stmt : stmts) {
      if (&stmt != &stmts.front()) put(", ");
      if (const auto* s = std::get_if<ExprStmt>(&stmt))
        put(s->expr);
      else if (!std::holds_alternative<LocalVar>(stmt))
        throw InvalidArgument("print_for_clause");
      else if (first)
        further_declarator(*std::get<LocalVar>(stmt).decl, first->var.typ);
      else
        variable(*(first = &*std::get<LocalVar>(stmt).decl));
    }
  }

  // Writes the brackets that the first declarator's type lacks: after `int[] a`, a variable of
  // type `int[][]` prints as `b[]`. Fewer dimensions than the first cannot be written this way, so
  // they throw.
  void further_declarator(const VarDecl& decl, const Typ& base) {
    if (decl.var.typ.dimensions < base.dimensions) throw Failure("print_for_local_var: convert");
    put(decl.var.name);
    brackets(decl.var.typ.dimensions - base.dimensions);
    if (decl.init) put(" = ", *decl.init);
  }

  void write(const Try& s) {
    put("try ", s.body);
    for (const Catch& clause : s.catches) put(" catch (", clause.parameter, ") ", clause.handler);
    if (s.finally) put(" finally ", *s.finally);
  }

  void write(const Empty&) { put(";"); }
  void write(const LocalVar& s) { put(s.decl); }
  void write(const LocalClass& s) { put(s.decl); }
  void write(const Label& s) { put(s.label, ": ", s.body); }
  void write(const ExprStmt& s) { put(s.expr, ";"); }
  void write(const Do& s) { put("do", Body{*s.body}, " while (", s.condition, ");"); }
  // The optional label brings its own blank: `break;` or `break outer;`.
  void write(const Break& s) { put("break", s.label, ";"); }
  void write(const Continue& s) { put("continue", s.label, ";"); }
  void write(const Return& s) { put("return", s.value, ";"); }
  void write(const Throw& s) { put("throw ", s.exception, ";"); }
  void write(const Sync& s) { put("synchronized (", s.lock, ")", Body{*s.body}); }

  // Expressions

  void write(const Operand& operand) {
    if (level_of(operand.expr) < operand.level)
      put("(", operand.expr, ")");
    else
      put(operand.expr);
  }

  // For what stands before a dot or an argument list: anything looser gets parentheses, as in
  // `((String)x).length()`.
  static Operand primary(const Box<Expr>& expr) { return {*expr, primary_level}; }

  void brackets(int pairs) {
    for (int i = 0; i < pairs; ++i) put("[]");
  }

  void write(const NewArray& e) {
    put("new ", e.element_type);
    for (const Expr& size : e.sizes) put("[", size, "]");
    brackets(e.extra_dimensions);
    // With no sizes and one extra dimension, the whole reads `new int[] { 1, 2 }`.
    put(e.init);
  }

  void write(const ArrayAccess& e) {
    // After a creation, the index would read as one more dimension.
    const bool of_creation = std::holds_alternative<NewArray>(*e.array);
    // For a creation the sum is 17, above every level, which forces the parentheses.
    put(Operand{*e.array, primary_level + of_creation}, "[", e.index, "]");
  }

  void write(const Prefix& e) {
    const auto* inner = std::get_if<Prefix>(&*e.operand);
    // Without the blank, `-` before `--x` would give `---x`, which Java reads as `--` and then
    // `-`.
    const bool would_fuse = (e.op == "+" || e.op == "-") && inner && inner->op.starts_with(e.op);
    put(e.op, would_fuse ? " " : "", Operand{*e.operand, prefix_level(e.op)});
  }

  void write(const Infix& e) {
    const int level = infix_level(e.op);
    // Infix operators group to the left, so only the right operand must bind tighter. For `-` at
    // level 11, `a - b - c` stays bare, while the right operand in `a - (b - c)` is held to 12 and
    // keeps its parentheses.
    put(Operand{*e.left, level}, " ", e.op, " ", Operand{*e.right, level + 1});
  }

  void write(const Conditional& e) {
    // A conditional may stand bare between `?` and `:`, but gets parentheses as the condition or
    // the last value. An assignment gets them in all three places.
    put(Operand{*e.condition, conditional_level + 1}, " ? ",
        Operand{*e.then_value, conditional_level}, " : ",
        Operand{*e.else_value, conditional_level + 1});
  }

  void write(const Assignment& e) {
    // The right side needs no level, since assignment groups to the right: `a = b = c`.
    put(Operand{*e.left, assignment_level + 1}, " ", e.op, " ", e.right);
  }

  void write(const std::vector<Expr>& args) { put("(", joined(args, ", "), ")"); }
  void write(const ArrayInit& init) { put("{ ", joined(init.elements, ", "), " }"); }
  void write(const Literal& e) { put(e.text); }
  void write(const ClassLit& e) { put(e.type, ".class"); }
  void write(const NewClass& e) { put("new ", e.type, e.args, e.body); }
  void write(const QualifiedNew& e) { put(primary(e.outer), ".new ", e.name, e.args, e.body); }
  void write(const Dot& e) { put(primary(e.object), ".", e.member); }
  void write(const Call& e) { put(primary(e.callee), e.args); }
  void write(const Postfix& e) { put(Operand{*e.operand, postfix_level}, e.op); }
  void write(const Cast& e) { put("(", e.type, ")", Operand{*e.operand, cast_level}); }
  void write(const InstanceOf& e) {
    put(Operand{*e.operand, instanceof_level}, " instanceof ", e.type);
  }

  Options options_;
  // The comments not yet printed; it shrinks from the front.
  std::span<const Source::Comment> pending_;
  std::string out_;
  std::size_t indent_ = 0;
};

}  // namespace

std::string print(const CompilationUnit& unit, Options options) {
  return Printer(options, unit.comments).print(unit);
}

// Fragments are printed with no comments waiting and with nothing hidden.
std::string print_decl(const Decl& decl) { return Printer().print(decl); }
std::string print_stmt(const Stmt& stmt) { return Printer().print(stmt); }
std::string print_expr(const Expr& expr) { return Printer().print(expr); }

}  // namespace vanto::Pretty
