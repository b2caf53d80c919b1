#include "util/held_output.h"

#include <sys/mman.h>
#include <unistd.h>

#include "util/messages.h"

namespace vanto::UnixUtil {

HeldOutput::HeldOutput() {
  const int fd = ::memfd_create("output", MFD_CLOEXEC);
  if (fd >= 0) file_ = Descriptor(fd, "standard output");
}

void HeldOutput::divert() const {
  if (file_.is_open()) ::dup2(file_.number(), STDOUT_FILENO);
}

void HeldOutput::print() const {
  if (!file_.is_open()) return;
  ::lseek(file_.number(), 0, SEEK_SET);
  // In one piece, so that no character of UTF-8 is cut in two and escaped as foreign bytes.
  std::string text;
  while (file_.read_some(text)) continue;
  Util::voice().pass_on(text);
}

}  // namespace vanto::UnixUtil
