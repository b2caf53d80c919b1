/*
 * Translates the text of a benchmark into a script for SMT-LIB 2 solvers. `Reader` parses the text
 * into a tree of `Node`s, and `Writer` walks the attributes in order, gathering sorts, symbols and
 * assertions in separate strings that it joins at the end. A symbol must be declared ahead of the
 * terms that use it, since `arities_` is filled along the way and consulted at each use. Nodes and
 * tables hold views into the input, which must outlive them. Malformed input ends in a `Failure`
 * through `refuse`.
 */
#include "smtlib/script.h"

#include <algorithm>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "util/errors.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/strings.h"

namespace vanto::SmtScript {

namespace {

using Word = std::string_view;

[[noreturn]] void refuse(std::string_view problem, Word word) {
  throw Failure(fmt::format("cannot hand the sequent to the SMT solver: {} {}", problem, word));
}

/// A word, or a list in parentheses or braces.
struct Node {
  enum class Kind { Word, Parentheses, Braces };

  Kind kind;
  /// For a list, its opening bracket.
  Word word;
  std::vector<Node> items = {};

  const std::vector<Node>& list() const {
    if (kind != Kind::Parentheses) refuse("expected a list at", word);
    return items;
  }

  /// A word that may be declared.
  Word name() const;
};

class Reader {
 public:
  explicit Reader(std::string_view text) : rest_(text) {}

  Node read_all() {
    Node node = read();
    if (!Util::left_trim(rest_).empty()) refuse("text after the end of the", "benchmark");
    return node;
  }

 private:
  static bool ends_word(char c) {
    return Util::is_white(c) || c == '(' || c == ')' || c == '{' || c == '}';
  }

  char peek() {
    // Skipping blanks here lets the callers start right at a token, and the refusal guarantees
    // that there is one.
    rest_ = Util::left_trim(rest_);
    if (rest_.empty()) refuse("unexpected end of the", "benchmark");
    return rest_.front();
  }

  Word take(std::size_t length) {
    const Word taken = rest_.substr(0, length);
    rest_.remove_prefix(length);
    return taken;
  }

  Node read() {
    const char c = peek();
    if (c == '(') return read_list(Node::Kind::Parentheses, ')');
    if (c == '{') return read_list(Node::Kind::Braces, '}');
    // Closing brackets are all that is left to catch here: a stray `)`, or a mismatch like `(a }`.
    // The check also gives every word at least one character, on which `Node::name` relies.
    if (ends_word(c)) refuse("unexpected", take(1));
    return {Node::Kind::Word,
            take(std::size_t(std::ranges::find_if(rest_, ends_word) - rest_.begin()))};
  }

  Node read_list(Node::Kind kind, char closing) {
    Node list{kind, take(1)};
    while (peek() != closing) {
      list.items.push_back(read());
      // The source may hold unbalanced parentheses, so it is taken raw before the loop could parse
      // it as a node.
      if (list.items.back().word == ":source") list.items.push_back(read_free_text());
    }
    take(1);
    return list;
  }

  /// Inside, a backslash stands before every brace, but is not escaped itself.
  Node read_free_text() {
    if (peek() != '{') refuse("expected a text after", ":source");
    std::size_t end = 0;
    do {
      // The search starts behind the opening brace. In `{a \} b}` it stops at index 4, sees the
      // backslash and goes on to the brace at index 7.
      end = rest_.find('}', end + 1);
      if (end == std::string_view::npos) refuse("unexpected end of", ":source");
    } while (rest_[end - 1] == '\\');
    return {Node::Kind::Braces, take(end + 1).substr(0, 1)};
  }

  std::string_view rest_;
};

// `and` without operands becomes `true`, while `not` without operands fails the arity check and
// needs no unit.
struct Operator {
  Word word;
  Word translation;
  /// Nothing for any number of operands.
  std::optional<std::size_t> arity;
  /// What it is without operands.
  Word unit = {};
};

// An equation with more than two sides is refused: tuples are printed flat, and would make a chain.
constexpr Operator operators[] = {
    // clang-format off
    {"and", "and", {}, "true"}, {"or", "or", {}, "false"},
    {"true", "true", 0, "true"}, {"false", "false", 0, "false"},
    {"not", "not", 1}, {"iff", "=", 2}, {"=", "=", 2}, {"ite", "ite", 3},
    {"<", "<", 2}, {"<=", "<=", 2}, {">", ">", 2}, {">=", ">=", 2},
    {"~", "-", 1}, {"+", "+", 2}, {"-", "-", 2}, {"*", "*", 2},
    {"/", "jdiv", 2}, {"mod", "jmod", 2},
    // clang-format on
};

// The solvers' own `div` and `mod` are Euclidean. A divisor of zero stays unspecified.
constexpr std::string_view truncating_division =
    "(define-fun jdiv ((a Int) (b Int)) Int (ite (>= a 0) (div a b) (- (div (- a) b))))\n"
    "(define-fun jmod ((a Int) (b Int)) Int (ite (>= a 0) (mod a b) (- (mod (- a) b))))\n";

const Operator* find_operator(Word word) {
  const auto found = std::ranges::find(operators, word, &Operator::word);
  return found == std::end(operators) ? nullptr : found;
}

bool is_quantifier(Word word) { return word == "forall" || word == "exists"; }

// The permitted characters leave out `|`, so a name can be put between bars as it is. A numeral
// fails for want of a first letter, which lets `application` take words of digits as numbers.
Word Node::name() const {
  const auto legal = [](char c) { return Util::isalnum_(c) || c == '?' || c == '$' || c == '\''; };
  if (kind != Kind::Word || !std::ranges::all_of(word, legal) ||
      !(Util::is_letter(word[0]) || word[0] == '?') || find_operator(word) || is_quantifier(word))
    refuse("illegal name", word);
  return word;
}

bool mentions(const std::vector<Node>& nodes, std::span<const Word> words) {
  return std::ranges::any_of(nodes, [&](const Node& node) {
    return Util::contains(words, node.word) || mentions(node.items, words);
  });
}

class Writer {
 public:
  std::string write(const Node& benchmark) && {
    const std::vector<Node>& items = benchmark.list();
    if (items.size() < 2 || items[0].word != "benchmark") refuse("expected a", "benchmark");
    for (auto next = items.begin() + 2; next != items.end();) {
      const Word keyword = next++->word;
      // This keyword stands alone; every other one takes the next item as its value.
      if (keyword == "+trans-closure") continue;
      if (next == items.end()) refuse("no value for", keyword);
      attribute(keyword, *next++);
    }
    // Sorts come first because the declarations use them, and one may turn up as late as the last
    // assertion. Whether division is needed is likewise known once all terms are written.
    return fmt::format("(set-logic ALL)\n{}{}{}{}(check-sat)\n",
                       divides_ ? truncating_division : "", sort_declarations_, declarations_,
                       assertions_);
  }

 private:
  void attribute(Word keyword, const Node& value) {
    if (keyword == ":assumption" || keyword == ":formula") {
      // The formula is asserted as it stands, like an assumption, so the solver decides whether
      // all of them can hold together.
      assertions_ += "(assert ";
      term(value);
      assertions_ += ")\n";
    } else if (keyword == ":extrasorts") {
      for (const Node& name : value.list()) declare_sort(name);
    } else if (keyword == ":extrafuns") {
      for (const Node& function : value.list()) declare(function.list(), {});
    } else if (keyword == ":extrapreds") {
      for (const Node& predicate : value.list()) declare(predicate.list(), "Bool");
    } else if (keyword != ":source" && keyword != ":logic" && keyword != ":status") {
      refuse("unknown attribute", keyword);
    }
  }

  /// Two sorts spelled alike, or a sort spelled like a built-in one, would be merged.
  void declare_sort(const Node& node) {
    const Word name = node.name();
    // This list is separate from `sorts_`, which may hold the name already because a declaration
    // used it; that does not count as declaring it twice.
    if (name == "Int" || name == "Bool" || Util::contains(declared_sorts_, name))
      refuse("second declaration of the sort", name);
    declared_sorts_.push_back(name);
    sort(node);
  }

  /// Declares the sort on its first use: those of bound variables are not announced.
  std::string sort(const Node& node) {
    const Word name = node.name();
    if (name == "Int" || name == "Bool") return std::string(name);
    if (!Util::contains(sorts_, name)) {
      sorts_.push_back(name);
      // The prefixes `s.` and `u.` keep sorts, symbols and the solver's own words apart, so a
      // function called `select` causes no clash.
      sort_declarations_ += fmt::format("(declare-sort |s.{}| 0)\n", name);
    }
    return fmt::format("|s.{}|", name);
  }

  /// A name and its sorts, of which the last is the result unless that is given.
  void declare(const std::vector<Node>& signature, std::optional<std::string> result) {
    // A function needs its name and a result, a predicate just its name. `(f Obj Int)` becomes
    // `(declare-fun |u.f| (|s.Obj|) Int)`.
    if (signature.size() < (result ? 1 : 2)) refuse("incomplete", "declaration");
    const Word name = signature[0].name();
    std::vector<std::string> sorts;
    for (std::size_t i = 1; i < signature.size(); ++i) sorts.push_back(sort(signature[i]));
    if (!result) {
      result = sorts.back();
      sorts.pop_back();
    }
    // Functions and predicates share this table, so one name cannot serve as both. The result is
    // off the list by now, and the size is the number of arguments.
    if (!arities_.emplace(name, sorts.size()).second) refuse("second declaration of", name);
    declarations_ +=
        fmt::format("(declare-fun |u.{}| ({}) {})\n", name, fmt::join(sorts, " "), *result);
  }

  void term(const Node& node) {
    if (node.kind == Node::Kind::Word) return application(node.word, {});
    const std::vector<Node>& items = node.list();
    if (items.empty()) refuse("undeclared symbol", "()");
    if (items[0].kind != Node::Kind::Word) refuse("expected a symbol at", items[0].word);
    const std::span<const Node> operands(items.begin() + 1, items.end());
    if (is_quantifier(items[0].word)) return quantifier(items[0].word, operands);
    application(items[0].word, operands);
  }

  void application(Word head, std::span<const Node> operands) {
    const Operator* op = find_operator(head);
    const bool numeral = std::ranges::all_of(head, Util::is_digit);
    const std::optional<std::size_t> arity = op ? op->arity : numeral ? 0 : arity_of(head);
    if (arity && *arity != operands.size()) refuse("wrong number of arguments for", head);
    // Setting the flag puts the definitions of `jdiv` and `jmod` into the script. They round
    // toward zero: -7 / 2 is -(div 7 2) = -3, where the solver's `div` gives -4, and the remainder
    // is -1 instead of 1.
    divides_ = divides_ || head == "/" || head == "mod";

    // SMT-LIB 2 has no parentheses around a constant, so `c` and `(c)` both come out as the bare
    // symbol.
    if (!operands.empty()) assertions_ += '(';
    if (op) {
      assertions_ += operands.empty() ? op->unit : op->translation;
    } else if (numeral) {
      assertions_ += head;
    } else {
      assertions_.append("|u.").append(head).append("|");
    }
    for (const Node& operand : operands) {
      assertions_ += ' ';
      term(operand);
    }
    if (!operands.empty()) assertions_ += ')';
  }

  std::size_t arity_of(Word symbol) const {
    // Bound variables are tried first, so they hide a declared function of the same name.
    if (Util::contains(bound_, symbol)) return 0;
    const auto declared = arities_.find(symbol);
    if (declared == arities_.end()) refuse("undeclared symbol", symbol);
    return declared->second;
  }

  /// `(?x S) (?y T) body`, perhaps followed by `:pat { terms }`.
  void quantifier(Word word, std::span<const Node> parts) {
    const bool has_pattern = parts.size() >= 2 && parts[parts.size() - 2].word == ":pat" &&
                             parts.back().kind == Node::Kind::Braces;
    const std::vector<Node>* pattern = has_pattern ? &parts.back().items : nullptr;
    if (has_pattern) parts = parts.first(parts.size() - 2);
    if (parts.size() < 2) refuse("no variable or no body for", word);

    // Marks where this quantifier's variables begin. Duplicates are sought past the mark alone, so
    // an inner quantifier may reuse an outer name.
    const std::size_t outer = bound_.size();
    assertions_ += fmt::format("({} (", word);
    for (const Node& variable : parts.first(parts.size() - 1)) {
      if (variable.list().size() != 2) refuse("malformed variable of", word);
      const Word name = variable.items[0].name();
      if (Util::contains(std::span(bound_).subspan(outer), name))
        refuse("second declaration of", name);
      bound_.push_back(name);
      assertions_ += fmt::format("(|u.{}| {})", name, sort(variable.items[1]));
    }
    assertions_ += ") ";
    if (pattern && is_usable(*pattern, std::span(bound_).subspan(outer))) {
      body_with_pattern(parts.back(), *pattern);
    } else {
      term(parts.back());
    }
    assertions_ += ')';
    // Ends the scope. Dropping the variables before the body is written would make them undeclared
    // symbols.
    bound_.resize(outer);
  }

  /// The solvers reject other patterns or warn about them, and dropping one is always sound.
  bool is_usable(const std::vector<Node>& pattern, std::span<const Word> variables) const {
    const auto applies_symbol = [&](const Node& t) {
      // `(f ?x)` passes if `f` is declared, while a bare `?x` or `(+ ?x 1)` costs the whole
      // pattern, as operators are not in `arities_`.
      return t.items.size() > 1 && arities_.contains(t.items[0].word);
    };
    return std::ranges::all_of(pattern, applies_symbol) && mentions(pattern, variables);
  }

  void body_with_pattern(const Node& body, const std::vector<Node>& pattern) {
    assertions_ += "(! ";
    term(body);
    assertions_ += " :pattern (";
    // No separator is needed: `is_usable` admits terms with operands, and `application` puts those
    // in parentheses.
    for (const Node& t : pattern) term(t);
    assertions_ += "))";
  }

  std::vector<Word> sorts_, declared_sorts_;
  std::unordered_map<Word, std::size_t> arities_;
  std::vector<Word> bound_;
  bool divides_ = false;
  std::string sort_declarations_, declarations_, assertions_;
};

}  // namespace

std::string script_of_benchmark(std::string_view benchmark) {
  return Writer().write(Reader(benchmark).read_all());
}

}  // namespace vanto::SmtScript
