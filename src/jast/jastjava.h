// The Java-level tree as annotated Java again, for people to read: `-jast` prints it.
#pragma once

#include "jast/jast.h"
#include "java/syntax.h"

namespace vanto::Jastjava {

/// All classes, then all interfaces. Lemmas, class owners and interface constants are not shown.
Syntax::CompilationUnit jast2syntax(const Jast::Program& program);

}  // namespace vanto::Jastjava
