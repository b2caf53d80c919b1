#include "form/heap_fields.h"

#include "form/match.h"
#include "util/original_name.h"

namespace vanto::FormUtil {

bool is_heap_field(Form f) {
  Ident x;
  return match(f, through_types(var(&x))) &&
         (!heap_fields || heap_fields->contains(Util::original_name(x)));
}

}  // namespace vanto::FormUtil
