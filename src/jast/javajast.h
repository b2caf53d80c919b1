// The conversion of Java syntax trees into the Java-level program tree.
#pragma once

#include <vector>

#include "jast/jast.h"
#include "java/syntax.h"
#include "util/common.h"

namespace vanto::Javajast {

struct Sources {
  std::vector<Syntax::CompilationUnit> user;
  /// A class of these is left out if the user declares one of the same name.
  std::vector<Syntax::CompilationUnit> library;
};

struct Converted {
  Jast::Program program;
  /// The given task, or all classes if it selects nothing.
  Common::Task task;
  /// How many `assume`, `throw`, `try` and `synchronized` statements the verdict will rest on.
  int assume_count = 0;
};

/// Converts all declarations, and the bodies of the methods that the task selects. Unsupported Java
/// gives a warning or a failure.
Converted syntax2jast(const Sources& sources, const Common::Task& task);

/// Whether this is the name of a temporary.
bool is_tmp(Ident name);

}  // namespace vanto::Javajast
