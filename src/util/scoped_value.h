// Changing a variable for the length of a scope.
#pragma once

#include <type_traits>
#include <utility>

namespace vanto {

/// Gives `cell` its present value back when the scope ends, also by an exception:
/// `ScopedValue quiet(Util::verbose, false);`
template <class T>
class ScopedValue {
 public:
  explicit ScopedValue(T& cell) : cell_(cell), saved_(cell) {}
  ScopedValue(T& cell, std::type_identity_t<T> value)
      : cell_(cell), saved_(std::exchange(cell, std::move(value))) {}
  ~ScopedValue() { cell_ = std::move(saved_); }

  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

 private:
  T& cell_;
  T saved_;
};

}  // namespace vanto
