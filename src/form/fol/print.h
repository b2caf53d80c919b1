// Flat intermediate formulas as text, for debugging.
#pragma once

#include <string>

#include "form/fol/formula.h"

namespace vanto::FolTranslation {

/// Both throw `InvalidArgument` for what `rewrite_fieldeq` leaves in no formula.
std::string string_of_no_fw(const Term& t);
std::string string_of_fol_fw(const Formula& f);

}  // namespace vanto::FolTranslation
