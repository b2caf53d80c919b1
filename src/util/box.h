// The pointer with which an immutable tree of variants holds a child.
#pragma once

#include <memory>
#include <utility>

namespace vanto {

/// A shared, immutable `T`. Only a default-constructed or moved-from box is empty.
template <class T>
class Box {
 public:
  Box() = default;
  Box(T&& value) : value_(std::make_shared<T>(std::move(value))) {}
  Box(const T& value) : value_(std::make_shared<T>(value)) {}

  const T& operator*() const { return *value_; }
  const T* operator->() const { return value_.get(); }

 private:
  std::shared_ptr<const T> value_;
};

}  // namespace vanto
