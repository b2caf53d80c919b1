/*
 * Builds the task from three latest-first option lists, each reversed.
 */
#include "util/settings.h"

#include "util/lists.h"

namespace vanto::CmdLine {

Common::Task get_task() {
  return {Util::reversed(lemmas), Util::reversed(methods), Util::reversed(classes)};
}

}  // namespace vanto::CmdLine
