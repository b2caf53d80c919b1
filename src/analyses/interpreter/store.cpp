/*
 * Keeps, for one activation, what locations held before their first overwriting. A map answers
 * lookups by address, and a vector beside it remembers the order of logging for printing and
 * merging.
 */
#include "analyses/interpreter/store.h"

#include "util/format.h"

namespace vanto::Interpreter {
namespace {

std::string string_of_store_addr(const StoreAddr& address) {
  if (!address.object) return fmt::format("(static field: {})", address.name);
  const std::string object = string_of_value(OValue{address.object});
  return address.name.empty() ? fmt::format("(array {}[{}])", object, address.index)
                              : fmt::format("(field {} of {})", address.name, object);
}

std::string entry_line(const StoreAddr& address, const Value& value) {
  return fmt::format("{} := {}\n", string_of_store_addr(address), string_of_value(value));
}

}  // namespace

// An address enters `order_` only when the map took it as new, so the two hold the same addresses
// and the `at` lookups in `merge` and `to_string` succeed.
bool StoreFrame::add(const StoreAddr& address, const Value& old_value) {
  const bool is_new = old_values_.try_emplace(address, old_value).second;
  if (is_new) order_.push_back(address);
  return is_new;
}

void StoreFrame::put(const StoreAddr& address, const Value& old_value) {
  if (add(address, old_value))
    debug([&] { return "put_in_store_frame: " + entry_line(address, old_value); });
}

const Value* StoreFrame::fetch(const StoreAddr& address) const {
  const auto it = old_values_.find(address);
  if (it == old_values_.end()) return nullptr;
  debug([&] { return "fetch_from_store_frame: " + entry_line(address, it->second); });
  return &it->second;
}

// An entry of the caller wins because it is older: if the caller logged 1 for a location and wrote
// 2, and the callee then logged 2, the 1 stays.
void StoreFrame::merge(const StoreFrame& callee) {
  for (const StoreAddr& address : callee.order_) add(address, callee.old_values_.at(address));
}

std::string StoreFrame::to_string() const {
  std::string text = "STORE FRAME:\n";
  for (const StoreAddr& address : order_)
    text += "\t" + entry_line(address, old_values_.at(address));
  return text;
}

}  // namespace vanto::Interpreter
