/*
 * Drives the grammar over a file's tokens, then hands the finished tree the file's comments and
 * line starts.
 */
#include "java/parser.h"

#include "java/lexer.h"

namespace vanto::Parser {

Syntax::CompilationUnit goal(Source::File& file) {
  Lexer::Scanner scanner(file);
  Syntax::CompilationUnit unit;
  try {
    Syntax::Grammar(scanner, unit).parse();
  } catch (const ParseError& error) {
    // Otherwise the line stays as the scanner left it.
    if (error.line) file.line = *error.line;
    throw;
  }
  unit.comments = std::move(file.comments);
  unit.lines = Source::Lines::of(file);
  return unit;
}

}  // namespace vanto::Parser
