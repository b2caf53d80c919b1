// Progress messages, counted warnings and announced failures. All go to standard output and are
// flushed at once, with the control characters that they quote escaped (`Util::printable`).
#pragma once

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "util/errors.h"
#include "util/place.h"

namespace vanto {

/// The parameter of a message that may be switched off: a text, or a function that builds one and
/// is called only if the message is shown. Pass a function whenever the text prints a formula:
/// `Util::msg([&] { return "Proving " + PrintForm::wr_form(goal) + "\n"; });`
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
inline int warning_count = 0;

/// The warnings of the phases after which -resilient went on. What each was about, such as a
/// statement that was refused, is left out of the program, so a success holds only modulo them.
inline int ignored_warnings = 0;

/// Whether `announce_unsound` has spoken in this run.
inline bool unsound_announced = false;

/// Prints `text` in verbose mode. No line break is added.
void msg(LazyText text);

/// Prints `text` always, `printable`. No line break is added. This is the way to write to standard
/// output.
void amsg(std::string_view text);

/// Prints `text` on standard error, `printable`, after everything written to standard output.
void emsg(std::string_view text);

/// "file F.java, line 4: text", or `text` alone where the place is empty.
std::string placed(const Place& place, std::string_view text);
/// "place: text" of `offset`, or `text` alone where `locate` is empty.
std::string placed(const Locate& locate, std::size_t offset, std::string_view text);

/// Warns of `text` about what the user wrote at `place`, which comes first, as in
/// "file F.java, line 4: text". Every warning about the user's text, whether a Java file, an
/// annotation, a lemma file or a cache, goes through this, so that none can leave out where: where
/// no finer place is known, an annotation's, else the declaration's, else the file's.
void warn_at(const Place& place, std::string_view text);
/// `warn_at` the place of `offset`, where `locate` names one.
void warn_at(const Locate& locate, std::size_t offset, std::string_view text);

/// Prints `text` as a warning on a line of its own, and counts it, for what no text of the user's
/// is at fault: a limit of a translation, a prover or the system that fails, an option. A warning
/// about the user's text takes `warn_at`.
void warn_unplaced(std::string_view text);

/// Prints `text` and the number of warnings, if any, then throws `Failure(text)`.
[[noreturn]] void fail(std::string_view text);

/// The gate after a phase: if there were warnings, prints `phase` and fails, or under -resilient
/// adds them to `ignored_warnings`, announces that the results are unsound and starts the count
/// afresh.
void fail_if_warned(std::string_view phase);

/// Says that the results of the run are unsound, once in a run, whatever the cause.
void announce_unsound();

/// The errors recorded by `err` and `error`, oldest first.
inline std::vector<std::string> errors;

/// Records an error silently.
void err(std::string_view position, std::string_view message);

/// Prints an error and records it without a position.
void error(std::string_view message);

bool no_errors();

}  // namespace Util
}  // namespace vanto
