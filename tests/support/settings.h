// Keeping one test's settings from the next. For a single setting, `ScopedValue` also gives it a
// value: `ScopedValue limit(CmdLine::timeout, 1);`
#pragma once

#include <tuple>

#include "util/scoped_value.h"
#include "util/settings.h"

namespace vanto::test {

/// Restores the given settings when the scope ends:
/// `SettingsGuard guard(CmdLine::used_provers, Util::verbose);`
template <class... Cells>
class SettingsGuard {
 public:
  explicit SettingsGuard(Cells&... cells) : saved_(cells...) {}

 private:
  std::tuple<ScopedValue<Cells>...> saved_;
};

}  // namespace vanto::test
