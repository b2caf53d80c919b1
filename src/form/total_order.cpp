/*
 * Compares types and formulas by walking both sides in step, and the first difference met decides.
 * compareFormAux starts a FormComparison with no binders. Each binder passed on the way down
 * starts another one with longer lists of bound names, so that bound variables are compared by
 * place and not by name. At every node canonical_top first strips what the order ignores. Types go
 * through normalize_type before they are compared, so a map and the equivalent function type are
 * equal as keys.
 */
#include "form/total_order.h"

#include <algorithm>
#include <limits>

#include "form/match.h"
#include "form/type_builders.h"
#include "util/lists.h"

namespace vanto::LargeFormUtils {
namespace {

template <class T>
int three_way(const T& a, const T& b) {
  return a < b ? -1 : b < a ? 1 : 0;
}

// A proper prefix comes first: if two lists agree on their first two elements and the second list
// has a third, the sizes 2 and 3 decide and the answer is -1.
int lexicographic(const auto& as, const auto& bs, const auto& compare) {
  for (std::size_t i = 0; i < as.size() && i < bs.size(); ++i) {
    if (const int order = compare(as[i], bs[i])) return order;
  }
  return three_way(as.size(), bs.size());
}

std::ptrdiff_t intOfConst(ConstValue c) {
  static constexpr ConstValue order[] = {
      // clang-format off
      Eq, Elem, Or, And, Not, Impl, Iff, Disjoint, Lt, Gt, LtEq, GtEq, Card, Cardeq, Cardleq, Cardgeq,
      ArrayRead, ArrayWrite, FieldWrite, FieldRead, Cap, Cup, Diff, Subseteq, Subset, Seteq,
      UMinus, Plus, Minus, Mult, Div, Mod, IntConst, BoolConst, NullConst, StringConst,
      EmptysetConst, FiniteSetConst, UniversalSetConst, Tuple, ListLiteral,
      Let, Rtrancl, Rimage, Unit, Comment, Old, ObjLocs, Ite,
      // clang-format on
  };
  // A meta-level twin takes the place of its plain operator. For MetaEq against Eq both places are
  // 0, so compareConst answers 0 although the values differ.
  const ConstValue plain = c == MetaEq ? Eq : c == MetaAnd ? And : c == MetaImpl ? Impl : c;
  return std::find(std::begin(order), std::end(order), plain) - std::begin(order);
}

/// Defined types come last.
int intOfSimpleType(SimpleType c) { return c == TypeDefined ? TypeArray : c - TypeUnit; }

/// `f` without the differences at its top that the order ignores. Comparing only such forms is what
/// makes the order transitive.
Form canonical_top(Form f) {
  Form a, b;
  std::int64_t n = 0;
  // The recursion is needed because such layers can be stacked, as a label around a conjunction of
  // one operand.
  if (match(f, either(op(Comment, _, &a), op(And, &a), op(Or, &a)))) return canonical_top(a);
  if (match(f, op(FieldRead, &a, &b))) return canonical_top(Form::app(a, {b}));
  // The smallest 64-bit integer has no negation in that type, so negating it would overflow; that
  // application stays as it is.
  if (match(f, op(UMinus, int_const(&n))) && n != std::numeric_limits<std::int64_t>::min())
    return Form::integer(-n);
  return f;
}

/// Compares two formulas, each under the binders around it. Those bind equally many variables.
class FormComparison {
 public:
  FormComparison(const Idents& left_bound, const Idents& right_bound)
      : left_bound_(left_bound), right_bound_(right_bound) {}

  int operator()(Form left, Form right) const {
    // The same node is equal to itself only under the same binders. With x, y bound on the left
    // and y, x on the right, the variable x has place 0 on one side and 1 on the other.
    if (left == right && left_bound_ == right_bound_) return 0;
    // Kinds are compared only after the stripping, since -(1) is an application and -1 a constant,
    // yet both must come out equal.
    const Form f = canonical_top(left), g = canonical_top(right);
    if (f.kind() != g.kind()) return three_way(f.kind(), g.kind());
    switch (f.kind()) {
      case FormKind::Var: return compare_variables(f.name(), g.name());
      case FormKind::Const: return compareConst(f, g);
      case FormKind::App: return compare_applications(f, g);
      case FormKind::Binder: return compare_binders(f, g);
      case FormKind::TypedForm: break;
    }
    const int order = (*this)(f.inner(), g.inner());
    return order != 0 ? order : compareType(f.type(), g.type());
  }

 private:
  /// Bound variables come first, by the place of their binding; free ones follow, by name.
  int compare_variables(Ident x, Ident y) const {
    // The search finds the innermost binding of a name, because the lists run from the inside out.
    // A free name gets the length of the list.
    const auto place = [](Ident name, const Idents& bound) {
      return std::find(bound.begin(), bound.end(), name) - bound.begin();
    };
    const auto i = place(x, left_bound_), j = place(y, right_bound_);
    // Both lists have the same length, so a free name has the same place on either side, behind
    // all bound ones. Names count only if both variables are free; two bound variables at place 0
    // are equal whatever they are called.
    return i == j && i == std::ssize(left_bound_) ? three_way(x, y) : three_way(i, j);
  }

  int compare_applications(Form f, Form g) const {
    if (const int order = (*this)(f.head(), g.head())) return order;
    // The heads have just compared equal, so looking at one of them is enough: And and MetaAnd are
    // both multiset operators.
    const Form head = canonical_top(f.head());
    if (!head.is_const() || !isOpOverMultiset(head.value()))
      return lexicographic(f.args(), g.args(), *this);
    // Each side is sorted under its own binders before the operands are paired, so a & b and b & a
    // both become the same list.
    return lexicographic(sorted(f.args(), left_bound_), sorted(g.args(), right_bound_), *this);
  }

  static Forms sorted(Forms fs, const Idents& bound) {
    // The operands stand under the same binders, so one list serves for both sides here.
    const FormComparison compare(bound, bound);
    std::stable_sort(fs.begin(), fs.end(), [&](Form f, Form g) { return compare(f, g) < 0; });
    return fs;
  }

  int compare_binders(Form f, Form g) const {
    using FormUtil::names_of, FormUtil::types_of;
    if (f.binder_kind() != g.binder_kind()) return three_way(f.binder_kind(), g.binder_kind());
    if (f.vars().size() != g.vars().size()) return three_way(f.vars().size(), g.vars().size());
    if (const int order = compareTypeList(types_of(f.vars()), types_of(g.vars()))) return order;
    // New names go in front, where they hide outer ones of the same name. The equal counts checked
    // above keep the two lists equally long, which compare_variables relies on. Both lists must
    // outlive the comparison below, which holds only references to them.
    const Idents left = Util::concat(names_of(f.vars()), left_bound_);
    const Idents right = Util::concat(names_of(g.vars()), right_bound_);
    return FormComparison(left, right)(f.body(), g.body());
  }

  // Innermost first.
  const Idents& left_bound_;
  const Idents& right_bound_;
};

}  // namespace

int compareConst(Form a, Form b) {
  if (a.value() != b.value()) return three_way(intOfConst(a.value()), intOfConst(b.value()));
  switch (a.value()) {
    case IntConst: return three_way(a.int_value(), b.int_value());
    case BoolConst: return three_way(a.bool_value(), b.bool_value());
    case StringConst: return three_way(a.string_value(), b.string_value());
    default: return 0;
  }
}

bool isOpOverMultiset(ConstValue op) {
  return op == Or || op == And || op == MetaAnd || op == Disjoint || op == Cap || op == Cup;
}

int compareSimpleType(Type a, Type b) {
  // Two defined types are told apart by name alone; their arguments are left to compareType.
  if (a.is(TypeDefined) && b.is(TypeDefined)) return three_way(a.name(), b.name());
  return three_way(intOfSimpleType(a.constructor()), intOfSimpleType(b.constructor()));
}

int compareType(Type a, Type b) {
  const Type s = FormUtil::normalize_type(a), t = FormUtil::normalize_type(b);
  if (s == t) return 0;
  if (s.kind() != t.kind()) return three_way(s.kind(), t.kind());
  if (s.is(TypeKind::Var)) return three_way(s.name(), t.name());
  if (s.is(TypeKind::App)) {
    if (const int order = compareSimpleType(s, t)) return order;
  }
  const int order = compareTypeList(s.args(), t.args());
  // Only a function type has a result to ask for; result() asserts this.
  return order == 0 && s.is(TypeKind::Fun) ? compareType(s.result(), t.result()) : order;
}

int compareTypeList(const Types& as, const Types& bs) { return lexicographic(as, bs, compareType); }

int compareFormAux(Form f, Form g) {
  const Idents none;
  return FormComparison(none, none)(f, g);
}

}  // namespace vanto::LargeFormUtils
