// What the run tells the user: progress, counted warnings and announced failures, all through the
// one `Voice` that the driver makes. All of it goes to standard output and is flushed at once, with
// the control characters that it quotes escaped (`Util::printable`), and so does what a child
// process writes (`Util::run_with_timeout`).
#pragma once

#include <fmt/core.h>

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "util/errors.h"
#include "util/format.h"
#include "util/ident.h"
#include "util/place.h"

namespace vanto {

/// The parameter of a message that may be switched off: a text, or a function that builds one and
/// is called only if the message is shown. Pass a function whenever the text prints a formula:
/// `voice.msg([&] { return "Proving " + PrintForm::wr_form(goal) + "\n"; });`
///
/// It only refers to its argument, so it must not be stored.
class LazyText {
 public:
  template <std::convertible_to<std::string_view> Text>
  LazyText(const Text& text) : text_(text) {}

  template <std::invocable Producer>
  LazyText(const Producer& producer)
      : producer_(&producer),
        produce_([](const void* p) { return std::string((*static_cast<const Producer*>(p))()); }) {}

  std::string str() const { return produce_ ? produce_(producer_) : std::string(text_); }

 private:
  std::string_view text_;
  const void* producer_ = nullptr;
  std::string (*produce_)(const void*) = nullptr;
};

namespace Util {

inline bool verbose = false;    ///< -v
inline bool resilient = false;  ///< -resilient: go on after a phase that warned

/// Words that another hand wrote inside a message: the user's, a lemma file's, a prover's, or a
/// text that Vanto made from them, such as a printed formula. They are cut here, once, to what a
/// terminal shows (`quote_limit`), and escaped with the rest of the message on its way out.
class Quote {
 public:
  explicit Quote(std::string_view words);

  /// The quote of `words` that begins up to half the limit before `offset`, where that lies far
  /// into them, after a word of how many characters come first.
  static Quote around(std::string_view words, std::size_t offset);

  /// The words whole, for a text that the user is asked to copy, which a cut would spoil.
  static Quote whole(std::string_view words) { return Quote(Cut{}, std::string(words)); }

  std::string_view words() const { return words_; }

 private:
  struct Cut {};
  Quote(Cut, std::string words) : words_(std::move(words)) {}

  std::string words_;
};

class Words;

/// What fills in the format of a message besides Vanto's own words: numbers, names, quotes and
/// words already made. A text is none of these, so a message cannot quote it raw or whole.
template <typename T>
concept Speakable = std::is_arithmetic_v<T> || std::same_as<T, Ident> || std::same_as<T, Quote> ||
    std::same_as<T, Words>;

/// The text of a message: Vanto's own words in a format written where the message is made, filled
/// in with `Speakable` arguments.
class Words {
 public:
  template <Speakable... Args>
  Words(fmt::format_string<const Args&...> format, const Args&... args)
      : text_(fmt::format(format, args...)) {}

  const std::string& str() const { return text_; }

 private:
  friend Words placed(const Place& place, const Words& words);
  struct Made {};
  Words(Made, std::string text) : text_(std::move(text)) {}

  std::string text_;
};

/// "file F.java, line 4: words", or the words alone where the place is empty.
Words placed(const Place& place, const Words& words);
template <Speakable... Args>
Words placed(const Place& place, fmt::format_string<const Args&...> format, const Args&... args) {
  return placed(place, Words(format, args...));
}

/// The voice of a run: the one way that Vanto tells the user anything, and the count of the
/// warnings that decides whether a phase ends the run.
///
/// The driver makes one before it reads the command line, and it speaks for the run while it
/// lives: `Util::voice()` names it, and forked copies inherit it. A test makes its own, which
/// speaks in its place until it goes. Warnings about the user's text take the place where it was
/// written; a message quotes what another hand wrote only as a `Quote`.
class Voice {
 public:
  Voice();
  ~Voice();
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;

  /// Prints `text` in verbose mode. No line break is added.
  void msg(LazyText text);

  /// Prints `text` always. No line break is added.
  void amsg(std::string_view text);

  /// Prints `text` on standard error, after everything written to standard output.
  void emsg(std::string_view text);

  /// Writes on standard output what a voice of this run has shown already, such as the output
  /// that a forked copy held back (`UnixUtil::HeldOutput`). It was escaped on its way there, and
  /// escaping it again would show each of its escapes escaped.
  void pass_on(std::string_view shown);

  /// Warns of what the user wrote at `place`, which comes first, as in "file F.java, line 4:
  /// words". Every warning about the user's text, whether a Java file, an annotation, a lemma file
  /// or a cache, is told so: where no finer place is known, an annotation's, else the
  /// declaration's, else the file's.
  void warn(const Place& place, const Words& words);
  template <Speakable... Args>
  void warn(const Place& place, fmt::format_string<const Args&...> format, const Args&... args) {
    warn(place, Words(format, args...));
  }
  /// `warn` at the place of `offset`, where `locate` names one.
  template <Speakable... Args>
  void warn(const Locate& locate, std::size_t offset, fmt::format_string<const Args&...> format,
            const Args&... args) {
    warn(place_of(locate, offset), Words(format, args...));
  }

  /// Warns of what no text of the user's is at fault for: a limit of a translation, a prover or
  /// the system that fails, an option.
  void warn_unplaced(const Words& words);
  template <Speakable... Args>
  void warn_unplaced(fmt::format_string<const Args&...> format, const Args&... args) {
    warn_unplaced(Words(format, args...));
  }

  /// Tells, uncounted, of something at `place` that the user may want to know: "Note: " and the
  /// placed words on a line of their own.
  template <Speakable... Args>
  void note(const Place& place, fmt::format_string<const Args&...> format, const Args&... args) {
    amsg("Note: " + placed(place, Words(format, args...)).str() + "\n");
  }

  /// Prints the words and the number of warnings, if any, then throws `Failure` with them.
  [[noreturn]] void fail(const Words& words);
  template <Speakable... Args>
  [[noreturn]] void fail(fmt::format_string<const Args&...> format, const Args&... args) {
    fail(Words(format, args...));
  }

  /// The gate after a phase: if there were warnings, prints `phase` and fails, or under
  /// -resilient adds them to the ignored warnings, announces that the results are unsound and
  /// starts the count afresh.
  void fail_if_warned(std::string_view phase);

  /// Says that the results of the run are unsound, once in a run, whatever the cause.
  void announce_unsound();

  /// The warnings since the run began or since the last phase that -resilient went past.
  int warnings() const { return warnings_; }

  /// The warnings of the phases after which -resilient went on. What each was about, such as a
  /// statement that was refused, is left out of the program, so a success holds only modulo them.
  int ignored_warnings() const { return ignored_warnings_; }

 private:
  Voice* before_;
  int warnings_ = 0;
  int ignored_warnings_ = 0;
  bool unsound_announced_ = false;
};

/// The voice that speaks for the run: the one made last of those that live.
Voice& voice();

/// The errors recorded by `err` and `error`, oldest first.
inline std::vector<std::string> errors;

/// Records an error silently.
void err(std::string_view position, std::string_view message);

/// Prints an error and records it without a position.
void error(std::string_view message);

bool no_errors();

}  // namespace Util
}  // namespace vanto

template <>
struct fmt::formatter<vanto::Util::Quote> : fmt::formatter<std::string_view> {
  auto format(const vanto::Util::Quote& quote, format_context& context) const {
    return fmt::formatter<std::string_view>::format(quote.words(), context);
  }
};

template <>
struct fmt::formatter<vanto::Util::Words> : fmt::formatter<std::string_view> {
  auto format(const vanto::Util::Words& words, format_context& context) const {
    return fmt::formatter<std::string_view>::format(words.str(), context);
  }
};
