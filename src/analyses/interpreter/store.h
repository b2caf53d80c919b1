// The log of overwritten locations, which gives `old` its meaning.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "analyses/interpreter/values.h"

namespace vanto::Interpreter {

/// A field of an object, an element of an array, or a global variable.
struct StoreAddr {
  Object* object = nullptr;  ///< null for a global variable
  Ident name;                ///< empty for an element of an array
  std::int64_t index = 0;

  friend auto operator<=>(const StoreAddr&, const StoreAddr&) = default;
};

inline StoreAddr field_addr(Object* object, Ident field) { return {object, field}; }
inline StoreAddr array_addr(Object* array, std::int64_t index) { return {array, {}, index}; }
inline StoreAddr static_addr(Ident name) { return {nullptr, name}; }

/// The values that locations had when an activation began, for those that it has changed.
class StoreFrame {
 public:
  /// The first value logged for a location stays.
  void put(const StoreAddr& address, const Value& old_value);
  /// Null if the location is unchanged.
  const Value* fetch(const StoreAddr& address) const;
  /// Takes over the log of a callee that has returned.
  void merge(const StoreFrame& callee);

  /// The entries, in the order in which they were logged.
  std::string to_string() const;

 private:
  bool add(const StoreAddr& address, const Value& old_value);

  std::map<StoreAddr, Value> old_values_;
  std::vector<StoreAddr> order_;
};

}  // namespace vanto::Interpreter
