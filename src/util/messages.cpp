#include "util/messages.h"

#include <fmt/core.h>

#include <cstdio>
#include <utility>

#include "util/strings.h"

namespace vanto::Util {
namespace {

/// Writes what is to be shown as it stands: a message is made `printable` before, once.
void write_and_flush(std::FILE* stream, std::string_view shown) {
  if (!shown.empty()) std::fwrite(shown.data(), 1, shown.size(), stream);
  std::fflush(stream);
}

/// The voice made last of those that live.
Voice* speaking = nullptr;

/// `words` cut after the limit, with a word of how many more characters there are.
std::string cut(std::string_view words) {
  const std::size_t end = bytes_of_characters(words, quote_limit);
  if (end == words.size()) return std::string(words);
  const std::size_t more = characters_in(words.substr(end));
  return fmt::format("{}... ({} more character{})", words.substr(0, end), more,
                     more == 1 ? "" : "s");
}

}  // namespace

Quote::Quote(std::string_view words) : words_(cut(words)) {}

Quote Quote::around(std::string_view words, std::size_t offset) {
  const std::size_t lead = quote_limit / 2;
  if (offset <= lead) return Quote(words);
  // Back to the first byte of a character.
  std::size_t from = offset - lead;
  while (from > 0 && (static_cast<unsigned char>(words[from]) & 0xC0) == 0x80) --from;
  if (from == 0) return Quote(words);
  const std::size_t before = characters_in(words.substr(0, from));
  return Quote(Cut{}, fmt::format("({} character{} before) ...{}", before, before == 1 ? "" : "s",
                                  cut(words.substr(from))));
}

Words placed(const Place& place, const Words& words) {
  if (place.empty()) return words;
  return Words(Words::Made{}, fmt::format("{}: {}", place.where(), words.str()));
}

Voice::Voice() : before_(std::exchange(speaking, this)) {}

Voice::~Voice() { speaking = before_; }

Voice& voice() {
  if (speaking == nullptr) throw Failure("Util.voice: no voice speaks for the run");
  return *speaking;
}

void Voice::msg(LazyText text) {
  if (verbose) amsg(text.str());
}

// A message may quote the user, a lemma file or a prover, so it goes to the terminal `printable`.
void Voice::amsg(std::string_view text) { write_and_flush(stdout, printable(text)); }

void Voice::pass_on(std::string_view shown) { write_and_flush(stdout, shown); }

void Voice::emsg(std::string_view text) {
  std::fflush(stdout);
  write_and_flush(stderr, printable(text));
}

void Voice::warn(const Place& place, const Words& words) {
  ++warnings_;
  amsg(fmt::format("*** Warning: {}\n", placed(place, words)));
}

void Voice::warn_unplaced(const Words& words) { warn(Place(), words); }

void Voice::fail(const Words& words) {
  // A failure that no warning led to is the cause itself: a count of none would only mislead.
  amsg(warnings_ == 0 ? fmt::format("{}\n", words)
                      : fmt::format("{}\nThere were {} warnings.\n", words, warnings_));
  throw Failure(words.str());
}

void Voice::fail_if_warned(std::string_view phase) {
  if (warnings_ == 0) return;
  amsg(fmt::format(" *** {}\n", phase));
  if (!resilient) {
    fail("     Vanto failed due to warnings in this phase; use -resilient option to ignore them");
  }
  announce_unsound();
  msg("       -resilient option used, so Vanto is continuing despite warnings");
  ignored_warnings_ += warnings_;
  warnings_ = 0;
}

void Voice::announce_unsound() {
  if (unsound_announced_) return;
  amsg("Vanto results are unsound due to selected verification parameters.\n");
  unsound_announced_ = true;
}

void err(std::string_view position, std::string_view message) {
  errors.push_back(fmt::format("{}: error: {}", position, message));
}

void error(std::string_view message) {
  voice().amsg(fmt::format("{}\n", message));
  err("", message);
}

bool no_errors() { return errors.empty(); }

}  // namespace vanto::Util
