/*
 * Writes formulas and types in the concrete syntax that the reader accepts, or in a shorter style
 * for people. Types are built as strings by free functions that call each other, whereas a formula
 * goes through a `Printer`, whose `write` overloads append to one buffer. An application is sorted
 * first by operator, then by its number of operands, and falls back to `generic`, which writes the
 * head followed by the arguments. Compound formulas bring their own parentheses, so no precedences
 * are tracked.
 */
#include "form/print_form.h"

#include <algorithm>

#include "form/match.h"
#include "util/common.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/strings.h"

namespace vanto::PrintForm {
namespace {

/// Joins two texts with a blank only where they would otherwise run into one token.
std::string minimal_join(std::string_view a, std::string_view b) {
  a = Util::right_trim(a);
  b = Util::left_trim(b);
  // A blank is needed when the touching characters are both alphanumeric or both not, and neither
  // is a parenthesis on the touching side. So `a` and `=` join to `a=`, while `-` and `-1` become
  // `- -1`.
  const bool needs_blank = !a.empty() && !b.empty() &&
                           Util::isalnum_(a.back()) == Util::isalnum_(b.front()) &&
                           !Util::is_right_paren(a.back()) && !Util::is_left_paren(b.front());
  return std::string(a).append(needs_blank ? " " : "").append(b);
}

// Blanks around the operator are trimmed and put back only where needed: `a`, ` = `, `b` gives
// `a=b`, but ` mod ` gives `a mod b`.
std::string tight_infix(std::string_view a, std::string_view op, std::string_view b) {
  return minimal_join(a, minimal_join(op, b));
}

std::string parenthesized(const std::string& text) { return "(" + text + ")"; }

std::string wr_ident(Ident name) { return Util::replace_dot_with_uscore(name.str()); }

// Types.

bool is_simple(Type t) { return !t.is(TypeKind::Fun) && !t.is(TypeKind::Prod) && t.args().empty(); }

// Only an array type with both index and element is written with an arrow. With another number of
// arguments it is written like other constructors, with `array` at the end.
bool is_array_function(Type t) { return t.is(TypeArray) && t.args().size() == 2; }

std::string wr_constructor(Type t) {
  switch (t.constructor()) {
    case TypeUnit: return "unit";
    case TypeInt: return "int";
    case TypeString: return "string";
    case TypeBool: return "bool";
    case TypeObject: return "obj";
    case TypeSet: return "set";
    case TypeList: return "list";
    case TypeArray: return "array";
    case TypeDefined: break;
  }
  return wr_ident(t.name());
}

/// A type inside another type.
std::string wr_inner_type(Type t) {
  // These texts are a single word or already have parentheses. Everything else gets them here, so
  // a set of integer sets reads `(int set) set`, and a type variable inside another type reads
  // `('a)`.
  const bool delimited = t.is(TypeKind::Fun) || t.is(TypeKind::Prod) || is_array_function(t) ||
                         (t.is(TypeKind::App) && t.args().empty());
  return delimited ? wr_type(t) : parenthesized(wr_type(t));
}

std::string wr_type_application(Type t) {
  if (is_array_function(t)) {
    const std::string index = wr_type(t.args()[0]);
    const std::string element = wr_type(t.args()[1]);
    // Two simple types lose the blanks, as in `(int=>obj)`. With a compound one they stay, as in
    // `(int => int set)`.
    return parenthesized(std::ranges::all_of(t.args(), is_simple)
                             ? tight_infix(index, " => ", element)
                             : index + " => " + element);
  }
  std::string text;
  // Arguments come before the constructor, each followed by a blank, so a type without arguments
  // is just its name.
  for (Type arg : t.args()) text += wr_inner_type(arg) + " ";
  return text + wr_constructor(t);
}

std::string wr_function_type(Type t) {
  // The result type goes last, so the list is never empty, even for a function type without
  // arguments.
  const Types parts = Util::concat(t.args(), Types{t.result()});
  const std::vector<std::string> texts = Util::map(parts, wr_inner_type);
  // Simple parts keep the blanks, as in `(int => bool)`. Otherwise the arrows are joined tightly
  // from the right, as in `(int=>(int set))`.
  if (std::ranges::all_of(parts, is_simple)) return parenthesized(Util::join(" => ", texts));
  const auto arrow = [](std::string_view a, std::string_view b) {
    return tight_infix(a, " => ", b);
  };
  return parenthesized(Util::fold_right1pair(arrow, texts));
}

// Formulas.

bool is_atom(Form f) { return f.is_var() || f.is_const(); }

bool is_negative_number(Form f) {
  std::int64_t n = 0;
  // Annotations are looked through, because the printed text may leave them out and then begins
  // with the minus sign.
  return match(f, through_types(int_const(&n))) && n < 0;
}

std::string wr_atom(Form f) {
  if (f.is_var()) return wr_ident(f.name());
  if (f.is_const(BoolConst)) return f.bool_value() ? "True" : "False";
  return string_of_const(f);
}

enum class Style {
  Full,      ///< ASCII, with types
  Readable,  ///< x-symbols and function notation for fields, without types
};

/// Appends to one text, so that printing takes linear time however deep the formula is.
class Printer {
 public:
  explicit Printer(Style style) : readable_(style == Style::Readable) {}

  // The buffer is moved out, so a printer serves for one formula only. The `&&` makes callers use
  // a temporary or give the printer up explicitly.
  std::string text_of(Form f) && {
    write(f);
    return std::move(out_);
  }

 private:
  /// A formula that stands next to others without an operator between them.
  struct Juxtaposed {
    Form f;
  };

  // Holds only references, so it must be used up while the operand list and the separator still
  // exist.
  struct Separated {
    const Forms& fs;
    std::string_view separator;
  };

  // The comma fold writes the pieces from left to right, and overloading picks the `write` for
  // each, so texts, formulas and lists can be mixed in one call.
  void put(const auto&... pieces) { (write(pieces), ...); }

  void write(std::string_view text) { out_ += text; }

  void write(const Separated& list) {
    // The gap is empty before the first element and the separator from then on, so an empty list
    // writes nothing.
    std::string_view gap;
    for (Form f : list.fs) put(std::exchange(gap, list.separator), f);
  }

  /// A negative number gets parentheses here, or `f -1` would be read back as a subtraction.
  void write(Juxtaposed operand) {
    // The operand is written first and its first character examined afterwards, so the check also
    // covers a minus sign that comes from a nested case. Only the text from `start` on is shifted.
    const std::size_t start = out_.size();
    write(operand.f);
    if (out_[start] == '-') out_.insert(start, "(").append(")");
  }

  void write(Form f) {
    switch (f.kind()) {
      case FormKind::Var:
      case FormKind::Const: return put(wr_atom(f));
      case FormKind::App: return application(f);
      case FormKind::Binder: return binding_construct(f);
      // Nested annotations are stripped together, and only the outermost type is passed on.
      case FormKind::TypedForm: return annotated(skip_types(f), f.type());
    }
  }

  std::string_view symbol(std::string_view ascii, std::string_view xsymbol) const {
    return readable_ ? xsymbol : ascii;
  }

  std::string binding(const TypedIdent& v) const {
    return readable_ ? wr_ident(v.name) : wr_binding(v);
  }

  // The operators listed here take any number of operands, as in `(p | q | r)`, and must be
  // handled before the split by arity, which would send three operands to `generic`.
  void application(Form f) {
    const Forms& args = f.args();
    switch (f.op()) {
      case Or: return put("(", Separated{args, symbol(" | ", " \\<or> ")}, ")");
      case And: return put("(", Separated{args, symbol(" & ", " \\<and> ")}, ")");
      case Cap: return put("(", Separated{args, symbol(" Int ", " \\<inter> ")}, ")");
      case Cup: return put("(", Separated{args, symbol(" Un ", " \\<union> ")}, ")");
      case MetaAnd: return put("[|", Separated{args, ";\n"}, "|]");
      case FiniteSetConst: return put("{", Separated{args, ", "}, "}");
      case Tuple: return put("(", Separated{args, ", "}, ")");
      case ListLiteral: return put("[", Separated{args, ", "}, "]");
      case Disjoint: return put("handleDisjoint");
      default: return args.size() == 2 ? binary(f, args[0], args[1]) : other_arity(f);
    }
  }

  void binary(Form f, Form a, Form b) {
    switch (f.op()) {
      case Eq: return infix(a, " = ", b);
      case MetaEq:
        // "==" takes the nearest operand on its left, which would leave a minus sign outside.
        if (is_atom(a) && is_atom(b) && !is_negative_number(a)) return infix(a, " == ", b);
        return put("(", Juxtaposed{a}, " == ", b, ")");
      case Elem: return infix(a, symbol(" : ", " \\<in> "), b);
      case Impl: return infix(a, " --> ", b);
      case MetaImpl: return put("(", a, " ==>\n    ", b, ")");
      case Iff: return infix(a, " <-> ", b);
      case Lt: return prefix(Lt, a, b);
      // There is no separate text for `Gt` and `GtEq`, so the operands are swapped: `a > b` is
      // written `(intless b a)`.
      case Gt: return prefix(Lt, b, a);
      case LtEq: return infix(a, " <= ", b);
      case GtEq: return infix(b, " <= ", a);
      case Cardeq:
      case Cardleq:
      case Cardgeq: return cardinality_constraint(f.op(), a, b);
      case Diff: return infix(a, " \\<setminus> ", b);
      case Subseteq: return infix(a, " \\<subseteq> ", b);
      case Subset: return infix(a, " \\<subset> ", b);
      case Seteq: return infix(a, " === ", b);
      case Plus: return prefix(Plus, a, b);
      case Minus: return infix(a, " - ", b);
      case Mult: return prefix(Mult, a, b);
      case Div: return infix(a, " div ", b);
      case Mod: return infix(a, " mod ", b);
      case Rimage: return infix(a, " `` ", b);
      case FieldRead: return readable_ ? put("(", a, " ", b, ")") : generic(f);
      case Comment:
        return is_labelled(f) ? put("(comment ", a, " ", Juxtaposed{b}, ")") : generic(f);
      case Let:
        // Only a function of one variable fits the `let` syntax. With the value 1 and the body
        // `%x. p`, the readable text is `(let x = 1 in p)`.
        if (!match(b, binder1(Lambda, nullptr, _))) return generic(f);
        return put("(let ", binding(b.vars()[0]), " = ", a, " in ", b.body(), ")");
      default: return generic(f);
    }
  }

  void other_arity(Form f) {
    Form a, b, c;
    // The two special negations come before the plain one, which would match them too. With atoms,
    // `~(a = b)` is written `(a~=b)` in the full style.
    if (match(f, op(Not, op(Eq, &a, &b)))) return infix(a, symbol(" ~= ", " \\<noteq> "), b);
    if (match(f, op(Not, op(Elem, &a, &b)))) return infix(a, symbol(" ~: ", " \\<notin> "), b);
    if (match(f, op(Not, &a))) return put("(~", a, ")");
    if (match(f, op(UMinus, &a))) return negation(a);
    if (match(f, op(Ite, &c, &a, &b))) return put("(if ", c, " then ", a, " else ", b, ")");
    if (readable_ && match(f, op(FieldWrite, &c, &a, &b))) {
      return put("(", c, "(", a, " := ", b, "))");
    }
    generic(f);
  }

  /// The reader folds a minus before a numeral into the numeral, and two minus signs into none,
  /// so the text says so already: `-(-x)` would come back as `x`, and `-(6)` as `-6`.
  void negation(Form operand) {
    // The decision rests on what the reader will see, so annotations that this style omits are
    // removed first.
    const Form shown = as_written(operand);
    Form inner;
    // The lowest integer has no positive counterpart in 64 bits, and negating it would overflow,
    // so it takes the general path at the end.
    if (shown.is_const(IntConst) && shown.int_value() != INT64_MIN) {
      return put(Form::integer(-shown.int_value()));
    }
    if (match(shown, op(UMinus, &inner))) return put(inner);
    put("(-", operand, ")");
  }

  /// `f` without the annotations that are not printed.
  Form as_written(Form f) const {
    return f.is_typed() && !is_printed(f.type()) ? skip_types(f) : f;
  }

  // A universe type or one with type variables is left out even in the full style.
  bool is_printed(Type t) const { return !readable_ && !t.is(TypeKind::Universe) && !t.has_vars(); }

  void generic(Form f) {
    // The head goes through `Juxtaposed` unless it has a prefix name, so `f` applied to -1 becomes
    // `(f (-1))`.
    put("(");
    if (const std::optional<std::string_view> name = prefix_name(f.head())) {
      put(*name);
    } else {
      put(Juxtaposed{f.head()});
    }
    for (Form arg : f.args()) put(" ", Juxtaposed{arg});
    put(")");
  }

  /// The name that an operator written before its two operands has, which reads back as the
  /// operator also where it has another number of them.
  static std::optional<std::string_view> prefix_name(Form head) {
    if (head.is_const(Lt)) return "intless";
    if (head.is_const(Plus)) return "intplus";
    if (head.is_const(Mult)) return "inttimes";
    return std::nullopt;
  }

  // The name is dereferenced unchecked, so only operators known to `prefix_name` may be passed:
  // `Lt`, `Plus` and `Mult`.
  void prefix(ConstValue op, Form a, Form b) {
    put("(", *prefix_name(Form::constant(op)), " ", Juxtaposed{a}, " ", Juxtaposed{b}, ")");
  }

  void infix(Form a, std::string_view op, Form b) {
    // Atoms are joined tightly, and `minimal_join` keeps signs apart: `x` minus -1 becomes `(x-
    // -1)`. Other operands are written straight into the buffer with the operator's own blanks.
    if (is_atom(a) && is_atom(b)) return put("(", tight_infix(wr_atom(a), op, wr_atom(b)), ")");
    put("(", a, op, b, ")");
  }

  void cardinality_constraint(ConstValue op, Form set, Form bound) {
    // The bound must be an integer literal. Otherwise the exception ends the whole print and the
    // text written so far is lost.
    if (!bound.is_const(IntConst)) {
      throw Failure("vcprint.isa_form: non-constant cardinality constraint");
    }
    put("(", string_of_const(op), bound, " ", set, ")");
  }

  void binding_construct(Form f) {
    switch (f.binder_kind()) {
      case Lambda: return quantified(symbol("%", "\\<lambda>"), f);
      case Forall: return quantified(symbol("ALL", "\\<forall>"), f);
      case Exists: return quantified(symbol("EX", "\\<exists>"), f);
      case Comprehension: return comprehension(f.vars(), f.body());
    }
  }

  // In the full style each variable has its type, as in `(ALL (x::int) (y::int). p)`.
  void quantified(std::string_view keyword, Form f) {
    const auto bindings =
        Util::join(" ", f.vars(), [&](const TypedIdent& v) { return binding(v); });
    put("(", keyword, " ", bindings, ". ", f.body(), ")");
  }

  /// A set of tuples is written as the reader makes it of `{(x, y). P}`: the elements `t` for which
  /// `EX x y. t = (x, y) & P`. The name `t` is the first of its kind that the body does not use.
  void comprehension(const TypedIdents& vars, Form body) {
    if (vars.size() == 1) return put("{", wr_ident(vars[0].name), ". ", body, "}");
    // A name among `vars` would be captured by the inner `EX`, and one free in the body would be
    // captured by the new set variable. If the body uses `tuple`, the next candidate is `tuple_1`.
    const auto taken = [&](Ident x) {
      return body.free_names().contains(x) ||
             std::ranges::find(vars, x, &TypedIdent::name) != vars.end();
    };
    Ident tuple("tuple");
    for (int k = 1; taken(tuple); ++k) tuple = Ident("tuple_" + std::to_string(k));
    const Form components =
        Form::app(Tuple, Util::map(vars, [](const TypedIdent& v) { return Form::var(v.name); }));
    // A conjunction is one with the equation, as the reader makes it.
    Forms conjuncts{Form::app(Eq, {Form::var(tuple), components})};
    // A body `p & q` gives three conjuncts, `t = (x, y) & p & q`, and not a conjunction nested in
    // another.
    if (body.is_app() && body.op() == And) {
      conjuncts.insert(conjuncts.end(), body.args().begin(), body.args().end());
    } else {
      conjuncts.push_back(body);
    }
    // The variables keep their types here, so the full style shows them in the `EX` although the
    // set variable has none.
    const Form is_member = Form::binder(Exists, vars, Form::app(And, conjuncts));
    put("{", wr_ident(tuple), ". ", is_member, "}");
  }

  // Expects a formula already stripped of annotations. An atom with a simple type is written
  // `(x::int)`, a compound one `((f x) :: int)`.
  void annotated(Form f, Type t) {
    if (!is_printed(t)) return put(f);
    if (is_atom(f) && is_simple(t))
      return put("(", tight_infix(wr_atom(f), " :: ", wr_type(t)), ")");
    put("(", f, " :: ", wr_type(t), ")");
  }

  bool readable_;
  std::string out_;
};

// Sums and records are shown by a fixed word, and `type` is read only for an abbreviation.
std::string wr_definition_body(const TypeDef& definition) {
  switch (definition.kind) {
    case TypeDef::Kind::Sum: return "aSumType";
    case TypeDef::Kind::Record: return "aRecordType";
    case TypeDef::Kind::Abbreviation: break;
  }
  return wr_type(definition.type);
}

}  // namespace

// Each call makes its own printer, so calls do not affect each other. A `Failure` from a
// cardinality constraint passes through to the caller.
std::string wr_form(Form f) { return Printer(Style::Full).text_of(f); }

std::string short_string_of_form(Form f) { return Printer(Style::Readable).text_of(f); }

std::string quoted_form(Form f) { return '"' + wr_form(f) + '"'; }

std::string wr_form_list(std::string_view separator, const Forms& fs) {
  return parenthesized(Util::join(separator, fs, wr_form));
}

// Products take their parts through `wr_inner_type`, so the parts stay distinct: `(int * (int
// set))`.
std::string wr_type(Type t) {
  switch (t.kind()) {
    case TypeKind::Var: return "'" + t.name().str();
    case TypeKind::App: return wr_type_application(t);
    case TypeKind::Fun: return wr_function_type(t);
    case TypeKind::Prod: return parenthesized(Util::join(" * ", t.args(), wr_inner_type));
    case TypeKind::Universe: break;
  }
  return "universe";
}

void print_form(Form f) { Util::voice().amsg(Common::pad + wr_form(f) + "\n"); }

void print_type(Type t) { Util::voice().amsg(Common::pad + wr_type(t) + "\n"); }

std::string wr_binding(const TypedIdent& v) {
  // Only a universe type is omitted. A type with variables is shown, as in `(x::'a)`, whereas an
  // annotation with such a type is dropped.
  if (v.type.is(TypeKind::Universe)) return wr_ident(v.name);
  return parenthesized(wr_ident(v.name) + "::" + wr_type(v.type));
}

std::string wr_bindings(const TypedIdents& vs) { return Util::join(" ", vs, wr_binding); }

std::string wr_tuple(const TypedIdents& vs) {
  return parenthesized(Util::join(", ", vs, wr_binding));
}

// An environment of two variables reads `{|(x::int), (y::bool)|}`, and an empty one `{||}`.
std::string string_of_env(const TypeEnv& env) {
  return "{|" + Util::join(", ", env, wr_binding) + "|}";
}

std::string string_of_typedef(const TypeDef& definition) {
  const std::string params =
      Util::join(", ", definition.params, [](Ident param) { return "'" + param.str(); });
  // Parameters stand directly before the name, without a blank: a sum type `tree` with parameter
  // `a` gives `type ('a)tree = aSumType`. Without parameters the parentheses are left out.
  return "type " + (params.empty() ? "" : parenthesized(params)) + definition.name.str() + " = " +
         wr_definition_body(definition);
}

}  // namespace vanto::PrintForm
