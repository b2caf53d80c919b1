// Removing and reading the decorations of a formula: its labels (comments) and type annotations.
#pragma once

#include <string>

#include "form/form.h"

namespace vanto::FormUtil {

/// Removes labels and annotations from `f` and from its parts down to `depth` applications or
/// binders below it; everywhere, if `depth` is negative.
Form normalize(int depth, Form f);
/// The same for annotations alone.
Form unnotate_types(int depth, Form f);

// At every depth. Bound variables keep their types.
Form remove_comments(Form f);
Form remove_typedform(Form f);
Form remove_comments_and_typedform(Form f);

/// Removes every annotation, and gives every bound variable the universe type.
Form strip_types(Form f);
TypedIdent dummify_tv(TypedIdent x);

/// The texts of all labels joined by "; ", from left to right, each after those inside it.
std::string extract_comments(Form f);

}  // namespace vanto::FormUtil
