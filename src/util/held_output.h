// Keeping back what a forked copy prints, so that the messages of copies do not interleave.
#pragma once

#include "util/descriptor.h"

namespace vanto::UnixUtil {

/// Make it before the fork. The copy calls `divert`, and the parent `print` once the copy has
/// ended. Where the system gives no file to hold it in, the copy prints at once: no message is
/// lost, though they may interleave.
class HeldOutput {
 public:
  HeldOutput();

  /// From now on the standard output of this process, and of the programs it starts, is held.
  void divert() const;

  void print() const;

 private:
  Descriptor file_;
};

}  // namespace vanto::UnixUtil
