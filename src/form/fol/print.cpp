/*
 * Turns formulas and terms into text by recursion, joining the texts of the parts and wrapping
 * them according to the kind of node. Sorts are not printed, so variables that differ only in sort
 * look alike.
 */
#include "form/fol/print.h"

#include "util/overloaded.h"
#include "util/strings.h"

namespace vanto::FolTranslation {
namespace {

std::string applied(const std::string& head, const Terms& args) {
  return head + "(" + Util::join(",", args, string_of_no_fw) + ")";
}

// A relation is written as a call, f(o,a), and the other kinds as infix in parentheses, such as (x
// : s) or (x = y).
std::string string_of_atom(const Atom& atom) {
  if (atom.kind == Atom::Relation) return applied(atom.name.str(), atom.args);
  const char* infix = atom.kind == Atom::Member ? " : " : " = ";
  return "(" + Util::join(infix, atom.args, string_of_no_fw) + ")";
}

}  // namespace

std::string string_of_no_fw(const Term& t) {
  switch (t.kind) {
    case Term::True_o: return "True";
    case Term::False_o: return "False";
    case Term::Null: return null_symbol;
    case Term::Int: return std::to_string(t.number);
    case Term::Vo:
    case Term::Vs:
    case Term::Fo:
    case Term::Fs:
    case Term::ArrayStateVar: return t.name.str();
    case Term::Fun:
    case Term::Tuple_o: return applied(t.name.str(), t.args);
    case Term::ArrayRead: return applied("ArrayRead", t.args);
    case Term::FieldRead_o:
    // The term stores the object first, but the text puts the field first: reading f of o gives
    // FieldRead(f,o).
    case Term::FieldRead_s: return applied("FieldRead", {t.args[1], t.args[0]});
    default: throw InvalidArgument("FolTranslation.string_of_no_fw");
  }
}

std::string string_of_fol_fw(const Formula& f) {
  using Text = std::string;
  // The parts are printed before the kind of `f` is examined, so an unprintable formula at any
  // depth throws from here. For a leaf both texts are empty. A quantified example comes out as All
  // x. or(~ (x = null), p).
  const Text parts = Util::join(", ", parts_of(f), string_of_fol_fw);
  const Text vars = Util::join(" ", bound_by(f), [](const SortedName& v) { return v.name.str(); });
  return f.visit(Overloaded{
      [](const True&) -> Text { return "True"; },
      [](const False&) -> Text { return "False"; },
      [](const BoolVar& b) { return b.name.str(); },
      [](const NegatedBoolVar& b) { return "~ " + b.name.str(); },
      [&](const Negation&) { return "~ " + parts; },
      [&](const Conjunction&) { return "and(" + parts + ")"; },
      [&](const Disjunction&) { return "or(" + parts + ")"; },
      [&](const Forall&) { return "All " + vars + ". " + parts; },
      [&](const Exists&) { return "EX " + vars + ". " + parts; },
      [](const Atom& atom) { return string_of_atom(atom); },
      [](const auto&) -> Text { throw InvalidArgument("FolTranslation.string_of_fol_fw"); },
  });
}

}  // namespace vanto::FolTranslation
