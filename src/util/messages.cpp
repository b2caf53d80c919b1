#include "util/messages.h"

#include <fmt/core.h>

#include <cstdio>

#include "util/strings.h"

namespace vanto::Util {
namespace {

/// A message may quote the user, a lemma file or a prover, so it goes to the terminal `printable`.
void write_and_flush(std::FILE* stream, std::string_view text) {
  const std::string shown = printable(text);
  if (!shown.empty()) std::fwrite(shown.data(), 1, shown.size(), stream);
  std::fflush(stream);
}

}  // namespace

void msg(LazyText text) {
  if (verbose) amsg(text.str());
}

void amsg(std::string_view text) { write_and_flush(stdout, text); }

void emsg(std::string_view text) {
  std::fflush(stdout);
  write_and_flush(stderr, text);
}

std::string placed(const Place& place, std::string_view text) {
  return place.empty() ? std::string(text) : fmt::format("{}: {}", place.where(), text);
}

std::string placed(const Locate& locate, std::size_t offset, std::string_view text) {
  return placed(locate ? locate(offset, 0) : Place(), text);
}

void warn_unplaced(std::string_view text) {
  ++warning_count;
  amsg(fmt::format("*** Warning: {}\n", text));
}

void warn_at(const Place& place, std::string_view text) { warn_unplaced(placed(place, text)); }

void warn_at(const Locate& locate, std::size_t offset, std::string_view text) {
  warn_unplaced(placed(locate, offset, text));
}

void fail(std::string_view text) {
  // A failure that no warning led to is the cause itself: a count of none would only mislead.
  amsg(warning_count == 0 ? fmt::format("{}\n", text)
                          : fmt::format("{}\nThere were {} warnings.\n", text, warning_count));
  throw Failure(std::string(text));
}

void fail_if_warned(std::string_view phase) {
  if (warning_count == 0) return;
  amsg(fmt::format(" *** {}\n", phase));
  if (!resilient) {
    fail("     Vanto failed due to warnings in this phase; use -resilient option to ignore them");
  }
  announce_unsound();
  msg("       -resilient option used, so Vanto is continuing despite warnings");
  ignored_warnings += warning_count;
  warning_count = 0;
}

void announce_unsound() {
  if (unsound_announced) return;
  amsg("Vanto results are unsound due to selected verification parameters.\n");
  unsound_announced = true;
}

void err(std::string_view position, std::string_view message) {
  errors.push_back(fmt::format("{}: error: {}", position, message));
}

void error(std::string_view message) {
  amsg(fmt::format("{}\n", message));
  err("", message);
}

bool no_errors() { return errors.empty(); }

}  // namespace vanto::Util
