/*
 * Recognizes reference fields by variable name: annotations are skipped, and the name is reduced
 * to its original before the lookup.
 */
#include "form/heap_fields.h"

#include "form/match.h"
#include "util/fresh_names.h"
#include "util/original_name.h"
#include "util/strings.h"

namespace vanto::FormUtil {

bool is_heap_field(Form f) {
  Ident x;
  return match(f, through_types(var(&x))) &&
         (!heap_fields || heap_fields->contains(Util::original_name(x)));
}

bool is_declaring_class(Ident set, Ident field) {
  if (!is_heap_field(Form::var(field))) return false;
  const std::string owner = Util::unqualify_getting_module(field.str());
  // The second comparison lets a field's old version match its class as well.
  return owner == set.str() || owner == std::string(Util::old_prefix) + set.str();
}

}  // namespace vanto::FormUtil
