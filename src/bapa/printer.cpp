// BAPA formulas in the style of LaTeX.
#include "bapa/formula.h"
#include "util/strings.h"

namespace vanto::Alpha {
namespace {

using std::string;

// Each overload renders one kind of node and calls `text` on the parts, which visits them with
// this same printer. Precedence is not tracked. Instead `infix` and `list` bracket their whole
// result, so a sum inside a product stays grouped.
class Printer {
 public:
  string operator()(const Emptyset&) const { return "\\emptyset"; }
  string operator()(const Fullset&) const { return "\\Univ"; }
  string operator()(const Complement& s) const { return "({" + text(s.operand) + "})^c"; }
  string operator()(const Union& s) const { return list(s, " \\cup "); }
  string operator()(const Inter& s) const { return list(s, " \\cap "); }

  string operator()(const Const& t) const { return text(t.value); }
  string operator()(const Plus& t) const { return list(t, " + "); }
  string operator()(const Minus& t) const { return infix(t.left, " - ", t.right); }
  string operator()(const Times& t) const { return infix(t.by, " * ", t.operand); }
  string operator()(const Div& t) const { return infix(t.operand, " div ", t.by); }
  string operator()(const Card& t) const { return "|" + text(t.operand) + "|"; }
  string operator()(const Ite& t) const {
    return "(if (" + text(t.test) + ") then " + text(t.left) + " else " + text(t.right) + ")";
  }

  string operator()(const True&) const { return "True"; }
  string operator()(const False&) const { return "False"; }
  string operator()(const Not& f) const { return "\\lnot " + text(f.operand); }
  // The empty case is tested here and for `Or` because `list` would print a bare `()`. A single
  // item still gets brackets from `list`.
  string operator()(const And& f) const {
    return f.items.empty() ? "\\btrue" : list(f, " \\land ");
  }
  string operator()(const Or& f) const { return f.items.empty() ? "\\bfalse" : list(f, " \\lor "); }
  string operator()(const Impl& f) const { return infix(f.left, " \\implies ", f.right); }
  string operator()(const Less& f) const { return infix(f.left, " < ", f.right); }
  string operator()(const Leq& f) const { return infix(f.left, " \\leq ", f.right); }
  string operator()(const Inteq& f) const { return infix(f.left, " = ", f.right); }
  string operator()(const Seteq& f) const { return infix(f.left, " \\<seteq> ", f.right); }
  string operator()(const Subseteq& f) const { return infix(f.left, " \\subseteq ", f.right); }
  string operator()(const Bind& f) const {
    // Indexed by half the enumerator's value, so the binder kinds have to come in pairs of one
    // sort, in this order: values 2 and 3 both give `int `. A new sort needs its entry at the
    // matching place.
    constexpr const char* sorts[] = {"set ", "int ", "nat ", "prop "};
    return string(universal_binder(f.kind) ? "\\forall" : "\\exists") +
           sorts[static_cast<int>(f.kind) / 2] + text(f.var) + ". " + text(f.body);
  }

  // The name alone is printed, so variables of different sorts with the same name look alike
  // outside their binder.
  string operator()(const Variable auto& x) const { return text(x.name); }

 private:
  template <class... Alternatives>
  string text(const Tree<Alternatives...>& tree) const {
    return tree.visit(*this);
  }

  static string text(std::int64_t n) { return std::to_string(n); }

  /// What follows the first underscore is a subscript.
  static string text(Ident x) {
    // `ll_3` becomes `\mathit{ll}_{3}`, and `pp_1_A` becomes `\mathit{pp}_{1_A}`, since later
    // underscores stay in the subscript. Without an underscore `cut` is `npos`, and the stem is
    // the whole name.
    const std::size_t cut = x.str().find('_');
    const string stem = x.str().substr(0, cut);
    const string name = stem.size() > 1 ? "\\mathit{" + stem + "}" : stem;
    // The test for `npos` has to guard the subscript: `npos + 1` wraps to 0 and would repeat the
    // whole name there.
    return cut == string::npos ? name : name + "_{" + x.str().substr(cut + 1) + "}";
  }

  string infix(const auto& left, const char* symbol, const auto& right) const {
    return "(" + text(left) + symbol + text(right) + ")";
  }

  string list(const List auto& node, const char* symbol) const {
    return "(" + Util::join(symbol, node.items, [&](const auto& item) { return text(item); }) + ")";
  }
};

}  // namespace

string string_of_form(const form& f) { return f.visit(Printer()); }

}  // namespace vanto::Alpha
