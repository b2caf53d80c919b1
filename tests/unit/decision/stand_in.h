// Scripts in the place of provers, for the tests that need one to hang, crash or lie.
#pragma once

#include <signal.h>

#include <cstdlib>
#include <string>

#include "support/program.h"

namespace vanto::test {

/// A directory at the front of the search path.
class StandIns : public ScratchDirectory {
 public:
  /// A program that writes its process id to the file `pid` and then waits for a minute.
  void write_sleeper(std::string_view name) const {
    write_script(name, "echo $$ > " + path("draft") + "; mv " + path("draft") + " " + path("pid") +
                           "; exec sleep 60");
  }

  /// A shell command that waits until the sleeper runs.
  std::string await_sleeper() const {
    return "until [ -e " + path("pid") + " ]; do sleep 0.01; done; ";
  }

  /// A zombie counts as alive.
  bool sleeper_is_alive() const { return ::kill(std::stoi(read("pid")), 0) == 0; }

 private:
  ScopedEnvironment search_path_{"PATH", path() + ":" + std::getenv("PATH")};
};

}  // namespace vanto::test
