/*
 * Builds the text of one benchmark: a header quoting the original sequent, declarations for the
 * environment, then the assumptions and the formula. `convert_to_smt_string` writes the header and
 * leaves the rest to a `Printer`, whose `write` overloads recurse over the forms and append to one
 * string. Declarations and formulas agree on the spelling of a variable through `symbol`, which
 * remembers its first answer. A form or type that cannot be expressed raises a `Failure`, and the
 * text written so far is lost with the printer.
 */
#include "smtlib/benchmark.h"

#include <cctype>
#include <unordered_map>

#include "form/builders.h"
#include "form/match.h"
#include "form/ml_print_form.h"
#include "form/print_form.h"
#include "form/special_predicates.h"
#include "form/type_builders.h"
#include "util/debug.h"
#include "util/errors.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/name_table.h"
#include "util/strings.h"
#include "util/work_limit.h"

namespace vanto::SmtPrint {

using namespace FormUtil;

namespace {

constexpr auto debug_id = Debug::register_debug_module("SmtPrint");

/// In the order of `SimpleType`. An array is an object.
const std::vector<std::string_view>& builtin_sorts() {
  // `sort_name` indexes this list with a type constructor, so the positions must follow the
  // enumeration. The list also seeds `sorts_`, which keeps a user's type called `Int` from taking
  // the built-in name.
  static const std::vector<std::string_view> names = {"",    "Unit", "Int",  "String", "Bool",
                                                      "Obj", "Set",  "List", "Obj"};
  return names;
}

std::string operator_name(ConstValue c) {
  switch (c) {
    case Or: return "or";
    case And: return "and";
    case Not: return "not";
    case Iff: return "iff";
    case UMinus: return "~";
    case Div: return "/";
    case Ite: return "ite";
    default: return string_of_const(c);
  }
}

/// The words of the format, and every constant: one that is left in must not pass for a variable.
const NameTable& symbols_of_empty_benchmark() {
  static const NameTable table = [] {
    NameTable names({"forall", "exists", "true", "false", "implies", "xor", "let", "flet",
                     "distinct", "if_then_else", "benchmark", "sat", "unsat", "unknown"},
                    "?$'");
    // Constants below `Eq` are skipped. `write_constant` splits at the same point, so a change to
    // the enumeration concerns both.
    for (int c = Eq; c < NoOp; ++c) names.reserve(operator_name(ConstValue(c)));
    return names;
  }();
  return table;
}

// Collects depth first, each sort once, with an applied type reduced to its constructor. For
// `[obj, int] => obj list` it adds the object sort and then the list sort. An array is passed over
// because its name is that of the object sort, which would then be declared twice.
void get_sorts(Types& sorts, Type type) {
  const auto add = [&](Type sort) {
    if (!Util::contains(sorts, sort)) sorts.push_back(sort);
  };
  if (type.is(TypeKind::Universe) || type.is(TypeKind::Var)) return add(type);
  if (type.is(TypeDefined)) {
    add(Type::defined(type.name()));
  } else if (type.is(TypeKind::App) && !type.is(TypeInt) && !type.is(TypeBool) &&
             !type.is(TypeSet) && !type.is(TypeArray)) {
    add(Type::app(type.constructor()));
  }
  for (Type arg : type.args()) get_sorts(sorts, arg);
  if (type.is(TypeKind::Fun)) get_sorts(sorts, type.result());
}

bool is_sort(Type type) {
  return type.is(TypeKind::Var) || (type.is(TypeKind::App) && type.args().empty());
}

/// Writes one benchmark, in which no two symbols and no two sorts are spelled alike.
class Printer {
 public:
  std::string print(const SmtTranslate::Problem& problem) && {
    write_declarations(problem.env);
    out_ += "\n";
    for (Form assumption : problem.assumptions) {
      out_ += "  :assumption ";
      write(assumption);
      out_ += "\n";
    }
    out_ += "\n  :formula    ";
    write(problem.formula);
    out_ += "\n\n  :status     unknown\n)";
    return std::move(out_);
  }

 private:
  const std::string& symbol(Ident x) {
    // A reference to the map's slot, so that the assignment below fills the cache. A bound
    // variable and a global of the same name share the slot and thus the spelling.
    const std::string*& spelling = spellings_[x];
    if (!spelling) {
      const bool marked = x.str().starts_with('?');
      spelling = &symbols_.spell(
          {.name = x.str(),
           .usual = smt_ident(x.str()),
           .initial = marked ? NameTable::Initial::Any : NameTable::Initial::Letter});
    }
    return *spelling;
  }

  std::string sort_name(Type type) {
    if (type.is(TypeKind::Var))
      return sorts_.spell({.name = type.name().str(), .role = "variable"});
    if (type.is(TypeDefined)) return sorts_.spell(type.name().str());
    return std::string(builtin_sorts()[type.constructor()]);
  }

  std::string sort_text(const Types& types) {
    return Util::join(" ", types, [&](Type type) { return sort_text(type); });
  }

  std::string sort_text(Type type) {
    if (is_sort(type)) return sort_name(type);
    if (type.is(TypeKind::Universe))
      throw Failure("string_of_typeform: Not yet implemented:\n" + MlPrintForm::wr_type(type));
    // Functions and products are flattened: `[obj, int] => bool` gives `Obj Int Bool`.
    if (type.is(TypeKind::Fun)) return sort_text(Util::concat(type.args(), Types{type.result()}));
    if (type.is(TypeKind::Prod)) return sort_text(type.args());
    const std::string constructor = sort_name(type);
    return constructor + " " + sort_text(type.args());
  }

  void write_declarations(const TypeEnv& env) {
    Types sorts;
    for (const TypedIdent& entry : env) get_sorts(sorts, entry.type);
    for (Type sort : Util::reversed(sorts))
      out_ += fmt::format("  :extrasorts ({})\n", sort_text(sort));
    // `write_triggered` replaces a trigger by its arguments, so the name needs no declaration.
    for (const TypedIdent& entry : env)
      if (!is_trigger(entry.name)) write_declaration(entry);
  }

  /// A set is declared as a predicate, and a function to sets takes the element last.
  void write_declaration(const TypedIdent& entry) {
    using namespace SmtTranslate;
    const Ident x = entry.name;
    // Formulas hold these as constants, which `write_constant` spells without the name table.
    // Going through `symbol` could give the declaration a different spelling.
    const bool constant = x == null_symbol || x == array_read_symbol || x == array_write_symbol;
    const std::string& name = constant ? x.str() : symbol(x);

    const Type type = normalize_type(entry.type);
    const bool function = type.is(TypeKind::Fun);
    const Type result = function ? type.result() : type;
    const bool set = result.is(TypeSet) && result.args().size() == 1;
    if (!function && !is_sort(type) &&
        !(set && type.args()[0].is(TypeKind::App) && is_sort(type.args()[0])))
      throw Failure(fmt::format("smt_extras: {} {}", name, PrintForm::wr_type(entry.type)));

    // The result comes last, is left out for a truth value, and gives way to the element for a
    // set: `n : int` gives `:extrafuns ((n Int))`, `f : obj => int set` gives `:extrapreds ((f Obj
    // Int))`, and `b : bool` gives `:extrapreds ((b))`.
    Types signature = function ? type.args() : Types{};
    if (!result.is(TypeBool)) signature.push_back(set ? result.args()[0] : result);
    out_ +=
        fmt::format("  :{} (({}{}{}))\n", set || result.is(TypeBool) ? "extrapreds" : "extrafuns",
                    name, signature.empty() ? "" : " ", sort_text(signature));
  }

  void write(Form f) {
    Util::WorkLimit::check();
    if (f.is_var()) {
      out_ += symbol(f.name());
    } else if (f.is_const()) {
      write_constant(f);
    } else if (f.is_app()) {
      write_application(f);
    } else if (f.is_binder(Forall) || f.is_binder(Exists)) {
      write_quantifier(f);
    } else {
      Util::voice().amsg("\n" + MlPrintForm::wr_form(f) + "\n");
      throw Failure("smt_string: Can't convert " + PrintForm::wr_form(f));
    }
  }

  void write(const Forms& fs, std::string_view separator) {
    std::string_view gap;
    for (Form f : fs) {
      out_ += std::exchange(gap, separator);
      write(f);
    }
  }

  void write_constant(Form c) {
    // A numeral has no sign in this format: -5 is written `(~ 5)`, with `substr` removing the
    // minus.
    if (c.is_const(IntConst) && c.int_value() < 0) {
      out_ += "(~ " + string_of_const(c).substr(1) + ")";
    } else {
      out_ += c.value() < Eq ? string_of_const(c) : operator_name(c.value());
    }
  }

  void write_application(Form f) {
    if (f.head().is_app())
      return write(Form::app(f.head().head(), Util::concat(f.head().args(), f.args())));
    // A tuple adds no parentheses, so `f (x, (y, z))` becomes `(f x y z)`, in step with the flat
    // products of `sort_text`.
    if (f.op() == Tuple) return write(f.args(), " ");
    if (f.op() == Elem)
      throw Failure(fmt::format("smt_string did not expect: {}\n", PrintForm::wr_form(f)));

    // The closure is reflexive, hence the equation beside the transitive part: `(or (= a b) (r a b
    // : transclose))`.
    if (Form r, a, b; match(f, app(named(rtrancl_pt_name), &r, &a, &b))) {
      out_ += "(or ";
      write(mk_eq(a, b));
      out_ += " (";
      write({r, a, b}, " ");
      out_ += " : transclose))";
      return;
    }
    out_ += "(";
    // Reading the field `next` of `x` is written `(next x)`: the field itself serves as the
    // function.
    if (f.op() != FieldRead && f.op() != FieldWrite) {
      write(f.head());
      out_ += " ";
    }
    write(f.args(), " ");
    out_ += ")";
  }

  void write_quantifier(Form f) {
    out_ += f.is_binder(Forall) ? "(forall " : "(exists ";
    for (const auto& [x, type] : f.vars()) {
      if (!is_sort(type))
        throw Failure(fmt::format("Formulas in smtlib cannot have quantification over type: {}\n",
                                  PrintForm::wr_type(type)));
      out_ += fmt::format("({} {}) ", symbol(x), sort_name(type));
    }
    // `write_triggered` returns false before it has written anything, so the plain body can still
    // follow.
    if (!f.is_binder(Forall) || !write_triggered(f.body())) write(f.body());
    out_ += ")";
  }

  /// Writes nothing unless `body` is a trigger predicate, perhaps negated.
  bool write_triggered(Form body) {
    Ident head;
    Forms args;
    const auto trigger = app_args(var(&head), &args);
    if (!match(body, either(trigger, op(Not, trigger))) || !is_trigger(head)) return false;
    Debug::debug_msg(debug_id, [&] {
      return fmt::format("found smt_trigger ...\n{} \n{}\n", PrintForm::wr_form(body),
                         MlPrintForm::wr_form(body));
    });
    if (args.empty()) throw Failure("SmtPrint.smt_string: empty trigger");
    // The first argument is the body proper and the others form the pattern. A negated trigger
    // negates that body alone, giving `(not P) :pat { t }`.
    write(body.op() == Not ? mk_not(args[0]) : args[0]);
    out_ += " :pat { ";
    write(Forms(args.begin() + 1, args.end()), "");
    out_ += " } ";
    return true;
  }

  NameTable symbols_ = symbols_of_empty_benchmark();
  NameTable sorts_{builtin_sorts(), "'"};
  // Points into `symbols_`, whose entries must stay in place while more names are spelled.
  std::unordered_map<Ident, const std::string*> spellings_;
  std::string out_;
};

}  // namespace

// A dot vanishes and capitalises what follows, `^` becomes `$`, and the first letter is lowered
// last: `A.b^c` gives `aB$c`. Distinct names can meet, as `a.b` and `aB` do, which
// `Printer::symbol` leaves to the name table. The characters are unsigned because `toupper` is
// undefined for most negative values.
std::string smt_ident(std::string_view name) {
  std::string text;
  bool after_dot = false;
  for (const unsigned char c : name) {
    if (c != '.') text += char(c == '^' ? '$' : after_dot ? std::toupper(c) : c);
    after_dot = c == '.';
  }
  if (!text.empty()) text[0] = char(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

std::string format_source(std::string_view text) {
  std::string source;
  for (const char c : text) {
    if (c == '{' || c == '}') source += '\\';
    source += c;
    if (c == '\n') source += '\t';
  }
  return source;
}

std::string convert_to_smt_string(const Sequent& source, std::string_view name,
                                  const SmtTranslate::Problem& problem) {
  // The line break and blanks before the closing brace keep a backslash at the end of the sequent
  // from escaping it. `name` goes in unchanged and must be a single word for `SmtScript` to read
  // the result.
  std::string text =
      fmt::format("(benchmark {}\n  :source {{\n\t{}\n   }}\n  :logic AUFLIA\n\n{}", name,
                  format_source(string_of_sequent(source)), Printer().print(problem));
  Debug::debug_msg(debug_id,
                   [&] { return "convert_to_smt_string finished with\n" + text + ".\n"; });
  return text;
}

}  // namespace vanto::SmtPrint
