#include "form/start_up.h"

#include "form/special_predicates.h"
#include "util/fatal_signals.h"
#include "util/process.h"
#include "util/scratch_files.h"

namespace vanto {

void start_up() {
  UnixUtil::fail_writes_past_size_limit();
  Util::share_temporary_files();
  Util::share_runs_without_answer();
  // Lemma and cache files hold drawn names, and their numbering starts after x_1, v_1 and v_2.
  FormUtil::draw_fixed_names();
}

}  // namespace vanto
