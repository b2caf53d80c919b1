// fmt, taught to print names. Include this rather than <fmt/format.h>.
#pragma once

#include <fmt/format.h>

#include "util/ident.h"

template <>
struct fmt::formatter<vanto::Ident> : fmt::formatter<fmt::string_view> {
  template <class Context>
  auto format(vanto::Ident x, Context& context) const {
    return fmt::formatter<fmt::string_view>::format(x.str(), context);
  }
};
