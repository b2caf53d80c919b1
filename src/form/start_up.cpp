#include "form/start_up.h"

#include "util/fresh_names.h"

namespace vanto {

void start_up() {
  // Lemma and cache files hold drawn names, and their numbering starts after x_1, v_1 and v_2.
  for (Ident base : {"x", "v", "v"}) Util::fresh_name(base);
}

}  // namespace vanto
