// Intermediate programs written as Java text, for the tests of folders that use src/jast.
#pragma once

#include <string>

#include "jast/jast2ast.h"
#include "jast/javajast.h"
#include "java/parser.h"
#include "util/files.h"

namespace vanto::test {

/// The classes in `java`, followed by the library's, translated and resolved.
inline Ast::Program translated(const std::string& java) {
  const auto parse = [](const std::string& text) {
    Source::File file{.name = "Test.java", .text = text};
    return Parser::goal(file);
  };
  const auto library = [&](const char* file) {
    return parse(Util::read_file(Util::lib_name(file)));
  };
  const Javajast::Sources sources{.user = {parse(java)},
                                  .library = {library("Array.java"), library("Object.java")}};
  return Jast2ast::c_program(Javajast::syntax2jast(sources, {}).program);
}

}  // namespace vanto::test
