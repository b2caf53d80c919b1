// From the text of a Java file to its syntax tree.
#pragma once

#include <string>

#include "java/source.h"
#include "java/syntax.h"
#include "util/errors.h"

namespace vanto::Parser {

/// The tokens are not Java 1.2, or nest deeper than `max_nesting`.
struct ParseError : Error {
  ParseError() : Error("Parsing.Parse_error") {}

  /// An error with its reason: the construct of a later Java that the tokens begin, or what the
  /// tokens alone do not explain.
  explicit ParseError(std::string reason) : Error("Parsing.Parse_error", std::move(reason)) {}
};

/// The greatest height of a parse tree. Every walk over the tree recurses that deep.
inline constexpr int max_nesting = 10'000;

/// Parses `file.text`, and reserves its identifiers so that no fresh name is one of them. After a
/// lexical or syntax error, `file.line` is the line of the offending token.
Syntax::CompilationUnit goal(Source::File& file);

}  // namespace vanto::Parser
