#include "form/form_grammar.h"

#include <optional>

#include "form/builders.h"
#include "form/lex_form.h"
#include "form/match.h"
#include "form/parse_form.h"
#include "form/simplifying_builders.h"
#include "form/syntax_builders.h"
#include "form/type_builders.h"

namespace vanto::FormGrammar {
namespace {

using namespace FormUtil;
using LexForm::Token;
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

/// An operator that follows its first operand.
struct Operator {
  Level level;
  Grouping grouping = Grouping::Left;
  ConstValue builds = NoOp;  ///< if it is infix and applies a constant to the two operands
};

std::optional<Operator> operator_of(Token token) {
  using enum Level;
  using enum Grouping;
  // clang-format off
  switch (token) {
    case COLONCOLON:  return {{Annotation}};
    case IFF:         return {{Equivalence,     None,  Iff}};
    case IMPL:        return {{Implication,     Right, Impl}};
    case METAIMPL:    return {{MetaImplication, Right, MetaImpl}};
    case OR:          return {{Disjunction,     Left,  Or}};
    case AND:         return {{Conjunction}};
    case EQ:          return {{Equality,        None,  Eq}};
    case COLON:
    case NCOLON:      return {{Equality,        None}};
    case NEQ:         return {{Order,           None}};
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
    case SUPERSCRIPT: return {{Closure}};
    case DOLLAR:      return {{Image}};
    case DEREF:
    case DOTLBRACKET: return {{Selection}};
    case EQQ:         return {{Definition}};
    default:          return std::nullopt;
  }
  // clang-format on
}

std::optional<SimpleType> constructor_of(Token token) {
  switch (token) {
    case UNIT: return TypeUnit;
    case INT: return TypeInt;
    case BOOL: return TypeBool;
    case ARRAY: return TypeArray;
    case SET: return TypeSet;
    case LIST: return TypeList;
    case OBJ: return TypeObject;
    default: return std::nullopt;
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

Form negated_number(Form f) {
  Form operand;
  if (f.is_const(IntConst)) return Form::integer(-f.int_value());
  if (match(f, op(UMinus, &operand))) return operand;
  return Form::app(UMinus, {f});
}

Form elem_image(Form relation, Form element) {
  return Form::app(Form::var("elemImage"), {relation, element});
}

/// Recursive descent, with precedence climbing for the operators. A token is read only when it is
/// needed, so an error is found at the first token that cannot continue the text.
class Parser {
 public:
  explicit Parser(std::string_view text) : lexer_(text) {}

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

  // Formulas that may begin with a binder.

  Form form() {
    if (accept(FORALL)) return binder_tail(Forall);
    if (accept(EXISTS)) return binder_tail(Exists);
    if (accept(LAMBDA)) return binder_tail(Lambda);
    if (accept(LET)) return let_tail();
    return expr();
  }

  Form binder_tail(BinderKind kind) {
    TypedIdents vars;
    do vars.push_back(bound_variable());
    while (!accept(DOT));
    return Form::binder(kind, vars, form());
  }

  Form let_tail() {
    const TypedIdent v = followed_by(bound_variable(), EQ);
    const Form value = followed_by(expr(), IN);
    return mk_let(value, v, expr());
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

  /// An operand of an operator of level `context`: it extends over all that binds more tightly.
  Form expr(Level context = Level::Whole) {
    Form left = operand();
    while (const auto next = operator_of(peek())) {
      if (next->level == context && next->grouping == Grouping::None) syntax_error();
      if (next->level < context || (next->level == context && next->grouping == Grouping::Left)) {
        break;
      }
      left = operation(left, *next);
    }
    return left;
  }

  Form operation(Form left, const Operator& info) {
    const Token token = peek();
    advance();
    const auto right = [&] { return expr(info.level); };
    switch (token) {
      case COLONCOLON: return Form::typed(left, type());
      case AND: return conjunction_tail(left);
      case COLON: return mk_elem_rtrancl_smart(left, right());
      case NCOLON: return mk_notelem_rtrancl_smart(left, right());
      case NEQ: return Form::app(Not, {Form::app(Eq, {left, right()})});
      case SUPERSCRIPT: return mk_starred_rtrancl(followed_by(left, TIMES));
      case DOLLAR: return elem_image(left, right());
      case DEREF: return mk_fieldRead(field(), left);
      case DOTLBRACKET: return mk_arrayRead(array_state(), left, followed_by(expr(), RBRACKET));
      // A definition takes the nearest operand on its left and everything on its right.
      case EQQ: return Form::app(MetaEq, {left, expr()});
      default: return Form::app(info.builds, {left, right()});
    }
  }

  /// Builds a whole chain at once; pair by pair would take quadratic time and memory.
  Form conjunction_tail(Form first) {
    Forms conjuncts{first};
    do conjuncts.push_back(expr(Level::Conjunction));
    while (accept(AND));
    return smk_and(conjuncts);
  }

  Form field() {
    if (accept_name()) return Form::var(lexer_.lexeme());
    expect(LPAREN);
    return followed_by(form(), RPAREN);
  }

  Form operand() {
    if (accept(NOT)) return Form::app(Not, {expr(Level::Negation)});
    if (accept(MINUS)) return negated_number(expr(Level::Sign));
    if (accept(CARD)) return Form::app(Card, {atom()});
    if (accept(OLD)) return Form::app(Old, {atom()});
    if (accept(OBJLOCS)) return Form::app(ObjLocs, {atom()});
    if (accept(RTRANCL)) return Form::app(Rtrancl, {atom()});
    if (accept(COMMENT)) return comment_tail();
    if (accept(IF)) return conditional_tail();
    return application();
  }

  Form comment_tail() {
    expect(STRING);
    const std::string label(lexer_.string_lit());
    return mk_comment(label, atom());
  }

  Form conditional_tail() {
    const Form condition = followed_by(expr(), THEN);
    const Form then_branch = followed_by(expr(), ELSE);
    return Form::app(Ite, {condition, then_branch, expr(Level::ElseBranch)});
  }

  Form application() {
    const Form head = atom();
    Forms args;
    while (const auto arg = try_atom()) args.push_back(*arg);
    return args.empty() ? head : parse_mk_app(head, args);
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

  Form variable_tail(Form variable) {
    if (!accept(DOLLARLBRACKET)) return variable;
    return elem_image(variable, followed_by(expr(), RBRACKET));
  }

  Form parenthesis_tail() {
    Forms components{form()};
    while (accept(COMMA)) components.push_back(expr());
    expect(RPAREN);
    return components.size() == 1 ? components[0] : mk_tuple(components);
  }

  Form set_tail() {
    const Forms elements = exprs(COMMA);
    Forms condition;
    if (accept(DOT)) condition.push_back(form());
    expect(RBRACE);
    return mk_set_expr(elements, condition);
  }

  Forms exprs(Token separator) {
    Forms list;
    do list.push_back(expr());
    while (accept(separator));
    return list;
  }

  // Types.

  Type type() {
    const Type domain = product_type();
    return accept(ARROW) ? Type::fun({domain}, type()) : domain;
  }

  Type product_type() {
    const Type first = applied_type();
    return accept(TIMES) ? Type::prod({first, product_type()}) : first;
  }

  /// One simple type, or several of which the last is a keyword, applied to all the others.
  Type applied_type() {
    Types types;
    std::optional<SimpleType> last_keyword;
    for (;;) {
      const auto keyword = constructor_of(peek());
      const auto next = try_simple_type();
      if (!next) break;
      types.push_back(*next);
      last_keyword = keyword;
    }
    if (types.size() == 1) return types[0];
    if (!last_keyword) syntax_error();
    types.pop_back();
    return Type::app(*last_keyword, types);
  }

  std::optional<Type> try_simple_type() {
    if (const auto keyword = constructor_of(peek()))
      return followed_by(Type::app(*keyword), peek());
    if (accept(TYPIDENT)) return mk_typevar(lexer_.lexeme());
    if (accept(IDENT)) return mk_type_from_ident(lexer_.lexeme());
    if (accept(LPAREN)) return followed_by(type(), RPAREN);
    return std::nullopt;
  }

  LexForm::Lexer lexer_;
  std::optional<Token> lookahead_;
};

}  // namespace

std::variant<Form, Type> parse(std::string_view text) { return Parser(text).whole_text(); }

}  // namespace vanto::FormGrammar
