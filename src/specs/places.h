// Where each formula of an annotation was written, so that the messages of later phases about it
// can name the file and the line. Formulas are shared, so one written alike in two places has no
// single place, and none is named for it.
#pragma once

#include <string>

#include "form/form.h"

namespace vanto::Specs {

/// Records that `f` was written at `place` ("file F.java, line N"); an empty place records nothing.
void note_place(Form f, const std::string& place);

/// The place of `f`, looking through the labels and type annotations around it; empty if it has
/// none or more than one.
std::string place_of(Form f);

}  // namespace vanto::Specs
