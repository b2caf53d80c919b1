/*
 * Turns the syntax trees of MONA programs into text. `Printer` works by overloading: `put` hands
 * each piece to the `print` for its type, which calls `put` or `print` again for the parts, so the
 * recursion follows the tree. Parentheses come from comparing precedences, and names go through a
 * table that belongs to the printer. A whole program therefore has to go through one printer, or a
 * name might be spelled differently in its declaration and its uses.
 */
#include "mona/printer.h"

#include <ostream>
#include <sstream>

#include "util/lists.h"
#include "util/name_table.h"
#include "util/overloaded.h"
#include "util/strings.h"

namespace vanto::MonaPrint {

using namespace MonaForm;

namespace {

// Words that cannot serve as names. `mask_ident` looks a name up here after replacing its dots.
constexpr std::string_view mona_keywords[] = {
    // clang-format off
    "ws1s", "ws2s", "m2l-str", "m2l-tree", "guide", "universe", "include", "assert", "execute",
    "const", "defaultwhere1", "defaultwhere2", "var0", "var1", "var2", "tree", "macro", "pred",
    "allpos", "type", "true", "false", "in", "notin", "empty", "restrict", "export", "import",
    "ex0", "ex1", "ex2", "all0", "all1", "all2", "let0", "let1", "let2", "prefix", "root",
    "in_state_space", "variant", "sometype", "min", "max", "pconst", "union", "inter", "tree_root",
    "succ", "const_tree", "where", "sub", "verify", "lastpos",
    // clang-format on
};

/// The text that a table in the order of an enumeration gives to `value`.
template <class Enum>
const char* text_of(Enum value, std::initializer_list<const char*> texts) {
  // The enumerator is the index and its range is not checked, so each table must list a text for
  // every enumerator, in the order of the enumeration.
  return texts.begin()[static_cast<std::size_t>(value)];
}

constexpr int atom_precedence = 6;

// A higher number binds more tightly. The body of a quantifier or let reaches as far to the right
// as it can, so these rank lowest and are enclosed under every operator, as in `(ex1 x : p) & q`.
int precedence(const Formula& f) {
  return f.visit(Overloaded{
      [](const Quant&) { return 0; },
      [](const Let&) { return 0; },
      [](const Iff&) { return 1; },
      [](const Impl&) { return 2; },
      [](const Or&) { return 3; },
      [](const And&) { return 4; },
      [](const Not&) { return 5; },
      [](const auto&) { return atom_precedence; },
  });
}

// A set operation ranks by its place in the enumeration, which runs from union over intersection
// to difference, so from 0 to 2. A new enumerator would shift these ranks or collide with the 3 of
// successor and prefix.
int precedence(const Term2& t) {
  return t.visit(Overloaded{
      [](const SetOperation& operation) { return static_cast<int>(operation.op); },
      [](const Succ2&) { return 3; },
      [](const Prefix2&) { return 3; },
      [](const auto&) { return 4; },
  });
}

/// Writes trees to a stream. `put` takes any mixture of texts, names, nodes and lists of them.
class Printer {
 public:
  explicit Printer(std::ostream& out) : out_(out) {}

  // The fold over the comma operator prints the pieces strictly from left to right. A new kind of
  // node needs a `print` overload of its own.
  void put(const auto&... pieces) { (print(pieces), ...); }

 private:
  void print(const char* text) { out_ << text; }
  void print(const std::string& text) { out_ << text; }
  void print(std::int64_t n) { out_ << n; }
  void print(const SuccPath& path) { out_ << succ_to_string(path); }
  // Only an `Ident` is masked and kept apart from other names. A string is written as it is, so a
  // symbol must not be passed as one.
  void print(Ident name) {
    out_ << names_.spell(
        {.name = name.str(), .usual = mask_ident(name.str()), .initial = NameTable::Initial::Any});
  }

  // Hands the alternative that the variant holds to the overload for its type, which is how a
  // `Decl` finds its printer.
  template <class... Nodes>
  void print(const std::variant<Nodes...>& choice) {
    std::visit([this](const auto& node) { print(node); }, choice);
  }

  // An empty list prints nothing, so callers that put brackets or a comma around it have to test
  // for that themselves.
  template <class Node>
  void print(const std::vector<Node>& nodes) {
    join(", ", nodes, [this](const Node& node) { print(node); });
  }

  // `gap` is empty before the first item and the separator from then on, so a, b and c joined by
  // ", " give `a, b, c`.
  void join(const char* separator, const auto& items, const auto& print_item) {
    const char* gap = "";
    for (const auto& item : items) {
      out_ << std::exchange(gap, separator);
      print_item(item);
    }
  }

  void print_universes(const Idents& universes) {
    if (!universes.empty()) put("[", universes, "] ");
  }

  /// An operand is enclosed unless it binds more tightly than what is `around` it.
  template <class Node>
  void print_operand(const Node& operand, int around) {
    // Equal precedence is enclosed as well, so that no grouping rests on associativity. A
    // disjunction (3) in a conjunction (4) gives `(a | b) & c`, and nested implications give `a =>
    // (b => c)` or `(a => b) => c`.
    if (precedence(operand) <= around) return put("(", operand, ")");
    print(operand);
  }

  // One operand prints without the operator and none prints nothing, so a caller whose list may be
  // empty must handle that case first.
  template <class Node>
  void print_infix(const char* op, const std::vector<Node>& operands, int around) {
    join(op, operands, [&](const Node& operand) { print_operand(operand, around); });
  }

  // ---- Formulas ----

  void print(const Formula& f) {
    const int own = precedence(f);
    f.visit(Overloaded{
        [&](const Atom& atom) { print(atom.value); },
        [&](const Not& g) { print("~ "), print_operand(g.operand, own); },
        [&](const And& g) {
          // An empty conjunction holds and an empty disjunction, below, does not; without this
          // case no formula would be printed at all.
          g.operands.empty() ? print("true") : print_infix(" & ", g.operands, own);
        },
        [&](const Or& g) {
          g.operands.empty() ? print("false") : print_infix(" | ", g.operands, own);
        },
        [&](const Impl& g) {
          print_infix(" => ", Formulas{g.left, g.right}, own);
        },
        [&](const Iff& g) {
          print_infix(" <=> ", Formulas{g.left, g.right}, own);
        },
        [&](const Restrict& g) { put("restrict(", g.operand, ")"); },
        [&](const Prefix0& g) { put("prefix(", g.operand, ")"); },
        [&](const Export& g) { put("export(\"", g.file, "\", ", g.operand, ")"); },
        [&](const Import& g) { print_import(g); },
        [&](const Quant& g) { print_quant(g); },
        [&](const Let& g) { print_let(g); },
        [&](const Pred& g) { print_call(g.name, g.args); },
    });
  }

  // Without arguments the parentheses go too, so a predicate that takes none appears as its bare
  // name. Type variants and tree constants rely on the same rule.
  void print_call(Ident name, const auto& args) {
    args.empty() ? print(name) : put(name, "(", args, ")");
  }

  void print_import(const Import& import) {
    put("import (\"", import.file, "\"");
    for (const auto& [from, to] : import.renaming) put(", ", from, " -> ", to);
    put(")");
  }

  void print_quant(const Quant& quant) {
    // A quantifier without variables has no notation, so only its body is printed, which means the
    // same.
    if (!quant.vars.empty()) {
      print(text_of(quant.kind, {"ex0 ", "ex1 ", "ex2 ", "all0 ", "all1 ", "all2 "}));
      print_universes(quant.universes);
      put(quant.vars, " : ");
    }
    print(quant.body);
  }

  void print_let(const Let& let) {
    print(text_of(let.kind, {"let0 ", "let1 ", "let2 "}));
    join(", ", let.bindings, [&](const std::pair<Ident, Formula>& binding) {
      // Without parentheses MONA would take the "in" that follows for a membership test.
      const auto& [name, value] = binding;
      // A predicate call or a truth value cannot be misread in that way and stays bare.
      const bool simple = value.as<Pred>() || as_atom<Truth>(value);
      if (let.kind == LetKind::Let0 && !simple) return put(name, " = (", value, ")");
      put(name, " = ", value);
    });
    put(" in ", let.body);
  }

  // ---- Atoms ----

  void print(const Truth& a) { print(a.value ? "true" : "false"); }
  void print(const Compare1& a) {
    put(a.left, text_of(a.relation, {" = ", " ~= ", " < ", " > ", " <= ", " >= "}), a.right);
  }
  void print(const Compare2& a) {
    put(a.left, text_of(a.relation, {" = ", " ~= ", " sub "}), a.right);
  }
  void print(const Member& a) { put(a.left, text_of(a.relation, {" in ", " notin "}), a.right); }
  void print(const Empty& a) { put("empty(", a.set, ")"); }
  void print(const Root0& a) {
    // The universes choose the notation: `p = root` without them, `root(p, [u])` with them.
    if (a.universes.empty()) return put(a.position, " = root");
    put("root(", a.position, ", [", a.universes, "])");
  }
  void print(const InStateSpace& a) {
    // The comma depends on the spaces, so that an empty list leaves `in_state_space(p)`.
    put("in_state_space(", a.position, a.spaces.empty() ? "" : ", ", a.spaces, ")");
  }
  void print(const Variant& a) {
    // Putting the three names into one list lets the list overload set the commas.
    put("variant(", a.position, ", ", Idents{a.tree, a.type, a.variant}, ")");
  }
  void print(const Tree& a) { put("tree(", a.name, ")"); }
  void print(const MonaForm::Type& a) { put("type(", a.position, ", ", a.type, ")"); }
  void print(const Sometype1& a) { put("sometype(", a.position, ")"); }
  void print(const Sometype2& a) { put("sometype(", a.set, ")"); }

  // ---- Terms ----

  void print(const Term1& term) {
    term.visit(Overloaded{
        [&](const Var1& t) { print(t.name); },
        [&](const Succ1& t) { put("(", t.position, ").", t.path); },
        [&](const Prefix1& t) { put("(", t.position, ")^"); },
        [&](const Root1& t) { t.universe ? put("root(", *t.universe, ")") : print("root"); },
        [&](const TreeRoot& t) { put("tree_root(", t.set, ")"); },
        [&](const Succ& t) {
          put("succ(", t.position, ", ", Idents{t.type, t.variant, t.component}, ")");
        },
        [&](const IntConst& t) { print(t.value); },
        [&](const Plus& t) { print_shifted(t.position, " + ", t.offset); },
        [&](const Minus& t) { print_shifted(t.position, " - ", t.offset); },
        [&](const Max& t) { put("max(", t.set, ")"); },
        [&](const Min& t) { put("min(", t.set, ")"); },
    });
  }

  /// MONA reads `max(S) + 1` as the maximum of `S + 1`.
  void print_shifted(const Term1& position, const char* op, std::int64_t offset) {
    if (position.as<Max>() || position.as<Min>()) return put("(", position, ")", op, offset);
    // The position is the left operand, so nested shifts can be printed in a row: subtracting 2
    // from p + 1 gives `p + 1 - 2`.
    put(position, op, offset);
  }

  void print(const Term2& term) {
    const int own = precedence(term);
    term.visit(Overloaded{
        [&](const Empty2&) { print("empty"); },
        [&](const Var2& t) { print(t.name); },
        [&](const Set& t) { put("{", t.elements, "}"); },
        [&](const SetOperation& t) {
          // These parentheses are unconditional, because comparisons, memberships and argument
          // lists print a set without asking for its precedence. An operation within another may
          // get a second pair, which changes nothing in the meaning.
          print("(");
          print_infix(text_of(t.op, {" union ", " inter ", "\\"}), std::vector{t.left, t.right},
                      own);
          print(")");
        },
        [&](const Succ2& t) { print_operand(t.set, own), put(".", t.path); },
        [&](const Prefix2& t) { print_operand(t.set, own), print("^"); },
        [&](const ConstTree& t) {
          put("const_tree(", t.position, ", ", t.type, " : ", t.tree, ")");
        },
    });
  }

  // The children come back here through the list overload: a node n with leaves a and b prints as
  // `n(a, b)`, and a leaf as its name alone.
  void print(const TreeConstant& tree) { print_call(tree.node, tree.children); }

  // ---- Declarations ----

  void print(const FormulaDecl& d) { print(d.formula); }
  void print(const GuideDecl& d) { put("guide ", d.entries); }
  void print(const UniverseDecl& d) { put("universe ", d.entries); }
  void print(const IncludeDecl& d) { put("include \"", d.file, "\""); }
  void print(const AssertDecl& d) { put("assert (", d.formula, ")"); }
  void print(const ExecuteDecl& d) { put("execute (", d.formula, ")"); }
  void print(const ConstDecl& d) { put("const ", d.name, " = ", d.value); }
  void print(const Defaultwhere1Decl& d) { put("defaultwhere1(", d.var, ") = ", d.formula); }
  void print(const Defaultwhere2Decl& d) { put("defaultwhere2(", d.var, ") = ", d.formula); }
  void print(const Var0Decl& d) { put("var0 ", d.names); }
  void print(const Var1Decl& d) { print_variables("var1 ", d); }
  void print(const Var2Decl& d) { print_variables("var2 ", d); }
  void print(const TreeDecl& d) { print_variables("tree ", d); }
  void print(const MacroDecl& d) { put("macro ", d.name, "(", d.params, ") = ", d.body); }
  void print(const PredDecl& d) { put("pred ", d.name, "(", d.params, ") = ", d.body); }
  void print(const AllposDecl& d) { put("allpos ", d.name); }
  void print(const TypeDecl& d) { put("type ", d.name, " = ", d.variants); }

  // Takes any declaration with `universes` and `vars`. Each variable may bring its own `where`
  // condition.
  void print_variables(const char* keyword, const auto& decl) {
    print(keyword);
    print_universes(decl.universes);
    print(decl.vars);
  }

  void print(const VarWhere& var) {
    var.where ? put(var.name, " where ", *var.where) : print(var.name);
  }
  void print(const GuideEntry& entry) {
    put(entry.state, " -> (", entry.left, ", ", entry.right, ")");
  }
  void print(const UniverseEntry& entry) {
    print(entry.name);
    if (entry.place) put(": ", *entry.place);
  }
  void print(const TypeVariant& variant) { print_call(variant.name, variant.components); }
  void print(const std::pair<Ident, Ident>& component) {
    put(component.first, ": ", component.second);
  }
  void print(const Var0Param& p) { put("var0 ", p.names); }
  void print(const Var1Param& p) { put("var1 ", p.vars); }
  void print(const Var2Param& p) { put("var2 ", p.vars); }
  void print(const UniverseParam& p) { put("universe ", p.name); }

  // Only a reference, so the stream must outlive the printer.
  std::ostream& out_;
  // Has to live as long as the text in which the spellings must agree.
  NameTable names_{{}, "$'"};
};

/// Writes the program, leaving each declaration to `print_one`.
void print_framed(std::ostream& out, const Program& program, const auto& print_one) {
  out << text_of(program.mode, {"ws1s", "ws2s", "m2l-str", "m2l-tree"}) << ";\n";
  // An empty program still gets one empty statement after the header.
  if (program.declarations.empty()) out << ";\n";
  for (const Decl& decl : program.declarations) {
    print_one(decl);
    out << ";\n";
  }
}

// The printer lasts for this node only. Names are kept apart within the result, but their
// spellings need not agree with those of another call.
std::string to_string(const auto& node) {
  std::ostringstream out;
  Printer(out).put(node);
  return out.str();
}

}  // namespace

void print_prog(std::ostream& out, const Program& program) {
  Printer printer(out);
  print_framed(out, program, [&](const Decl& decl) { printer.put(decl); });
}

void print_decl(std::ostream& out, const Decl& decl) { Printer(out).put(decl); }
void print_form(std::ostream& out, const Formula& f) { Printer(out).put(f); }

std::string prog_to_string(const Program& program) {
  // The printer writes into `unwrapped`, which is emptied before each declaration, and the wrapped
  // text collects in `out`. So each declaration is measured from its own start, while the one
  // printer keeps the spellings the same throughout.
  std::ostringstream out, unwrapped;
  Printer printer(unwrapped);
  print_framed(out, program, [&](const Decl& decl) {
    unwrapped.str("");
    printer.put(decl);
    out << wrap(unwrapped.str());
  });
  return out.str();
}

std::string decl_to_string(const Decl& decl) { return to_string(decl); }
std::string form_to_string(const Formula& f) { return to_string(f); }

std::string mask_ident(std::string_view name) {
  // The dots go first, because replacing them can produce a keyword: `tree.root` becomes
  // `tree_root`, which is one, and so ends up as `$tree_root`.
  const std::string masked = Util::replace_dot_with_uscore(name);
  return Util::contains(mona_keywords, masked) ? "$" + masked : masked;
}

std::string wrap(std::string text) {
  constexpr std::size_t width = 60;
  // A blank is overwritten by the line break, so the length stays the same and no word is split,
  // however long. If the first blank from index 60 on is at 64, the next search starts at 124. A
  // line break found by the search also restarts the count.
  for (auto at = text.find_first_of(" \n", width); at != std::string::npos;
       at = text.find_first_of(" \n", at + width)) {
    text[at] = '\n';
  }
  return text;
}

std::string succ_to_string(const SuccPath& path) {
  std::string text;
  // The path false, true gives `01`, and an empty path gives an empty text.
  for (bool right : path) text += right ? '1' : '0';
  return text;
}

}  // namespace vanto::MonaPrint
