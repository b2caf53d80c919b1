/*
 * Holds a constant table of operators with their priorities and looks entries up by spelling and
 * kind. Small constructors turn Isabelle's declaration forms into the least priorities of the
 * operands, so an entry can be compared with its declaration.
 */
#include "form/isabelle_fixity.h"

#include <algorithm>

namespace vanto::IsabelleFixity {
namespace {

// Isabelle's `infixl p` reads its operands at priorities p and p + 1, `infixr p` at p + 1 and p,
// and `infix p` both at p + 1.
constexpr Fixity infixl(std::string_view spelling, int p, std::string_view where) {
  // With p = 65, `a - b - c` can only be `(a - b) - c`: the left operand may have priority 65, the
  // right one needs 66.
  return {spelling, Kind::Infix, p, p, p + 1, where};
}
constexpr Fixity infixr(std::string_view spelling, int p, std::string_view where) {
  // The mirror image: with p = 25, `a --> b --> c` is `a --> (b --> c)`.
  return {spelling, Kind::Infix, p + 1, p, p, where};
}
constexpr Fixity infix(std::string_view spelling, int p, std::string_view where) {
  // Neither operand may have priority p itself, so `a < b < c` has no reading without brackets.
  return {spelling, Kind::Infix, p + 1, p, p + 1, where};
}
// `operand` and `p` are separate because they can differ: `~ ~ a` is read, as 40 suffices for 40,
// but `- - a` is not, as the inner minus makes 80 and the outer one needs 81.
constexpr Fixity prefix(std::string_view spelling, int operand, int p, std::string_view where) {
  return {spelling, Kind::Prefix, 0, p, operand, where};
}

// ASCII and symbol spellings need an entry each, since lookup compares the text exactly. A
// spelling may recur under another kind, as `-` does, but within a kind only its first entry would
// be found.
constexpr Fixity table[] = {
    // clang-format off
    infixr("==>",              1,  "Pure"),
    // Pure's `==` groups to the right in old Isabelles and not at all in new ones; where both
    // read a text, they read it alike.
    infix("==",                2,  "Pure"),
    {"::", Kind::Infix, 4, 3, 0,   "Pure: \"_::_\" [4, 0] 3"},
    prefix("%",         3, 3,      "Pure: \"%_. _\" [0, 3] 3"),
    prefix("\\<lambda>", 3, 3,     "Pure"),
    prefix("ALL",       10, 10,    "HOL: binder 10"),
    prefix("EX",        10, 10,    "HOL: binder 10"),
    prefix("\\<forall>", 10, 10,   "HOL: binder 10"),
    prefix("\\<exists>", 10, 10,   "HOL: binder 10"),
    prefix("if",        10, 10,    "HOL: \"if _ then _ else _\" [0, 0, 10] 10"),
    prefix("let",       10, 10,    "HOL: \"let _ in _\" [0, 10] 10"),
    infixr("-->",              25, "HOL"),
    infixr("\\<longrightarrow>", 25, "HOL"),
    infixr("<->",              25, "HOL, in ASCII"),
    infixr("|",                30, "HOL"),
    infixr("\\<or>",           30, "HOL"),
    infixr("&",                35, "HOL"),
    infixr("\\<and>",          35, "HOL"),
    prefix("~",         40, 40,    "HOL: \"~ _\" [40] 40"),
    prefix("\\<not>",   40, 40,    "HOL"),
    infixl("=",                50, "HOL, for input"),
    infixl("~=",               50, "HOL, in ASCII"),
    infix("\\<noteq>",         50, "HOL"),
    infix("<",                 50, "Orderings"),
    infix("<=",                50, "Orderings"),
    infix("\\<le>",            50, "Orderings"),
    infix(">",                 50, "Orderings"),
    infix(">=",                50, "Orderings"),
    infix("\\<ge>",            50, "Orderings"),
    infix(":",                 50, "Set"),
    infix("\\<in>",            50, "Set"),
    infix("~:",                50, "Set"),
    infix("\\<notin>",         50, "Set"),
    infix("\\<subseteq>",      50, "Set"),
    infix("\\<subset>",        50, "Set"),
    infixl("===",              50, "Vanto.thy"),
    infixl("Un",               65, "Set"),
    infixl("\\<union>",        65, "Set"),
    infixl("+",                65, "Groups"),
    infixl("-",                65, "Groups"),
    infixl("\\<setminus>",     65, "Vanto.thy"),
    infixl("Int",              70, "Set"),
    infixl("\\<inter>",        70, "Set"),
    infixl("*",                70, "Groups"),
    infixl("div",              70, "Vanto.thy"),
    infixl("mod",              70, "Vanto.thy"),
    prefix("-",         81, 80,    "Groups: \"- _\" [81] 80"),
    infixr("``",               90, "Relation"),
    {"^*", Kind::Postfix, 1000, 999, 0, "Transitive_Closure: \"_^*\" [1000] 999"},
    // clang-format on
};

}  // namespace

std::span<const Fixity> operators() { return table; }

// The result points into the constant table, so it stays valid and nobody frees it; null means
// that the table lacks the operator.
const Fixity* find(std::string_view spelling, Kind kind) {
  const auto found = std::ranges::find_if(
      table, [&](const Fixity& f) { return f.spelling == spelling && f.kind == kind; });
  return found == std::end(table) ? nullptr : found;
}

}  // namespace vanto::IsabelleFixity
