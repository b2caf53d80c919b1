/*
 * Turns formulas and types into nested constructor terms by recursion over their kinds. `wr_form`
 * and `wr_type` format the text of the children into that of the parent, and `wr_form` calls
 * `wr_type` for annotations and bound variables. Constants, type constructors and binders get
 * their names from tables indexed by enumeration value, so the order of each table must follow its
 * enumeration. The print functions send the same text to the message voice.
 */
#include "form/ml_print_form.h"

#include "util/common.h"
#include "util/format.h"
#include "util/messages.h"
#include "util/strings.h"

namespace vanto::MlPrintForm {
namespace {

// clang-format off
constexpr const char* constant_names[] = {
    "IntConst", "BoolConst", "StringConst",
    "Eq", "MetaEq", "Elem", "Or", "And", "MetaAnd", "Not", "Impl", "MetaImpl", "Iff", "Disjoint",
    "Lt", "Gt", "LtEq", "GtEq",
    "Card", "Cardeq", "Cardleq", "Cardgeq",
    "ArrayRead", "ArrayWrite", "FieldWrite", "FieldRead",
    "Cap", "Cup", "Diff", "Subseteq", "Subset", "Seteq",
    "UMinus", "Plus", "Minus", "Mult", "Div", "Mod",
    "NullConst", "EmptysetConst", "FiniteSetConst", "UniversalSetConst", "Tuple", "List",
    "Let", "Rtrancl", "Rimage", "Unit", "Comment", "Old", "ObjLocs", "Ite"};

// The `TypeDefined` entry only keeps the indices aligned, since `wr_constructor` prints the type's
// own name in that case.
constexpr const char* constructor_names[] = {
    "TypeDefined", "TypeUnit", "TypeInt", "TypeString", "TypeBool", "TypeObject", "TypeSet",
    "TypeList", "TypeArray"};
// clang-format on

constexpr const char* binder_names[] = {"Lambda", "Forall", "Exists", "Comprehension"};

// These catch a missing or surplus entry after an enumeration has changed, but not two entries in
// the wrong order.
static_assert(std::size(constant_names) == NoOp);
static_assert(std::size(constructor_names) == TypeArray + 1);

std::string wr_list(const auto& items, const auto& print) {
  return "[" + Util::join("; ", items, print) + "]";
}

std::string wr_variable(const TypedIdent& v) {
  return fmt::format("({},{})", v.name, wr_type(v.type));
}

std::string wr_constructor(Type t) {
  return t.is(TypeDefined) ? fmt::format("(TypeDefined {})", t.name())
                           : constructor_names[t.constructor()];
}

}  // namespace

// With `And` applied to two variables this gives `(App((Const And),[(Var "p"); (Var "q")]))`.
std::string wr_form(Form f) {
  switch (f.kind()) {
    case FormKind::Var: return fmt::format("(Var \"{}\")", f.name());
    case FormKind::Const: return fmt::format("(Const {})", MlPrintForm::string_of_const(f));
    case FormKind::App:
      return fmt::format("(App({},{}))", wr_form(f.head()), wr_list(f.args(), wr_form));
    case FormKind::Binder:
      return fmt::format("(Binder({},{},{}))", string_of_binder(f.binder_kind()),
                         wr_list(f.vars(), wr_variable), wr_form(f.body()));
    case FormKind::TypedForm: break;
  }
  return fmt::format("(TypedForm({},{}))", wr_form(f.inner()), wr_type(f.type()));
}

std::string wr_type(Type t) {
  // This runs before the kind is looked at, so `args()` has to work for each kind of type. A
  // constructor without arguments shows `[]`, as in `(TypeApp(TypeInt,[]))`.
  const std::string args = wr_list(t.args(), wr_type);
  switch (t.kind()) {
    case TypeKind::Var: return fmt::format("(TypeVar {})", t.name());
    case TypeKind::App: return fmt::format("(TypeApp({},{}))", wr_constructor(t), args);
    case TypeKind::Fun: return fmt::format("(TypeFun({}, {}))", args, wr_type(t.result()));
    case TypeKind::Prod: return fmt::format("(TypeProd {})", args);
    case TypeKind::Universe: break;
  }
  return "TypeUniverse";
}

// The value indexes the table unchecked, so the argument must be a constant with a value below
// `NoOp`. Only the three literal kinds carry a payload after the name.
std::string string_of_const(Form constant) {
  const char* name = constant_names[constant.value()];
  switch (constant.value()) {
    case IntConst: return fmt::format("({} {})", name, constant.int_value());
    case BoolConst: return fmt::format("({} {})", name, constant.bool_value());
    case StringConst: return fmt::format("({} {})", name, constant.string_value());
    default: return name;
  }
}

std::string string_of_binder(BinderKind kind) { return binder_names[kind]; }

// Assumptions p and q with goal r give `[(Var "p")`, `;`, a line break, `(Var "q")]`, then the
// arrow on its own line and the goal after a tab.
std::string string_of_sequent(const Sequent& sequent) {
  const auto& [assumptions, goal] = sequent;
  return fmt::format("[{}]\n===>\n\t{}", Util::join(";\n", assumptions, wr_form), wr_form(goal));
}

void print_form(Form f) { Util::voice().amsg(Common::pad + wr_form(f) + "\n"); }

void print_type(Type t) { Util::voice().amsg(Common::pad + wr_type(t) + "\n"); }

}  // namespace vanto::MlPrintForm
