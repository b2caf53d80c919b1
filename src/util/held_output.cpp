#include "util/held_output.h"

#include <sys/mman.h>
#include <unistd.h>

#include "util/messages.h"

namespace vanto::UnixUtil {

HeldOutput::HeldOutput() : file_(::memfd_create("output", MFD_CLOEXEC), "standard output") {}

void HeldOutput::divert() const { ::dup2(file_.number(), STDOUT_FILENO); }

void HeldOutput::print() const {
  ::lseek(file_.number(), 0, SEEK_SET);
  for (std::string text; file_.read_some(text); text.clear()) Util::amsg(text);
}

}  // namespace vanto::UnixUtil
