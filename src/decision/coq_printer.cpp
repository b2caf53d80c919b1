/*
 * Turns typed formulas and types into Coq text by recursive descent. `wr_form` sends a form to the
 * constant, binder or operator printer by its kind, and these call it again for their parts. One
 * name table is shared by all methods of a printer and decides the spelling of each identifier, so
 * the order in which parts are printed matters. Compound results mostly bring their own
 * parentheses; the few that do not are known to `is_loose`, and `wr_operand` wraps them where an
 * operator or an application would otherwise tear them apart.
 */
#include "decision/coq_printer.h"

#include <algorithm>
#include <span>

#include "form/builders.h"
#include "form/match.h"
#include "form/special_predicates.h"
#include "util/errors.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/strings.h"

namespace vanto::PrintFormCoq {
namespace {

using namespace FormUtil;

// The constructor hands this list to the name table, which keeps a variable called `In` or `Z`
// from taking the word. A word that the functions below newly write by themselves belongs here
// too.
constexpr std::string_view reserved_words[] = {
    // clang-format off
    // Coq's keywords.
    "as", "at", "by", "cofix", "else", "end", "exists", "exists2", "fix", "for", "forall", "fun",
    "if", "in", "let", "match", "return", "then", "using", "where", "with", "Prop", "SProp", "Set",
    "Type", "Axiom", "Definition", "Fixpoint", "Hypothesis", "Parameter", "Theorem", "Variable",
    // What the printer writes by itself, which a parameter of the same name would hide.
    "True", "False", "null", "obj", "Z", "unit", "string", "list", "array", "Ensemble", "In", "Add",
    "Union", "Intersection", "Setminus", "Included", "Strict_Included", "Singleton", "Empty_set",
    "Disjoint", "cardinal", "fieldWrite", "ArrayWrite", "div", "mod", "unknown", "WARNING",
    // clang-format on
};

struct Spelling {
  ConstValue op;
  const char* text;
};

// Binary operators. The operands of a connective need no parentheses to keep them together.
constexpr Spelling connectives[] = {
    {Impl, " -> "}, {MetaImpl, " -> "}, {Iff, " <-> "}, {MetaEq, " <-> "}};
// Equality of sets prints as the same "=" as equality of other values.
constexpr Spelling infix_operators[] = {
    {Eq, " = "}, {Seteq, " = "}, {Lt, "<"},   {Gt, " > "},    {LtEq, " <= "}, {GtEq, " >= "},
    {Plus, "+"}, {Minus, " - "}, {Mult, "*"}, {Div, " div "}, {Mod, " mod "}, {Rimage, " `` "}};
// The underscore stands for the element type that these set operators take first, which Coq
// infers: the difference of A and B is an application of `Setminus` to `_`, A and B.
constexpr Spelling prefix_operators[] = {{Cap, " Intersection _"},  {Cup, " Union _"},
                                         {Diff, "Setminus _ "},     {Disjoint, "Disjoint _ "},
                                         {Subseteq, " Included _"}, {Subset, " Strict_Included _"}};

/// Null unless `f` applies an operator of the table to two operands.
const char* spelling_in(std::span<const Spelling> table, Form f) {
  // The number of operands is checked too, so an operator applied to one or three operands yields
  // null and falls through to the later cases of `wr_operator`.
  const auto found = std::ranges::find(table, f.op(), &Spelling::op);
  return found != table.end() && f.args().size() == 2 ? found->text : nullptr;
}

std::string p(const std::string& text) { return "(" + text + ")"; }

/// Is `f` printed without parentheses of its own, though it has several words?
bool is_loose(Form f) {
  // This must agree with `wr_operator`: a case there that returns several words without brackets
  // has to be named here. Coq reads `~ p = q` as `~ (p = q)`, so a negation that is the left side
  // of an equation needs the parentheses. The negated equation is excepted because it prints as
  // `(a <> b)`.
  f = skip_decorations(f);
  return f.op() == MetaAnd || f.op() == Cardeq ||
         (f.op() == Not && !match(f, op(Not, op(Eq, _, _))));
}

/// A text that cannot end the comment around it, open another one or begin a string.
std::string comment_text(std::string_view label) {
  std::string text;
  for (char c : label) {
    if (c == '"') continue;
    // A space parts the two characters of a comment mark, so the label `(*)` becomes `( * )`.
    // Quotes are dropped above because Coq reads strings even inside comments.
    if ((c == '*' && text.ends_with('(')) || (c == ')' && text.ends_with('*'))) text += ' ';
    text += c;
  }
  return text;
}

std::string string_literal(std::string_view value) {
  std::string text;
  // Coq writes a quote within a string as two, so `a"b` becomes `"a""b"%string`.
  for (char c : value) text.append(c == '"' ? 2 : 1, c);
  return "\"" + text + "\"%string";
}

std::string wr_constant(Form c) {
  switch (c.value()) {
    // A negative number is wrapped so that it can stand as an argument: `f -3` would be read as a
    // subtraction.
    case IntConst: return c.int_value() < 0 ? p(string_of_const(c)) : string_of_const(c);
    case BoolConst: return c.bool_value() ? "True" : "False";
    case StringConst: return string_literal(c.string_value());
    case NullConst: return "null";
    case EmptysetConst: return "(Empty_set _)";
    case ArrayWrite: return "ArrayWrite";
    case FieldWrite: return "fieldWrite";
    case Comment: return "WARNING FAILED COMMENT";
    default: return "unknown constant [" + string_of_const(c) + "]";
  }
}

const char* wr_stype(SimpleType constructor) {
  switch (constructor) {
    case TypeUnit: return "unit";
    case TypeInt: return "Z";
    case TypeString: return "string";
    case TypeBool: return "Prop";
    case TypeObject: return "obj";
    case TypeSet: return "Ensemble";
    case TypeList: return "list";
    case TypeArray: return "array";
    case TypeDefined: break;
  }
  // Only a defined type gets here, since it has no fixed word; `wr_type` spells it by its name
  // before it would call this.
  throw InvalidArgument("PrintFormCoq.wr_stype");
}

std::string guarded_string_conversion(const std::string& name) {
  // The comparison is with the whole name, before dots are replaced, so `List` is changed but a
  // longer name that begins with it is not.
  if (name == "List") return "List_Object";
  return name == "Prop" || name == "Set" || name == "Type" ? name + "_var" : name;
}

std::string usual_spelling(Ident x) {
  return Util::replace_dot_with_uscore(guarded_string_conversion(x.str()));
}

}  // namespace

Printer::Printer() : names_(Util::to_vector(reserved_words)) {
  // The library defines these two, so no other name may get their spelling.
  for (const char* predefined : {tree_name, rtrancl_pt_name}) coq_ident(predefined);
}

std::string Printer::coq_ident(Ident x) {
  return names_.spell({.name = x.str(), .usual = usual_spelling(x)});
}

std::string Printer::wr_type(Type t) {
  const auto operand = [&](Type part) { return wr_type_p(part); };
  switch (t.kind()) {
    case TypeKind::Universe: return "Type";
    case TypeKind::Var: return names_.spell({.name = t.name().str(), .role = "type variable"});
    case TypeKind::Prod: return p(Util::join(" * ", t.args(), operand));
    case TypeKind::Fun:
      // The result type joins the arguments as the last link of the chain: a function from int and
      // object to bool is `(Z -> obj -> Prop)`.
      return p(Util::join(" -> ", Util::concat(t.args(), Types{t.result()}), operand));
    case TypeKind::App: break;
  }
  if (t.is(TypeSet) && t.args().size() == 1) return "Ensemble " + operand(t.args()[0]);
  if (t.is(TypeArray) && t.args().size() == 2) {
    // An array is a function from its first type argument to its second. The parts need no
    // wrapping, as a function type among them already has its parentheses.
    return p(Util::join(" -> ", t.args(), [&](Type part) { return wr_type(part); }));
  }
  const std::string args = Util::join("", t.args(), [&](Type arg) { return operand(arg) + " "; });
  if (!t.is(TypeDefined)) return args + wr_stype(t.constructor());
  return args +
         names_.spell({.name = t.name().str(), .role = "type", .usual = usual_spelling(t.name())});
}

std::string Printer::wr_type_p(Type t) {
  // Only a type constructor without arguments goes bare; any other type is wrapped, even where it
  // already has parentheses, which Coq accepts.
  return t.is(TypeKind::App) && t.args().empty() ? wr_type(t) : p(wr_type(t));
}

std::string Printer::wr_binding(const TypedIdent& x) {
  const std::string name = coq_ident(x.name);
  return x.type.is(TypeKind::Universe) ? name : p(name + ":" + wr_type(x.type));
}

std::string Printer::string_of_typedef(const TypeDef& definition) {
  const std::string params =
      Util::join(", ", definition.params, [](Ident a) { return "'" + a.str(); });
  // Sums and records get a placeholder word instead of their contents. The parameters are printed
  // as they are, while a body that is written out goes through the name table.
  const std::string body = definition.kind == TypeDef::Kind::Sum      ? "aSumType"
                           : definition.kind == TypeDef::Kind::Record ? "aRecordType"
                                                                      : wr_type(definition.type);
  return fmt::format("type {}{} = {}", params.empty() ? "" : p(params), definition.name, body);
}

std::string Printer::wr_form(Form f) {
  switch (f.kind()) {
    case FormKind::Var: return coq_ident(f.name());
    case FormKind::Const: return wr_constant(f);
    case FormKind::TypedForm: return wr_form(f.inner());
    case FormKind::Binder: return wr_binder(f);
    case FormKind::App: break;
  }
  return wr_operator(f);
}

std::string Printer::wr_operand(Form f) { return is_loose(f) ? p(wr_form(f)) : wr_form(f); }

std::string Printer::wr_form_list(std::string_view separator, const Forms& fs) {
  return Util::join(separator, fs, [&](Form f) { return wr_form(f); });
}

std::string Printer::wr_operand_list(std::string_view separator, const Forms& fs) {
  return Util::join(separator, fs, [&](Form f) { return wr_operand(f); });
}

std::string Printer::wr_binder(Form f) {
  if (f.is_binder(Exists)) {
    std::string opening;
    // Each variable opens two parentheses, which the end closes: x and y over P give `(exists x,
    // ((exists y, (P))))`. The types are left for Coq to infer.
    for (const TypedIdent& x : f.vars()) opening += "(exists " + coq_ident(x.name) + ", (";
    return opening + wr_form(f.body()) + std::string(2 * f.vars().size(), ')');
  }
  const std::string bindings =
      Util::join(" ", f.vars(), [&](const TypedIdent& x) { return wr_binding(x); });
  const std::string body = p(wr_form(f.body()));
  // Any binder other than the two quantifiers is printed as a function.
  return p(f.is_binder(Forall) ? "forall " + bindings + ", " + body
                               : "fun " + bindings + " => " + body);
}

// Names are spelt in the order in which they are printed, so no expression below prints twice.
std::string Printer::wr_operator(Form f) {
  const Forms& args = f.args();
  if (const char* text = spelling_in(connectives, f)) return p(wr_form_list(text, args));
  if (const char* text = spelling_in(infix_operators, f)) return p(wr_operand_list(text, args));
  if (const char* text = spelling_in(prefix_operators, f)) {
    return p(text + (" " + wr_operand_list(" ", args)));
  }

  Form a, b, c;
  TypedIdent x;
  std::string label;
  if (match(f, labelled(&label, &a))) return " (* " + comment_text(label) + " *) " + wr_form(a);
  if (match(f, op(Not, op(Eq, &a, &b)))) return p(wr_operand_list(" <> ", {a, b}));
  if (match(f, op(Not, &a))) {
    // `~` binds more tightly than `/\`, so a bare conjunction must be wrapped or only its first
    // part would be negated.
    return "~ " + (skip_decorations(a).op() == MetaAnd ? wr_operand(a) : wr_form(a));
  }
  // `In` takes the set before the element, hence the swap.
  if (match(f, op(Elem, &a, &b))) return p("In _ " + wr_operand_list(" ", {b, a}));
  if (match(f, op(UMinus, &a))) return p("-" + wr_operand(a));
  if (match(f, op(Ite, &a, &b, &c))) {
    // This has a statement of its own because C++ does not fix the order in which the operands of
    // `+` are evaluated, and that order could change the spelling of names.
    const std::string test = wr_form(a);
    return p("if " + test + " then " + wr_form_list(" else ", {b, c}));
  }
  if (match(f, op(Let, &a, binder1(Lambda, &x, &b)))) {
    const std::string binding = wr_binding(x);
    return p("let " + binding + " := " + wr_form_list(" in ", {a, b}));
  }
  if (match(f, either(op(Cardeq, &a, &b), op(Cardleq, &a, &b), op(Cardgeq, &a, &b)))) {
    return wr_cardinality(f.op(), a, b);
  }

  switch (f.op()) {
    case Or: return p(wr_form_list(" \\/ ", args));
    case And: return p(wr_form_list(" /\\ ", args));
    case MetaAnd: return wr_form_list(" /\\ ", args);
    case Tuple: return p(wr_form_list(", ", args));
    case ListLiteral: return "[" + wr_form_list("; ", args) + "]";
    case FiniteSetConst: return wr_finite_set(args);
    case ArrayRead:
      if (args.size() != 3) throw Failure("incorrect array deference !");
      // A read leaves no word of its own: its first argument is applied to the others, as arrays
      // and fields are functions here.
      return p(wr_operand_list(" ", args));
    case FieldRead:
      if (args.size() != 2) throw Failure("incorrect field deference !");
      return p(wr_operand_list(" ", args));
    default: return p(wr_operand_list(" ", Util::concat(Forms{f.head()}, args)));
  }
}

std::string Printer::wr_finite_set(std::span<const Form> elements) {
  if (elements.empty()) return wr_form(mk_emptyset());
  const std::string first = wr_operand(elements[0]);
  if (elements.size() == 1) return p("Singleton _ " + first);
  // For {a, b, c} this gives `(Add _ (Add _ (Singleton _ c)b)a)`. The inner set always ends in a
  // parenthesis, so no space is needed before the element.
  return p("Add _ " + wr_finite_set(elements.subspan(1)) + first);
}

std::string Printer::wr_cardinality(ConstValue relation, Form set, Form bound) {
  if (!bound.is_const(IntConst))
    throw Failure("vcprint.isa_form: non-constant cardinality constraint");
  const std::string has_size = "cardinal _ " + wr_operand(set) + " ";
  if (relation == Cardeq) {
    // `cardinal` counts in `nat`, hence the scope mark on the bound. No set has a negative size,
    // and such a literal would not fit `nat`.
    return bound.int_value() < 0 ? "False" : has_size + wr_form(bound) + "%nat";
  }
  const std::string n = names_.spell({.name = "n", .role = "size"});
  return fmt::format("(exists {0}, ({1}{0} /\\ (Z.of_nat {0} {2} {3})))", n, has_size,
                     relation == Cardleq ? "<=" : ">=", wr_form(bound));
}

}  // namespace vanto::PrintFormCoq
