// Visiting a variant with one lambda for each alternative.
#pragma once

namespace vanto {

template <class... Cases>
struct Overloaded : Cases... {
  using Cases::operator()...;
};

template <class... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

}  // namespace vanto
