// Where a formula of an annotation was written, and how, so that the messages of later phases about
// it can name the file and the line and quote the user's own words. The place travels with the
// annotation that holds the formula: formulas are shared, so one written alike in two annotations
// has a place in each.
#pragma once

#include <string>

namespace vanto::Specs {

/// A formula of an annotation as the user wrote it.
struct Place {
  std::string where;  ///< "file F.java, line N"; empty where the text has no place
  std::string text;   ///< the formula's text between its quotes, or the name written alone
};

}  // namespace vanto::Specs
