/*
 * Prints a first-order proof problem in DFG, the input syntax of SPASS. Writer::file first settles
 * whether sorts are written, then puts together the symbol list, the declarations if sorts are
 * wanted, the axioms with the hypotheses, and the goal as conjecture. Formulas are printed
 * recursively: spass_pretty_print handles connectives and atoms, and term and applied call each
 * other for the terms below. Symbols are spelled by function_name and predicate_name through the
 * one table names_, so the lists and the formulas ask for a symbol in the same way.
 */
#include "provers/dfg_writer.h"

#include <algorithm>

#include "util/format.h"
#include "util/overloaded.h"
#include "util/strings.h"

namespace vanto::SpassPrettyPrinter {

namespace Fol = FolTranslation;
using FirstOrder::Problem;
using FirstOrder::Signature;
using Fol::Sort;
using Fol::Term;

namespace {

// The same for every problem. In DFG `{*` and `*}` enclose free text.
constexpr const char* descriptions =
    "list_of_descriptions.\n"
    "name({*a Vanto proof obligation*}).\n"
    "author({* The Vanto (tm) system *}).\n"
    "status(unknown).\n"
    "description({* If it could be described, we would not need a prover. *}).\n"
    "end_of_list.\n\n";

/// The keywords of DFG that are all capitals, and the variables of the declarations.
std::vector<std::string_view> reserved_words() {
  // Capitals matter because upper_name spells variables and predicates in them. The entries with
  // two underscores matter for functions: one named `v_` would become `v__` by the underscore that
  // function_name appends.
  return {"AED", "DL",  "EML", "KBO", "RPOS", "SPASS", "URR",
          "v__", "i__", "k__", "t__", "o__",  "r__"};
}

std::string sort_word(const Sort& sort) { return FirstOrder::sort_word(sort, "obj", "int"); }

// A sort is written like a predicate with one argument, as in `obj(c_)`.
std::string of_sort(const Sort& sort, const std::string& term) {
  return sort_word(sort) + "(" + term + ")";
}

// A quantifier at any depth counts, not just an outermost one.
bool binds_truth_value(const Fol::Translated& f) {
  bool found = false;
  for_each_subformula(f.formula, [&](const Fol::Formula& g) {
    for (const Fol::SortedName& v : bound_by(g)) found = found || v.sort.is(Sort::B);
  });
  return found;
}

}  // namespace

// The option only sets the start value: file can switch sorts on, never off.
Writer::Writer(const Common::Options& options)
    : with_sorts_(Common::flag_positive(options, "SpassSortGuards")), names_(reserved_words()) {}

// Once a problem has switched sorts on, they stay on for later calls on the same Writer.
std::string Writer::file(Form original, const Problem& problem) {
  // Without sorts, "there are only two truth values" would be said of objects and numbers too.
  with_sorts_ = with_sorts_ || binds_truth_value(problem.goal) ||
                std::ranges::any_of(problem.hypotheses, binds_truth_value);
  const Signature signature = problem.signature(problem.hypotheses);
  std::string text = FirstOrder::head_comment(original) + "begin_problem(vanto).\n" + descriptions;
  text += symbols(signature);
  if (with_sorts_) text += declarations(signature);
  return text + formulae(problem) + "end_problem.\n";
}

std::string Writer::symbols(const Signature& signature) {
  // Both signature maps have the symbol with its arity as key, which `list` reads itself; only the
  // way to the name differs. A function `f` of one argument gives `functions[(f_, 1)].`, and a
  // kind without entries is left out altogether.
  const auto list = [](const char* kind, const auto& entries, const auto& name_of) {
    const std::string items = Util::join(", ", entries, [&](const auto& entry) {
      return fmt::format("({}, {})", name_of(entry), entry.first.arity);
    });
    return items.empty() ? items : fmt::format("{}[{}].\n", kind, items);
  };
  std::string text = "list_of_symbols.\n";
  text += list("functions", signature.functions, [&](auto& e) { return function_name(e.second); });
  text +=
      list("predicates", signature.predicates, [&](auto& e) { return predicate_name(e.first); });
  // The sorts are listed even when no declarations follow. `obj` and `int` have to match the words
  // that sort_word passes on.
  return text + "sorts[int,obj,bool,float,unknown_sort].\nend_of_list.\n\n";
}

std::string Writer::declarations(const Signature& signature) {
  std::string text = "list_of_declarations.\n";
  for (const Term& t : signature.sorted_terms()) {
    // A constant needs no quantifier: its declaration is a plain fact such as `int(c_).`
    if (t.args.empty()) {
      text += of_sort(t.sort, function_name(t)) + ".\n";
      continue;
    }
    // The argument variables are written as they stand, without names_, so their spellings have to
    // be among the reserved words. A function `f` from objects to objects gives
    // `forall([obj(v__)], obj(f_(v__))).` if its argument is called `v__`.
    const auto bare = [](const Term& v) { return v.name.str(); };
    const auto sorted = [](const Term& v) { return of_sort(v.sort, v.name.str()); };
    const std::string call = function_name(t) + "(" + Util::join(", ", t.args, bare) + ")";
    text +=
        fmt::format("forall([{}], {}).\n", Util::join(", ", t.args, sorted), of_sort(t.sort, call));
  }
  for (const auto& [symbol, args] : signature.predicates) {
    // Without arguments there are no sorts to declare.
    if (args.empty()) continue;
    text += fmt::format("predicate({}, {}).\n", predicate_name(symbol),
                        Util::join(", ", args, [](const Term& t) { return sort_word(t.sort); }));
  }
  return text + "end_of_list.\n\n";
}

std::string Writer::formulae(const Problem& problem) {
  const auto formula = [&](const Fol::Formula& f) {
    return "formula(" + spass_pretty_print(f) + ").";
  };
  std::string text = "list_of_formulae(axioms).\n";
  for (const Fol::Formula& axiom : problem.axioms) text += formula(axiom) + "\n";
  for (const Fol::Translated& hypothesis : problem.hypotheses)
    text += FirstOrder::source_comment(hypothesis.source) + formula(hypothesis.formula) + "\n\n";
  // The goal is written as it is, not negated: SPASS negates the conjectures itself.
  text += "end_of_list.\n\n\nlist_of_formulae(conjectures).\n";
  text += FirstOrder::source_comment(problem.goal.source) + formula(problem.goal.formula);
  return text + "end_of_list.\n";
}

// Kinds of formula without a case of their own reach the generic last one and throw, so the
// problem must have been reduced to the kinds above it.
std::string Writer::spass_pretty_print(const Fol::Formula& f) {
  using Text = std::string;
  return f.visit(Overloaded{
      [](const Fol::True&) -> Text { return "true"; },
      [](const Fol::False&) -> Text { return "false"; },
      [&](const Fol::BoolVar& b) {
        // A Boolean variable is a predicate of arity 0, here and in its negated form, so both ask
        // for the same name.
        return predicate_name({b.name, 0});
      },
      [&](const Fol::NegatedBoolVar& b) {
        return "not(" + predicate_name({b.name, 0}) + ")";
      },
      [&](const Fol::Negation& g) { return junction("not", {g.operand}); },
      [&](const Fol::Conjunction& g) {
        // An empty conjunction is true and an empty disjunction below is false; `and()` without
        // operands would not be a DFG term.
        return g.members.empty() ? "true" : junction("and", g.members);
      },
      [&](const Fol::Disjunction& g) {
        return g.members.empty() ? "false" : junction("or", g.members);
      },
      [&](const Fol::Forall&) { return quantified("forall", f); },
      [&](const Fol::Exists&) { return quantified("exists", f); },
      [&](const Fol::Equality& e) {
        return applied("equal", {e.left, e.right});
      },
      [&](const Fol::Predicate& p) {
        return applied(predicate_name({p.name, p.args.size()}), p.args);
      },
      [](const auto&) -> Text { throw InvalidArgument("spass_pretty_print"); },
  });
}

std::string Writer::junction(const char* connective, const Fol::Formulas& members) {
  return fmt::format("{}({})", connective, Util::join(", ", members, [&](const auto& f) {
                       return spass_pretty_print(f);
                     }));
}

// Serves both quantifiers, since bound_by and parts_of take either. A sorted variable `x` appears
// as `obj(_X)`, one of unknown sort as `_X` even when sorts are on.
std::string Writer::quantified(const char* quantifier, const Fol::Formula& f) {
  const std::string vars = Util::join(", ", bound_by(f), [&](const Fol::SortedName& v) {
    const std::string name = term(v.variable());
    return with_sorts_ && !v.sort.is(Sort::Unknown) ? of_sort(v.sort, name) : name;
  });
  const std::string body = spass_pretty_print(parts_of(f).front());
  // An empty variable list is dropped together with its quantifier, leaving the body.
  return vars.empty() ? body : fmt::format("{}( [{}], {})", quantifier, vars, body);
}

std::string Writer::term(const Term& t) {
  return t.is(Term::Variable) ? upper_name(t.name, "variable") : applied(function_name(t), t.args);
}

std::string Writer::applied(std::string head, const Fol::Terms& args) {
  // Constants and predicates without arguments are written without parentheses.
  if (args.empty()) return head;
  return head + "(" + Util::join(", ", args, [&](const Term& arg) { return term(arg); }) + ")";
}

std::string Writer::upper_name(Ident name, std::string_view role) {
  const std::string& text = name.str();
  // The underscore keeps apart names that differ only in the case of their first letter: `x`
  // becomes `_X` and `X` stays `X`. `Xy` and `XY` both ask for `XY`, so telling those apart is
  // left to names_.
  const std::string usual = (Util::is_upper(text[0]) ? "" : "_") + uppercase(text);
  return names_.spell({text, role, usual, NameTable::Initial::Any});
}

std::string Writer::predicate_name(FirstOrder::Symbol symbol) {
  // The arity is part of the role, so `p` with one argument and `p` with two are separate requests
  // to names_, as they are separate symbols in the signature.
  return upper_name(symbol.name, fmt::format("predicate/{}", symbol.arity));
}

/// DFG has many keywords in lower case, but none that ends with an underscore.
std::string Writer::function_name(const Term& t) {
  // Numbers are written as digits and bypass names_.
  if (t.is(Term::Int)) return std::to_string(t.number);
  const std::string& name = t.name.str();
  // `Next` asks for `next_`. As `next` does the same, names_ gets the original name as well.
  return names_.spell({name, fmt::format("function/{}", t.args.size()), lowercase(name) + "_"});
}

}  // namespace vanto::SpassPrettyPrinter
