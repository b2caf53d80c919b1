#include "driver/phase_chain.h"

#include "util/files.h"
#include "util/messages.h"
#include "util/settings.h"

namespace vanto {

std::vector<std::string> library_files() {
  if (CmdLine::builtin_std) return {};
  return {Util::lib_name("Object.java"), Util::lib_name("Array.java")};
}

bool invoke() { Util::fail("The phase chain is not built yet."); }

}  // namespace vanto
