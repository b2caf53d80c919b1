// From the text of a Java file to its syntax tree.
#pragma once

#include <optional>
#include <string>

#include "java/source.h"
#include "java/syntax.h"
#include "util/errors.h"

namespace vanto::Parser {

/// The tokens are not Java 1.2, or nest deeper than `max_nesting`.
struct ParseError : Error {
  /// An error with its reason: the construct of a later Java that the tokens begin, what the parser
  /// found and what it could take there, or what the tokens alone do not explain.
  explicit ParseError(std::string reason, std::optional<int> line = std::nullopt)
      : Error("Parsing.Parse_error", std::move(reason)), line(line) {}

  /// Where the user must look, if not at the token that the parser could not take: a missing ";"
  /// is told on the line of the token that it should follow.
  std::optional<int> line;
};

/// The greatest height of a parse tree. Every walk over the tree recurses that deep.
inline constexpr int max_nesting = 10'000;

/// Parses `file.text`, and reserves its identifiers so that no fresh name is one of them. After a
/// lexical or syntax error, `file.line` is the line of the offending token, or of the token before
/// it where the error says what the parser expected after that one.
Syntax::CompilationUnit goal(Source::File& file);

}  // namespace vanto::Parser
