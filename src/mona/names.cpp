#include "mona/names.h"

#include "util/lists.h"

namespace vanto::MonaConvert {

Ident mona_name(Ident x) {
  static constexpr std::string_view reserved[] = {
      own::null,      own::null_set,  own::eq1,       own::eq2,      own::elem,
      own::sub,       own::set_union, own::set_inter, own::set_diff, own::node_type,
      own::heap_type, own::universe,  own::heap,      own::position};
  // The escape is printed as "$". Escaping the names that begin with it keeps the mapping
  // one-to-one.
  const std::string& text = x.str();
  const bool clashes =
      Util::contains(reserved, text) || text.starts_with("$$") || text.starts_with('^');
  return clashes ? Ident("^" + text) : x;
}

Ident extension_name(Ident x) { return "$$" + x.str(); }

}  // namespace vanto::MonaConvert
