/*
 * Cuts, trims, escapes, decodes and parses texts, and keeps no state between calls. The functions
 * that count or show characters rest on one UTF-8 decoder, which gives length 0 for a byte that
 * begins no valid character; their loops then step over that byte alone, and so still advance.
 * Trimming and line searches return views into the argument, while functions that change or
 * assemble text return strings of their own. Unreadable input leads to an empty optional where the
 * return type has one, and to an exception in the other parsers.
 */
#include "util/strings.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "util/format.h"

namespace vanto::Util {
namespace {

constexpr auto npos = std::string_view::npos;

/// The control character that a backslash and `letter` stand for.
std::optional<char> control_character(char letter) {
  switch (letter) {
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    default: return std::nullopt;
  }
}

/// Removes the prefix of a base from `numeral`, and returns the base.
int take_base(std::string_view& numeral) {
  if (numeral.size() < 2 || numeral[0] != '0') return 10;
  // Each base owns two neighbouring places in the search string, so half the place picks it:
  // "0O17" finds the O at 3, and 3 / 2 = 1 gives base 8. A leading zero alone is no prefix: "012"
  // is read in base 10.
  const std::size_t found = std::string_view("xXoObB").find(numeral[1]);
  if (found == npos) return 10;
  numeral.remove_prefix(2);
  constexpr int bases[] = {16, 8, 2};
  return bases[found / 2];
}

/// A character of UTF-8 at the start of a text: its length in bytes, 0 where the first byte starts
/// none, and its code.
struct Character {
  std::size_t length = 0;
  char32_t code = 0;
};

// `text` must not be empty, since its first byte is read unchecked.
Character character_at(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {1, lead};
  // The shortest code that each length may carry; a longer form of a shorter code is no UTF-8.
  std::size_t length;
  char32_t code, least;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, least = 0x10000;
  } else {
    return {};
  }
  // A character cut off by the end of the text counts as none.
  if (text.size() < length) return {};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {};
    // Each further byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends as 0x20AC.
    code = (code << 6) | (byte(i) & 0x3F);
  }
  // C0 80 would decode to 0, below the least code 0x80 of its length, and is refused. So are the
  // surrogates and what lies beyond the last code of Unicode.
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return {length, code};
}

/// The bytes of the character that begins `text`, or the one byte that begins none.
std::size_t character_bytes(std::string_view text) {
  return std::max<std::size_t>(character_at(text).length, 1);
}

/// Whether a terminal shows the character at the start of `text` as text: the controls of ASCII
/// and the second set of controls (U+0080 to U+009F) are commands to it.
bool shows_as_text(std::string_view text, Character c) {
  if (c.length == 0) return false;
  if (c.code == '\n' || c.code == '\t') return true;
  // A lone carriage return would let later text overwrite the line. The length is not 0 here, so
  // `text` has a first byte to skip.
  if (c.code == '\r') return text.substr(1).starts_with('\n');
  return c.code >= 0x20 && (c.code < 0x7F || c.code > 0x9F);
}

/// The bytes that stand for themselves wherever they are: printable ASCII but the backslash, which
/// may begin an escape, and the line break and the tab.
constexpr std::array<bool, 256> plain_bytes = [] {
  std::array<bool, 256> plain{};
  for (int byte = 0x20; byte < 0x7F; ++byte) plain[byte] = byte != '\\';
  // The carriage return is left out, because whether it is shown depends on the byte after it.
  plain['\n'] = plain['\t'] = true;
  return plain;
}();

// The cast matters where `char` is signed: a byte from 0x80 up would otherwise be a negative
// index.
bool is_plain(char byte) { return plain_bytes[static_cast<unsigned char>(byte)]; }

}  // namespace

std::size_t characters_in(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); i += character_bytes(text.substr(i))) ++count;
  return count;
}

// The result falls between characters, so cutting `text` there splits none of them.
std::size_t bytes_of_characters(std::string_view text, std::size_t count) {
  std::size_t end = 0;
  for (; end < text.size() && count > 0; --count) end += character_bytes(text.substr(end));
  return end;
}

std::string printable(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // Nearly all that is printed is plain, and is copied a run at a time.
    const std::size_t start = i;
    while (i < text.size() && is_plain(text[i])) ++i;
    result.append(text.substr(start, i - start));
    if (i == text.size()) break;
    // The escapes made here are \xHH alone, so only a backslash before an x could be read as one.
    if (text[i] == '\\') {
      // The text \x41 comes out as \x5cx41, which cannot be mistaken for an escaped byte.
      result += text.substr(i + 1).starts_with('x') ? "\\x5c" : "\\";
      ++i;
      continue;
    }
    const std::string_view rest = text.substr(i);
    const Character c = character_at(rest);
    const std::size_t length = std::max<std::size_t>(c.length, 1);
    if (shows_as_text(rest, c)) {
      result += rest.substr(0, length);
    } else {
      // A control character of several bytes is escaped byte by byte: U+0085 gives \xc2\x85. Of a
      // malformed sequence only the first byte is written here, and decoding starts afresh at the
      // next.
      for (char byte : rest.substr(0, length))
        result += fmt::format("\\x{:02x}", static_cast<unsigned char>(byte));
    }
    i += length;
  }
  return result;
}

std::vector<std::string> split_by(std::string_view separator, std::string_view text) {
  // An empty separator would be found at 0 each time, and the loop below would never shorten the
  // text.
  if (separator.empty()) throw InvalidArgument("Util.split_by");
  // Only one separator is dropped in front: "..a" gives "" and "a".
  if (text.starts_with(separator)) text.remove_prefix(separator.size());
  std::vector<std::string> parts;
  while (!text.empty()) {
    const std::size_t end = text.find(separator);
    parts.emplace_back(text.substr(0, end));
    text.remove_prefix(end == npos ? text.size() : end + separator.size());
  }
  return parts;
}

std::string join(std::string_view separator, const std::vector<std::string>& texts) {
  return join(separator, texts, [](std::string_view text) { return text; });
}

std::string in_words(const std::vector<std::string>& names, std::string_view conjunction,
                     std::string_view rest, std::size_t most) {
  // With `most` at 8, nine names are still listed in full; ten give eight and a rest of 2, so the
  // rest never stands for a single name.
  if (names.size() > most + 1) {
    return fmt::format("{} {}", fmt::join(names.begin(), names.begin() + most, ", "),
                       fmt::format(fmt::runtime(rest), names.size() - most));
  }
  if (names.size() <= 1) return names.empty() ? "" : names.front();
  return fmt::format("{} {} {}", fmt::join(names.begin(), names.end() - 1, ", "), conjunction,
                     names.back());
}

bool substring(std::string_view piece, std::string_view text) { return text.find(piece) != npos; }

std::string_view left_trim(std::string_view text) {
  while (!text.empty() && is_white(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view right_trim(std::string_view text) {
  while (!text.empty() && is_white(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view trim(std::string_view text) { return left_trim(right_trim(text)); }

std::string_view first_line(std::string_view text) { return text.substr(0, text.find('\n')); }

bool is_answer(std::string_view line, std::initializer_list<std::string_view> answers) {
  // Trimming also removes a carriage return, so answers with CRLF line ends match too.
  return std::ranges::find(answers, trim(line)) != answers.end();
}

bool has_answer_line(std::string_view text, std::string_view answer) {
  for (std::size_t start = 0; start <= text.size();) {
    // Without a further line break `find` gives npos, which the minimum turns into the end of the
    // text.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    if (is_answer(text.substr(start, end - start), {answer})) return true;
    start = end + 1;
  }
  return false;
}

std::string_view status_line(std::string_view text, std::string_view prefix) {
  for (std::size_t start = 0; start < text.size();) {
    const std::string_view line = first_line(text.substr(start));
    if (line.starts_with(prefix)) return line;
    // The 1 skips the line break. After a last line without one, `start` passes the end and the
    // loop stops.
    start += line.size() + 1;
  }
  return {};
}

std::string_view trim_quotes(std::string_view text) {
  if (text.starts_with('"')) text.remove_prefix(1);
  // The check comes after the leading quote is gone, so a lone quote fails here, while a pair of
  // quotes passes and gives the empty text.
  if (text.empty()) throw InvalidArgument("index out of bounds");
  if (text.ends_with('"')) text.remove_suffix(1);
  return text;
}

std::string replace_dot_with_uscore(std::string_view name) {
  std::string result(name);
  std::ranges::replace(result, '^', '$');
  std::ranges::replace(result, '.', '_');
  return result;
}

std::string escaped(std::string_view text) {
  constexpr std::string_view special = "\"\\\n\r\t\b";
  // Runs parallel to `special`: the letter at each place is what follows the backslash for the
  // character at the same place.
  constexpr std::string_view letters = "\"\\nrtb";
  std::string result;
  for (char c : text) {
    if (const std::size_t i = special.find(c); i != npos) {
      result += {'\\', letters[i]};
    } else if (c < ' ' || c > '~') {
      // The number is decimal, padded to three digits: byte 7 becomes \007 and byte 200 becomes
      // \200.
      result += fmt::format("\\{:03}", static_cast<unsigned char>(c));
    } else {
      result += c;
    }
  }
  return result;
}

std::string unescaped(std::string_view text) {
  // Without one of these three escapes the text is returned untouched, so a stray \q passes here
  // but throws beside a \n.
  if (!substring("\\n", text) && !substring("\\r", text) && !substring("\\t", text)) {
    return std::string(text);
  }
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end gets '\0' as its successor, which is no escape, and so throws
    // below.
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (text[i] != '\\' || next == '\\') {
      result += text[i];
    } else if (const auto control = control_character(next)) {
      result += *control;
      ++i;
    } else {
      throw BadString();
    }
  }
  return result;
}

std::optional<std::int64_t> parse_integer(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  const int base = take_base(text);
  const char* const end = text.data() + text.size();
  std::int64_t magnitude = 0;
  const auto [stop, error] = std::from_chars(text.data(), end, magnitude, base);
  // `from_chars` accepts a minus sign itself, so a second one, as in "--5" or "-0x-5", must be
  // refused here. Requiring `stop` at the end refuses trailing characters such as in "12a".
  if (error != std::errc() || stop != end || text.starts_with('-')) return std::nullopt;
  // The magnitude is at most 2^63 - 1, so the negation cannot overflow; the least 64-bit value is
  // therefore not read.
  return negative ? -magnitude : magnitude;
}

std::optional<int> parse_int(std::string_view text) {
  const auto value = parse_integer(text);
  if (!value || !std::in_range<int>(*value)) return std::nullopt;
  return static_cast<int>(*value);
}

int int_of_string(std::string_view text) {
  if (const auto value = parse_int(text)) return *value;
  throw Failure("int_of_string");
}

std::string qualify(std::string_view module, std::string_view name) {
  return module.empty() ? std::string(name) : fmt::format("{}.{}", module, name);
}

std::string qualify_if_needed(std::string_view module, std::string_view name) {
  return substring(".", name) ? std::string(name) : qualify(module, name);
}

std::string unqualify_getting_module(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  return dot == npos ? "" : std::string(name.substr(0, dot));
}

std::string unqualify(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  return std::string(dot == npos ? name : name.substr(dot + 1));
}

std::string unqualify1(std::string_view module, std::string_view name) {
  const std::size_t prefix = module.size() + 1;
  // The size is compared first, which keeps the index in range. The dot must follow directly:
  // module "a" is not taken off "ab.c".
  if (name.size() > prefix && name.starts_with(module) && name[module.size()] == '.') {
    name.remove_prefix(prefix);
  }
  return std::string(name);
}

std::pair<std::string, std::string> unqualify2(std::string_view name) {
  const std::vector<std::string> parts = split_by(".", name);
  // "a" has one part and "a.b.c" three, so both fail.
  if (parts.size() != 2) throw Failure(fmt::format("Invalid qualified name {}", name));
  return {parts[0], parts[1]};
}

bool is_primed(std::string_view name) { return name.ends_with('\''); }

std::string unprime(std::string_view name) {
  // Removes one apostrophe at most: x'' becomes x'.
  if (is_primed(name)) name.remove_suffix(1);
  return std::string(name);
}

}  // namespace vanto::Util
