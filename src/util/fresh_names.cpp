/*
 * Draws numbered names from one process-wide generator and traces them back to their bases. Names
 * reserved beforehand are skipped, while a later reservation leaves names already drawn as they
 * are. Each draw records its base, the link that original_name follows.
 */
#include "util/fresh_names.h"

#include <unordered_map>
#include <unordered_set>

#include "util/original_name.h"

namespace vanto::Util {
namespace {

struct Generator {
  std::unordered_map<Ident, std::size_t> last_number;
  std::unordered_set<std::string> reserved;
  std::unordered_map<Ident, Ident> bases;
};

Generator& generator() {
  static Generator instance;
  return instance;
}

std::size_t drawn = 0;

}  // namespace

Ident fresh_name(Ident base) {
  // Base old would give old_1, which reads as a pre-state copy, so it becomes vold and yields
  // vold_1.
  if ((base.str() + "_").starts_with(old_prefix)) base = "v" + base.str();
  auto& [last_number, reserved, bases] = generator();
  std::string name;
  do {
    name = base.str() + "_" + std::to_string(++last_number[base]);
  } while (reserved.contains(name.substr(name.rfind('.') + 1)));
  ++drawn;
  bases.emplace(name, base);
  return name;
}

Ident original_name(Ident x) {
  // With x_1 drawn from x, old_x_1 leads to x_1 and then to x.
  if (x.str().starts_with(old_prefix)) return original_name(x.str().substr(old_prefix.size()));
  const auto drawn_from = generator().bases.find(x);
  return drawn_from == generator().bases.end() ? x : original_name(drawn_from->second);
}

void reserve_name(std::string_view name) {
  // a.b reserves a and b separately, since fresh_name checks only the last component.
  if (const auto dot = name.find('.'); dot != name.npos) {
    reserve_name(name.substr(dot + 1));
    name = name.substr(0, dot);
  }
  generator().reserved.emplace(name);
  // The pre-state copy of a drawn name must not be the user's either.
  if (name.starts_with(old_prefix)) reserve_name(name.substr(old_prefix.size()));
}

std::size_t fresh_names_drawn() { return drawn; }

}  // namespace vanto::Util
