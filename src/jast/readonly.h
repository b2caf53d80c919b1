// The check that no class assigns a `readonly` field of another.
#pragma once

#include <optional>

#include "jast/jast.h"
#include "util/messages.h"

namespace vanto::Jastconsistency {

/// Why a method of `cls` may not make the assignment, or nothing if it may: a class may assign
/// the instance fields that it inherits, but no `readonly` field of another class.
std::optional<Util::Words> readonly_violation(const Jast::Program& program,
                                              const Jast::ClassDecl& cls,
                                              const Jast::MethodDecl& method,
                                              const Jast::BasicStmt& stmt);

}  // namespace vanto::Jastconsistency
