#include "driver/phase_chain.h"

#include "driver/front_end.h"
#include "util/files.h"
#include "util/messages.h"
#include "util/settings.h"

namespace vanto {

std::vector<std::string> library_files() {
  if (CmdLine::builtin_std) return {};
  return {Util::lib_name("Object.java"), Util::lib_name("Array.java")};
}

bool invoke() {
  run_front_end(library_files());
  Util::fail("The rest of the phase chain is not built yet.");
}

}  // namespace vanto
