#include "form/form_grammar.h"

#include <optional>

#include "form/builders.h"
#include "form/isabelle_fixity.h"
#include "form/lex_form.h"
#include "form/match.h"
#include "form/parse_form.h"
#include "form/simplifying_builders.h"
#include "form/syntax_builders.h"
#include "form/type_builders.h"
#include "form/type_names.h"
#include "util/errors.h"
#include "util/format.h"
#include "util/lists.h"

namespace vanto::FormGrammar {
namespace {

using namespace FormUtil;
using IsabelleFixity::Fixity;
using IsabelleFixity::Kind;
using LexForm::Token;
using ParseForm::Notation;
using enum Token;

/// How tightly an operator binds, from the loosest to the tightest.
enum class Level {
  Whole,
  Annotation,
  Equivalence,
  ElseBranch,
  Implication,
  MetaImplication,
  Disjunction,
  Conjunction,
  Negation,
  Equality,
  Order,
  Inclusion,
  Union,
  Sum,
  Product,
  Closure,
  Sign,
  Image,
  Selection,
  Definition,
};

enum class Grouping { Left, Right, None };

/// An operator that follows its first operand, with its place in our notation. Isabelle's is
/// in form/isabelle_fixity.h.
struct Operator {
  Level level;
  Grouping grouping = Grouping::Left;
  ConstValue builds = NoOp;  ///< if it is infix and applies a constant to the two operands
};

/// Where an operand ends.
struct Context {
  Level level = Level::Whole;
  int priority = 0;  ///< the least priority of an operator inside it, in Isabelle
};

/// A formula, and in Isabelle the priority of the rule that made it.
struct Operand {
  Form form;
  int priority = IsabelleFixity::atom_priority;
};

std::optional<Operator> operator_of(Token token) {
  using enum Level;
  using enum Grouping;
  // clang-format off
  switch (token) {
    case COLONCOLON:  return {{Annotation,      Left,  NoOp}};
    case IFF:         return {{Equivalence,     None,  Iff}};
    case IMPL:        return {{Implication,     Right, Impl}};
    case METAIMPL:    return {{MetaImplication, Right, MetaImpl}};
    case OR:          return {{Disjunction,     Left,  Or}};
    case AND:         return {{Conjunction,     Left,  NoOp}};
    case EQ:          return {{Equality,        None,  Eq}};
    case COLON:
    case NCOLON:      return {{Equality,        None,  NoOp}};
    case NEQ:         return {{Order,           None,  NoOp}};
    case LT:          return {{Order,           None,  Lt}};
    case LTEQ:        return {{Order,           None,  LtEq}};
    case GT:          return {{Order,           None,  Gt}};
    case GTEQ:        return {{Order,           None,  GtEq}};
    case SUBSET:      return {{Inclusion,       None,  Subset}};
    case SUBSETEQ:    return {{Inclusion,       None,  Subseteq}};
    case SETEQ:       return {{Inclusion,       None,  Seteq}};
    case CUP:         return {{Union,           Left,  Cup}};
    case CAP:         return {{Union,           Left,  Cap}};
    case PLUS:        return {{Sum,             Left,  Plus}};
    case MINUS:       return {{Sum,             Left,  Minus}};
    case SETMINUS:    return {{Sum,             Left,  Diff}};
    case TIMES:       return {{Product,         Right, Mult}};
    case DIVIDE:      return {{Product,         Right, Div}};
    case MOD:         return {{Product,         Right, Mod}};
    case RIMAGE:      return {{Product,         Right, Rimage}};
    case SUPERSCRIPT: return {{Closure,         Left,  NoOp}};
    case DOLLAR:      return {{Image,           Left,  NoOp}};
    case DEREF:
    case DOTLBRACKET: return {{Selection,       Left,  NoOp}};
    case EQQ:         return {{Definition,      Left,  NoOp}};
    default:          return std::nullopt;
  }
  // clang-format on
}

/// The tokens that may name a type: the keywords, and names such as `objset`.
bool names_type(Token token) {
  switch (token) {
    case UNIT:
    case INT:
    case BOOL:
    case ARRAY:
    case SET:
    case LIST:
    case OBJ:
    case IDENT: return true;
    default: return false;
  }
}

std::optional<Form> constant_of(Token token) {
  switch (token) {
    case TRUE: return Form::boolean(true);
    case FALSE: return Form::boolean(false);
    case NULLCONST: return Form::constant(NullConst);
    case EMPTYSET: return Form::constant(EmptysetConst);
    case UNIVSET: return Form::constant(UniversalSetConst);
    case ARRAYREAD: return Form::constant(ArrayRead);
    case ARRAYWRITE: return Form::constant(ArrayWrite);
    case FIELDREAD: return Form::constant(FieldRead);
    case FIELDWRITE: return Form::constant(FieldWrite);
    default: return std::nullopt;
  }
}

/// Isabelle's `- (- x)` is built as it is written.
Form negated_number(Form f, Notation notation) {
  Form operand;
  if (f.is_const(IntConst)) return Form::integer(-f.int_value());
  if (notation == Notation::Vanto && match(f, op(UMinus, &operand))) return operand;
  return Form::app(UMinus, {f});
}

Form elem_image(Form relation, Form element) {
  return Form::app(Form::var("elemImage"), {relation, element});
}

/// How deeply a text may nest. Files give texts of any depth, and a level costs the parser up to
/// half a kilobyte of stack, so this keeps it well inside the gigabyte that `main` runs on, while
/// printed formulas as deep as long methods still read back.
constexpr int max_nesting = 500000;

/// Recursive descent, with precedence climbing for the operators. A token is read only when it is
/// needed, so an error is found at the first token that cannot continue the text.
class Parser {
 public:
  Parser(std::string_view text, Notation notation) : lexer_(text, notation), notation_(notation) {}

  std::variant<Form, Type> whole_text() {
    if (accept(COLON)) return followed_by(type(), END);
    return followed_by(form(), END);
  }

 private:
  // Tokens.

  Token peek() {
    if (!lookahead_) lookahead_ = lexer_.token();
    return *lookahead_;
  }

  void advance() { lookahead_.reset(); }

  bool accept(Token token) {
    if (peek() != token) return false;
    advance();
    return true;
  }

  void expect(Token token) {
    if (!accept(token)) syntax_error();
  }

  template <class T>
  T followed_by(T value, Token token) {
    expect(token);
    return value;
  }

  bool accept_name() { return accept(IDENT) || accept(QIDENT); }

  [[noreturn]] void syntax_error() const { ParseForm::parse_error(lexer_.text(), lexer_.offset()); }

  /// One level deeper, for the length of a scope. Every cycle of the recursion passes through one
  /// of the functions that count.
  class Nesting {
   public:
    explicit Nesting(int& depth) : depth_(++depth) {
      if (depth_ > max_nesting) {
        throw Failure(fmt::format("Nesting deeper than the limit of {} levels", max_nesting));
      }
    }
    ~Nesting() { --depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

   private:
    int& depth_;
  };

  // Formulas that may begin with a binder.

  /// In Isabelle, a binder's body ends at an operator that binds more loosely than the binder.
  Form form(Context context = {}) {
    const Nesting nesting(depth_);
    if (accept(FORALL)) return binder_tail(Forall);
    if (accept(EXISTS)) return binder_tail(Exists);
    if (accept(LAMBDA)) return binder_tail(Lambda);
    if (accept(LET)) return let_tail();
    return expr(context);
  }

  Form binder_tail(BinderKind kind) {
    const int body = fixity_of(lexer_.lexeme(), Kind::Prefix).right;
    TypedIdents vars;
    do vars.push_back(bound_variable());
    while (!accept(DOT));
    return Form::binder(kind, vars, form({.priority = body}));
  }

  Form let_tail() {
    const int body = fixity_of("let", Kind::Prefix).right;
    const TypedIdent v = followed_by(bound_variable(), EQ);
    const Form value = followed_by(expr(), IN);
    return mk_let(value, v, expr({.priority = body}));
  }

  TypedIdent bound_variable() {
    if (accept(IDENT)) return {lexer_.lexeme(), Type::universe()};
    expect(LPAREN);
    expect(IDENT);
    const Ident name = lexer_.lexeme();
    expect(COLONCOLON);
    return {name, followed_by(type(), RPAREN)};
  }

  // Operators.

  /// An operand that extends over all that binds more tightly than its context.
  Form expr(Context context = {}) {
    const Nesting nesting(depth_);
    Operand left = operand();
    while (const auto next = operator_of(peek())) {
      if (!extends_over(*next, left, context)) break;
      left = operation(left.form, *next);
    }
    return left.form;
  }

  /// A lemma is grouped as Isabelle groups it, which is not always as we do.
  bool extends_over(const Operator& next, const Operand& left, const Context& context) {
    if (notation_ == Notation::Isabelle) {
      const Fixity& fixity = operator_ahead();
      return fixity.priority >= context.priority && left.priority >= fixity.left;
    }
    if (next.level == context.level && next.grouping == Grouping::None) syntax_error();
    return next.level > context.level ||
           (next.level == context.level && next.grouping != Grouping::Left);
  }

  /// How Isabelle declares the operator of this spelling. It knows none that the table lacks, or
  /// knows it by another meaning, so a lemma that has one is not read. Our notation ranks its
  /// operators otherwise, and has them all.
  const Fixity& fixity_of(std::string_view spelling, Kind kind) const {
    static constexpr Fixity ours{};
    if (notation_ != Notation::Isabelle) return ours;
    const Fixity* fixity = IsabelleFixity::find(spelling, kind);
    if (!fixity) syntax_error();
    return *fixity;
  }

  const Fixity& operator_ahead() {
    if (peek() == SUPERSCRIPT) return fixity_of("^*", Kind::Postfix);
    return fixity_of(lexer_.lexeme(), Kind::Infix);
  }

  Operand operation(Form left, const Operator& info) {
    const Token token = peek();
    const Fixity& fixity = operator_ahead();
    advance();
    const Context operand_context{.level = info.level, .priority = fixity.right};
    const auto right = [&] { return expr(operand_context); };
    const auto made = [&](Form f) { return Operand{f, fixity.priority}; };
    switch (token) {
      case COLONCOLON: return made(Form::typed(left, type()));
      case AND: return made(conjunction_tail(left, fixity));
      case COLON: return made(membership(left, right()));
      case NCOLON: return made(mk_not(membership(left, right())));
      case NEQ: return made(Form::app(Not, {comparison(Eq, left, right())}));
      case SUPERSCRIPT: return made(mk_starred_rtrancl(closure_tail(left)));
      case DOLLAR: return made(elem_image(left, right()));
      case DEREF: return made(mk_fieldRead(field(), left));
      case DOTLBRACKET:
        return made(mk_arrayRead(array_state(), left, followed_by(expr(), RBRACKET)));
      // Ours takes the nearest operand on its left and everything on its right.
      case EQQ:
        return made(Form::app(MetaEq, {left, notation_ == Notation::Isabelle ? right() : expr()}));
      case EQ:
      case LT:
      case LTEQ:
      case GT:
      case GTEQ: return made(comparison(info.builds, left, right()));
      default: return made(Form::app(info.builds, {left, right()}));
    }
  }

  /// Isabelle's `^*` is one token, and `^` alone its power.
  Form closure_tail(Form left) {
    const std::size_t after_caret = lexer_.offset();
    expect(TIMES);
    if (notation_ == Notation::Isabelle && lexer_.offset() != after_caret + 1) syntax_error();
    return left;
  }

  /// A lemma is built as it is written; our own texts read a pair in a closure as reachability.
  Form membership(Form element, Form set) const {
    return notation_ == Notation::Isabelle ? mk_elem(element, set)
                                           : mk_elem_rtrancl_smart(element, set);
  }

  /// Isabelle's `card` counts in the natural numbers. Only where counts and numerals are compared
  /// does it mean what our cardinality means; elsewhere it is a name that matches only itself.
  Form comparison(ConstValue relation, Form left, Form right) const {
    const auto natural = [](Form f) {
      return (f.is_const(IntConst) && f.int_value() >= 0) || is_natural_count(f);
    };
    const auto as_integer = [](Form f) {
      return is_natural_count(f) ? Form::app(Card, {f.args()[0]}) : f;
    };
    if (natural(left) && natural(right)) {
      left = as_integer(left);
      right = as_integer(right);
    }
    return Form::app(relation, {left, right});
  }

  static bool is_natural_count(Form f) {
    return f.is_app() && f.head() == Form::var(natural_card) && f.args().size() == 1;
  }

  /// Builds a whole chain at once; pair by pair would take quadratic time and memory. Isabelle's
  /// `&` groups to the right, which means the same.
  Form conjunction_tail(Form first, const Fixity& fixity) {
    Forms conjuncts{first};
    const Context conjunct{.level = Level::Conjunction, .priority = fixity.priority + 1};
    do conjuncts.push_back(expr(conjunct));
    while (accept(AND));
    return notation_ == Notation::Isabelle ? mk_and(conjuncts) : smk_and(conjuncts);
  }

  Form field() {
    if (accept_name()) return Form::var(lexer_.lexeme());
    expect(LPAREN);
    return followed_by(form(), RPAREN);
  }

  Operand operand() {
    using IsabelleFixity::application_priority;
    if (accept(NOT))
      return prefix_tail(Level::Negation, [](Form f) { return Form::app(Not, {f}); });
    if (accept(MINUS)) {
      return prefix_tail(Level::Sign, [&](Form f) { return negated_number(f, notation_); });
    }
    if (accept(CARD)) return {count_tail(), application_priority};
    if (accept(OLD)) return {Form::app(Old, {atom()}), application_priority};
    if (accept(OBJLOCS)) return {Form::app(ObjLocs, {atom()}), application_priority};
    if (accept(RTRANCL)) return {Form::app(Rtrancl, {atom()}), application_priority};
    if (accept(COMMENT)) return {comment_tail(), application_priority};
    if (accept(IF)) return conditional_tail();
    return application();
  }

  /// The operand of the prefix operator just read, and what it makes of it.
  Operand prefix_tail(Level level, const auto& make) {
    const Fixity& fixity = fixity_of(lexer_.lexeme(), Kind::Prefix);
    return {make(expr({level, fixity.right})), fixity.priority};
  }

  /// In Isabelle only Vanto.thy's `cardinality` is ours: `card` is HOL's, and `Card` a name like
  /// any other.
  Form count_tail() {
    const Ident word = lexer_.lexeme();
    const bool ours = notation_ == Notation::Vanto || word == "cardinality";
    return Form::app(ours ? Form::constant(Card) : Form::var(word), {atom()});
  }

  Form comment_tail() {
    expect(STRING);
    const std::string label(lexer_.string_lit());
    return mk_comment(label, atom());
  }

  Operand conditional_tail() {
    const Fixity& fixity = fixity_of("if", Kind::Prefix);
    const Form condition = followed_by(expr(), THEN);
    const Form then_branch = followed_by(expr(), ELSE);
    const Form else_branch = expr({Level::ElseBranch, fixity.right});
    return {Form::app(Ite, {condition, then_branch, else_branch}), fixity.priority};
  }

  /// In Isabelle, `f(x := v)` after an atom is the update of `f`, which no application takes as
  /// its function or its argument; a parenthesis without `:=` is the first argument.
  Operand application() {
    const Form head = atom();
    Forms args;
    if (notation_ == Notation::Isabelle && accept(LPAREN)) {
      const Form first = form();
      if (accept(COLONEQ)) return update_tail(head, first);
      args.push_back(parenthesis_rest(first));
    }
    while (const auto arg = try_atom()) args.push_back(*arg);
    if (args.empty()) return {head};
    return {parse_mk_app(head, args), IsabelleFixity::application_priority};
  }

  /// One binding: the printer writes no `f(x := v, y := w)`.
  Operand update_tail(Form function, Form place) {
    const Form value = followed_by(form(), RPAREN);
    return {parse_mk_app(Form::constant(FieldWrite), {function, place, value}),
            IsabelleFixity::update_priority};
  }

  // Atoms.

  Form atom() {
    if (const auto found = try_atom()) return *found;
    syntax_error();
  }

  std::optional<Form> try_atom() {
    if (const auto constant = constant_of(peek())) return followed_by(*constant, peek());
    if (accept_name()) return variable_tail(Form::var(lexer_.lexeme()));
    if (accept(NATLIT)) return Form::integer(lexer_.number());
    if (accept(LPAREN)) return parenthesis_tail();
    if (accept(LBRACE)) return set_tail();
    if (accept(LBRACKET)) return mk_list(followed_by(exprs(COMMA), RBRACKET));
    if (accept(ALBRACKET)) return mk_metaand(followed_by(exprs(SEMICOLON), ARBRACKET));
    return std::nullopt;
  }

  /// Isabelle reads `{p..q}` and `[a..b]` as ranges, and has none of our other notations of
  /// fields, arrays and images.
  Form variable_tail(Form variable) {
    if (notation_ == Notation::Isabelle && peek() == DOLLARLBRACKET) syntax_error();
    if (!accept(DOLLARLBRACKET)) return variable;
    return elem_image(variable, followed_by(expr(), RBRACKET));
  }

  Form parenthesis_tail() { return parenthesis_rest(form()); }

  /// A parenthesis after its first component.
  Form parenthesis_rest(Form first) {
    Forms components{first};
    while (accept(COMMA)) components.push_back(expr());
    expect(RPAREN);
    return components.size() == 1 ? components[0] : mk_tuple(components);
  }

  Form set_tail() {
    const Forms elements = exprs(COMMA);
    Forms condition;
    if (accept(DOT)) {
      if (notation_ == Notation::Isabelle && names_twice(elements)) syntax_error();
      condition.push_back(form());
    }
    expect(RBRACE);
    return mk_set_expr(elements, condition);
  }

  /// Does a pattern name a variable twice? We read `{(x, x). P}` as the pairs of equal parts, while
  /// to Isabelle each `x` is a variable of its own, and the second hides the first.
  static bool names_twice(const Forms& pattern) {
    Forms components;
    if (pattern.size() != 1 || !match(pattern[0], op_args(Tuple, &components))) return false;
    return !Util::find_dups(components).empty();
  }

  Forms exprs(Token separator) {
    Forms list;
    do list.push_back(expr());
    while (accept(separator));
    return list;
  }

  // Types.

  Type type() {
    const Nesting nesting(depth_);
    const Type domain = product_type();
    return accept(ARROW) ? Type::fun({domain}, type()) : domain;
  }

  Type product_type() {
    const Nesting nesting(depth_);
    const Type first = applied_type();
    return accept(TIMES) ? Type::prod({first, product_type()}) : first;
  }

  /// One of the simple types that a type is written as: a type, or a name of a type that is applied
  /// to the types before it.
  struct TypePart {
    std::optional<Type> type;                  ///< unless it is a name that takes types
    const FormUtil::TypeName* name = nullptr;  ///< if it is a name
  };

  /// One simple type, or a name of a type after as many simple types as it takes.
  Type applied_type() {
    std::vector<TypePart> parts;
    while (const auto part = try_simple_type()) parts.push_back(*part);
    if (parts.empty()) syntax_error();
    const TypePart last = parts.back();
    parts.pop_back();
    if (!last.name) {
      if (!parts.empty()) syntax_error();
      return *last.type;
    }
    Types args;
    for (const TypePart& part : parts) {
      if (!part.type) wrongly_applied(*part.name);
      args.push_back(*part.type);
    }
    if (args.size() != last.name->arity) wrongly_applied(*last.name);
    return last.type ? *last.type : last.name->make(args);
  }

  std::optional<TypePart> try_simple_type() {
    if (names_type(peek())) {
      advance();
      const FormUtil::TypeName& name = type_name(lexer_.lexeme());
      if (name.arity > 0) return TypePart{std::nullopt, &name};
      return TypePart{name.make({}), &name};
    }
    if (accept(TYPIDENT)) return TypePart{mk_typevar(lexer_.lexeme())};
    if (accept(LPAREN)) return TypePart{followed_by(type(), RPAREN)};
    return std::nullopt;
  }

  /// A name of no type of the notation stands for no type at all: a type that nothing describes
  /// could have a single element, where Isabelle's type of that name has more.
  const FormUtil::TypeName& type_name(std::string_view name) const {
    if (const FormUtil::TypeName* found = FormUtil::find_type_name(name, notation_)) return *found;
    throw Failure(fmt::format("No type is named {}; the types are {}", name,
                              FormUtil::list_of_types(notation_)));
  }

  [[noreturn]] static void wrongly_applied(const FormUtil::TypeName& name) {
    if (name.arity == 0)
      throw Failure(fmt::format("The type {} takes no type before it", name.name));
    throw Failure(fmt::format("The type {} is written {}", name.name, name.written_form()));
  }

  static constexpr std::string_view natural_card = "card";

  LexForm::Lexer lexer_;
  std::optional<Token> lookahead_;
  Notation notation_;
  int depth_ = 0;
};

}  // namespace

std::variant<Form, Type> parse(std::string_view text, ParseForm::Notation notation) {
  return Parser(text, notation).whole_text();
}

}  // namespace vanto::FormGrammar
