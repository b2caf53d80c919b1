// Texts, characters and qualified names. Results of type `std::string_view` point into the
// argument.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "util/errors.h"

namespace vanto::Util {

// Characters, by ASCII whatever the locale.

constexpr bool is_control(char c) { return (c >= '\0' && c < ' ') || c == '\x7f'; }
constexpr bool is_white(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool is_letter(char c) { return is_lower(c) || is_upper(c); }
constexpr bool isalnum_(char c) { return is_letter(c) || is_digit(c) || c == '_'; }
constexpr bool is_left_paren(char c) { return c == '(' || c == '{' || c == '['; }
constexpr bool is_right_paren(char c) { return c == ')' || c == '}' || c == ']'; }

// Texts.

/// Cuts `text` at every `separator`. An empty first and an empty last part are dropped, others are
/// kept: ".a..b." gives "a", "" and "b".
std::vector<std::string> split_by(std::string_view separator, std::string_view text);

/// The texts that `print` gives for `items`, called in order, with `separator` between them.
std::string join(std::string_view separator, const auto& items, const auto& print) {
  std::string text;
  std::string_view gap;
  for (const auto& item : items) {
    text += std::exchange(gap, separator);
    text += print(item);
  }
  return text;
}

std::string join(std::string_view separator, const std::vector<std::string>& texts);

/// Names as a sentence lists them: "a", "a or b", "a, b or c" for the `conjunction` "or". Past
/// `most` names, one more than that included, the first `most` and then `rest`, in which "{}"
/// stands for how many are left out: "a, b, ... and 3 more" for the `rest` "and {} more".
std::string in_words(const std::vector<std::string>& names, std::string_view conjunction,
                     std::string_view rest, std::size_t most = 8);

/// Whether `piece` occurs in `text`.
bool substring(std::string_view piece, std::string_view text);

/// `text` without white space at its start, at its end, or at both.
std::string_view left_trim(std::string_view text);
std::string_view right_trim(std::string_view text);
std::string_view trim(std::string_view text);

/// The first line of `text`, without its line end.
std::string_view first_line(std::string_view text);

// A prover's answer is a line that holds the answer alone, blanks around it aside. A line that
// only begins like one, or mentions one, may be a message of the loader or of the shell, and says
// nothing about the question.

/// Whether `line` is one of `answers`, blanks around it aside.
bool is_answer(std::string_view line, std::initializer_list<std::string_view> answers);

/// Whether some line of `text` is `answer`, as `is_answer` reads it.
bool has_answer_line(std::string_view text, std::string_view answer);

/// The first line of `text` that begins with `prefix`, or the empty text if none does. A prover
/// that gives its answer in such a line may go on to echo what it read, or the path of its input.
std::string_view status_line(std::string_view text, std::string_view prefix);

/// `text` without one leading and one trailing double quote, where it has them. Throws
/// `InvalidArgument` for the empty text and for a lone quote.
std::string_view trim_quotes(std::string_view text);

/// Replaces "^" by "$" and "." by "_". Different names may come out alike: see `NameTable`.
std::string replace_dot_with_uscore(std::string_view name);

/// `text` with quotes, backslashes and unprintable characters written as backslash escapes.
std::string escaped(std::string_view text);

/// A malformed escape.
struct BadString : Error {
  BadString() : Error("Util.Bad_string") {}
};

// Texts for a terminal. A quote of what the user wrote, or of what another tool wrote, may hold
// bytes that a terminal takes for commands: to move the cursor, clear the screen or retitle the
// window.

/// The most characters of a text that a message quotes (`Util::Quote`).
inline constexpr std::size_t quote_limit = 500;

/// `text` with each byte written as \xHH that belongs to a control character other than the line
/// break and the tab, or to no UTF-8 character at all. So is a backslash before an x, as \x5c, so
/// that every \x shown begins an escape that this made; any other backslash stays. A carriage
/// return that ends a line stays. Whatever goes to the terminal passes through this, once: it is
/// not to be applied to its own result.
std::string printable(std::string_view text);

/// The number of characters in `text`, a byte that begins no UTF-8 character counting as one.
std::size_t characters_in(std::string_view text);

/// The length in bytes of the first `count` characters of `text`, or of all of it.
std::size_t bytes_of_characters(std::string_view text, std::size_t count);

/// Decodes the escapes \n, \r and \t. If there is one, any other escape throws `BadString`, except
/// that a backslash in front of a backslash is kept.
std::string unescaped(std::string_view text);

/// Reads a decimal number, or one with the prefix 0x, 0o or 0b, after an optional minus sign.
std::optional<std::int64_t> parse_integer(std::string_view text);

/// As `parse_integer`, for a number that must fit an `int`.
std::optional<int> parse_int(std::string_view text);

/// As `parse_int`, but throws `Failure("int_of_string")`.
int int_of_string(std::string_view text);

// Qualified names: a module, a dot and a name.

/// "module.name", or `name` alone if `module` is empty.
std::string qualify(std::string_view module, std::string_view name);

/// As `qualify`, but a name that has a dot stays as it is.
std::string qualify_if_needed(std::string_view module, std::string_view name);

/// The text before the last dot; empty if there is none.
std::string unqualify_getting_module(std::string_view name);

/// The text after the last dot; all of it if there is none.
std::string unqualify(std::string_view name);

/// `name` without the prefix "module.", if it is longer than that prefix and begins with it.
std::string unqualify1(std::string_view module, std::string_view name);

/// The two parts of "module.name". Fails for any other number of parts.
std::pair<std::string, std::string> unqualify2(std::string_view name);

/// Whether `name` ends with an apostrophe, and `name` without it.
bool is_primed(std::string_view name);
std::string unprime(std::string_view name);

}  // namespace vanto::Util
