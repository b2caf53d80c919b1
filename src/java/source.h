// A Java source file while it is being read: its text, the line reached, and the ordinary comments
// met so far, which the pretty-printer puts back.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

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

  /// "file <name>, line <line>"
  std::string location() const { return "file " + name + ", line " + std::to_string(line); }
};

}  // namespace vanto::Source
