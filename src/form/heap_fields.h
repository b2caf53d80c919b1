// The reference fields of the Java program. No statement writes a field of null, so provers may
// take them to map null to null. That is not so for any other function on objects, such as a ghost
// field.
#pragma once

#include <optional>

#include "form/form.h"

namespace vanto::FormUtil {

/// Without a program, every variable for a function from objects to objects counts as a field.
inline std::optional<NameSet> heap_fields;

/// Is `f` one of the `heap_fields`, or a variable for its value at some other time?
bool is_heap_field(Form f);

/// Is `field` a Java field of the class `set`? Provers may then take it to be null outside `set`.
bool is_declaring_class(Ident set, Ident field);

}  // namespace vanto::FormUtil
