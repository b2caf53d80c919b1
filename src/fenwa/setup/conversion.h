// From the body of a procedure to a graph. Its locations are the entry, the exit, the loop heads,
// and the points where a havoc cannot be moved in front of the commands before it.
#pragma once

#include "fenwa/program.h"
#include "fenwa/setup/vocabulary.h"

namespace vanto::FenwaInterface {

/// The label of the assumption of `False` with which desugaring ends a `return`.
inline constexpr std::string_view return_label = "ProcedureReturn";

/// The head of a loop is the location at the loop's own point. No transition leads to the initial
/// location. Fails on an allocation or a call that has not been desugared.
FenwaProgram::Program convert_proc(const Subject& subject);

}  // namespace vanto::FenwaInterface
