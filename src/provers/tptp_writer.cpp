/*
 * Turns a first-order problem into TPTP text, adapting equality, truth values, negation and the
 * statement keyword to the prover at hand. Axioms are written before the hypotheses and the goal,
 * and each formula goes through `tptp_pretty_print`, which recurses over its cases and leaves
 * symbols to `predicate` and `term`. These two draw their spellings from the shared `names_`, so
 * the text depends on the order in which symbols are met.
 */
#include "provers/tptp_writer.h"

#include <array>

#include "util/format.h"
#include "util/fresh_names.h"
#include "util/lists.h"
#include "util/overloaded.h"
#include "util/strings.h"

namespace vanto::TptpPrettyPrinter {

namespace Fol = FolTranslation;
using FirstOrder::Problem;
using Fol::Sort;
using Fol::Term;
using Initial = NameTable::Initial;

namespace {

/// The guards of quantifiers, whose spelling the sort axioms share.
bool is_sort_predicate(Ident name) {
  return Util::contains(std::array{"Object", "Integer", "Boolean", "Float"}, name);
}

Ident fresh_lowercase_ident(const char* base) {
  return Util::fresh_name(std::string(base) + "_tptp");
}

}  // namespace

// Among the reserved words are those printed without a lookup: the bare `true` and `false` of
// `truth`, `equal`, and the sort guards. A user's function called `Object` must therefore get
// another spelling than `object`.
Writer::Writer(Prover prover)
    : prover_(prover),
      names_({"true", "false", "equal", "object", "integer", "boolean", "bool", "float",
              "unknown_sort"}) {}

std::string Writer::file(const Common::Options& options, Form original, const Problem& problem) {
  std::string text = FirstOrder::head_comment(original);
  text += "% =====================\n%  Some axioms \n% =================\n\n";
  text += axioms(problem);
  text += "% =====================\n% End of axioms \n% =================\n\n";
  if (Common::flag_positive(options, "SortGuards"))
    text += sort_axioms(problem.signature(problem.translation.hypotheses));
  return text + sequent(problem);
}

std::string Writer::formulas(const Problem& problem) {
  // Stored first because the operands of `+` may be evaluated in either order, and `axioms` and
  // `sequent` both change `names_`.
  const std::string text = axioms(problem);
  return text + sequent(problem);
}

std::string Writer::axioms(const Problem& problem) {
  return Util::join("", problem.axioms, [&](const Fol::Formula& axiom) {
    const Ident name = fresh_lowercase_ident("axiom");
    return statement(name.str(), "axiom", tptp_pretty_print(axiom)) + "\n\n";
  });
}

std::string Writer::sort_axioms(const FirstOrder::Signature& signature) {
  std::string text = "% ================\n% sort axioms\n\n";
  for (const Term& t : signature.sorted_terms()) {
    const std::string applied = term(t);
    // A constant has no parenthesis, so `find` gives `npos` and the whole text is kept: `c` yields
    // `sort_info_c`, and `f(X, Y)` yields `sort_info_f`.
    const std::string label = "sort_info_" + applied.substr(0, applied.find('('));
    const auto vars = Util::map(t.args, [](const Term& v) {
      return Fol::SortedName{v.name, v.sort};
    });
    // With the word `object`, a unary `f` gives `(! [X] : (object(f(X))))`. A constant has no
    // variables, and `quantified` then returns the bare `object(c)`.
    const std::string axiom = quantified(
        "!", vars,
        fmt::format("{}({})", FirstOrder::sort_word(t.sort, "object", "integer"), applied));
    text += statement(names_.spell({.name = label, .role = "label"}), "hypothesis", axiom) + "\n";
  }
  return text + "% ================\n% End of sort axioms\n\n";
}

std::string Writer::sequent(const Problem& problem) {
  const auto commented = [&](Ident name, const char* role, const Fol::Translated& f) {
    return FirstOrder::source_comment(f.source) +
           statement(name.str(), role, tptp_pretty_print(f.formula));
  };
  const std::string hypotheses = Util::join("\n\n\n", problem.hypotheses, [&](const auto& h) {
    return commented(fresh_lowercase_ident("hyp"), "hypothesis", h);
  });
  return hypotheses + "\n\n\n\n" + commented("goal", "conjecture", problem.goal);
}

std::string Writer::statement(std::string_view name, std::string_view role,
                              std::string_view text) const {
  const char* keyword = prover_ == Prover::OldParadox ? "input_formula" : "fof";
  return fmt::format("{}({}, {}, {}).", keyword, name, role, text);
}

std::string Writer::tptp_pretty_print(const Fol::Formula& f) {
  // The last handler is generic and catches each kind of formula without a handler of its own, so
  // a new kind compiles but throws `InvalidArgument` when printed.
  return f.visit(Overloaded{
      [&](const Fol::True&) { return truth(true); },
      [&](const Fol::False&) { return truth(false); },
      [&](const Fol::BoolVar& b) { return predicate(b.name, 0); },
      [&](const Fol::NegatedBoolVar& b) { return "~" + predicate(b.name, 0); },
      [&](const Fol::Negation& g) {
        const std::string operand = tptp_pretty_print(g.operand);
        // For Vampire, `p` becomes `(p => false)`, with the same bare `false` that `truth` prints
        // for it; the others get `~(p)`.
        return prover_ == Prover::Vampire ? "(" + operand + " => false)" : "~(" + operand + ")";
      },
      [&](const Fol::Conjunction& g) {
        // `junction` would print an empty list as `()`, so the neutral element is written instead:
        // true here, false for a disjunction.
        return g.members.empty() ? truth(true) : junction(g.members, " & ");
      },
      [&](const Fol::Disjunction& g) {
        return g.members.empty() ? truth(false) : junction(g.members, " | ");
      },
      [&](const Fol::Forall& g) { return quantified("!", g.vars, tptp_pretty_print(g.body)); },
      [&](const Fol::Exists& g) { return quantified("?", g.vars, tptp_pretty_print(g.body)); },
      [&](const Fol::Equality& e) {
        if (prover_ == Prover::Paradox) return "equal" + arguments({e.left, e.right});
        // Printed in a statement of its own, so that its symbols reach `names_` before those of
        // the right side.
        const std::string left = term(e.left);
        return "(" + left + " = " + term(e.right) + ")";
      },
      [&](const Fol::Predicate& p) {
        const std::string head = predicate(p.name, p.args.size());
        return head + arguments(p.args);
      },
      [](const auto&) -> std::string { throw InvalidArgument("tptp_pretty_print"); },
  });
}

std::string Writer::truth(bool value) {
  if (prover_ != Prover::OldParadox)
    return fmt::format("{}{}", prover_ == Prover::E ? "$" : "", value);
  // This dialect gets no truth constant: a fresh constant `c` is compared with itself,
  // `equal(c,c)` for true and `~equal(c,c)` for false.
  const std::string c = term(name_term(Term::Constant, fresh_lowercase_ident("paradx"), {}));
  return fmt::format("{0}equal({1},{1})", value ? "" : "~", c);
}

std::string Writer::junction(const Fol::Formulas& members, const char* sign) {
  return "(" + Util::join(sign, members, [&](const auto& f) { return tptp_pretty_print(f); }) + ")";
}

std::string Writer::quantified(const char* sign, const Fol::Variables& vars, std::string body) {
  if (vars.empty()) return body;
  const std::string names =
      Util::join(", ", vars, [&](const auto& v) { return term(v.variable()); });
  return fmt::format("({} [{}] : ({}))", sign, names, body);
}

// The arity is part of the role, so `p` with one argument and `p` with two are looked up as
// different symbols. Guards bypass the table because their words are reserved there.
std::string Writer::predicate(Ident name, std::size_t arity) {
  std::string usual = lowercase(name.str());
  if (is_sort_predicate(name)) return usual;
  return names_.spell({name.str(), fmt::format("predicate/{}", arity), usual, Initial::Lowercase});
}

std::string Writer::term(const Term& t) {
  const std::string& name = t.name.str();
  if (t.is(Term::Int)) return std::to_string(t.number);
  // TPTP tells variables from functions by the case of the first letter, hence the different
  // initials here and below.
  if (t.is(Term::Variable))
    return names_.spell({name, "variable", uppercase(name), Initial::Uppercase});

  std::string head = names_.spell(
      {name, fmt::format("function/{}", t.args.size()), lowercase(name), Initial::Lowercase});
  if (t.is(Term::Constant)) return head;
  if (t.sort.is(Sort::Tuple)) throw Failure("broken : tuple survived !");
  return head + arguments(t.args);
}

std::string Writer::arguments(const Fol::Terms& args) {
  return "(" + Util::join(", ", args, [&](const Term& arg) { return term(arg); }) + ")";
}

}  // namespace vanto::TptpPrettyPrinter
