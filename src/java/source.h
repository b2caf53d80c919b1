// A Java source file while it is being read: its text, the line reached, and the ordinary comments
// met so far, which the pretty-printer puts back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "util/messages.h"

namespace vanto::Source {

/// A byte offset from the start of a file.
using Pos = std::ptrdiff_t;

/// The position of whatever the program made up.
inline constexpr Pos no_pos = -1;

/// An ordinary comment with its delimiters. Its line breaks are "\n"; a one-line comment has none.
struct Comment {
  std::string text;
  Pos pos = no_pos;
};

/// The lexer advances `line` and adds to `comments`; after an error, `line` is where it stopped.
struct File {
  std::string name;
  std::string text{};
  int line = 1;
  std::vector<Comment> comments{};

  /// The line reached, for the messages about it.
  Util::Place place() const { return {name, line}; }
};

/// Where the lines of a file begin, so that a message can name the line of a position and quote
/// what was written there.
struct Lines {
  Ident file_name;
  std::string_view text{};    ///< of the file, kept for the run
  std::vector<Pos> starts{};  ///< the offset of each line's first byte, ascending; the first is 0

  /// Keeps the text of `file` for the places in it.
  static Lines of(const File& file);

  /// The line of `pos`, counted from 1; line 1 for `no_pos`.
  int line_at(Pos pos) const;
  /// The line of `pos`, or the whole file where `pos` is `no_pos`, for the messages about it, with
  /// the `length` bytes written there.
  Util::Place place(Pos pos, std::size_t length = 0) const;
  /// Names the place of each offset in a text of the file that begins at `start`; nothing where
  /// `start` is `no_pos`. The lines must outlive the result.
  Util::Locate locate_from(Pos start) const;
};

}  // namespace vanto::Source
