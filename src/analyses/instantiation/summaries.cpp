/*
 * Keeps, under the full name of a method, a list of contexts with the summary found for each.
 * Lookups go through `entries_of`, which treats an unknown method as one with no entries. Whether
 * `record` reports a change decides if the work list in `methods.cpp` takes up the callers again,
 * so the comparison there governs termination.
 */
#include "analyses/instantiation/summaries.h"

#include "analyses/instantiation/trace.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/strings.h"

namespace vanto::Static {

namespace {

std::string string_of_summary(const std::pair<Context, Summary>& entry) {
  const auto& [context, summary] = entry;
  return string_of_context(context) + " -> " +
         (summary ? "Succeeded " + string_of_context(*summary) : "Failed ");
}

}  // namespace

std::string string_of_work(const Work& work) {
  return fmt::format("Work: {} [{}]", work.method.full_name(), string_of_context(work.context));
}

const SummaryTable::Entries& SummaryTable::entries_of(Method method) const {
  // One shared empty list lets this return a reference without adding a key for a method that is
  // merely asked about.
  static const Entries none;
  const auto it = entries_.find(method.full_name());
  return it == entries_.end() ? none : it->second;
}

const Summary* SummaryTable::find(const Work& work) const {
  const Entries& entries = entries_of(work.method);
  const auto it = Util::find_binding(work.context, entries);
  return it == entries.end() ? nullptr : &it->second;
}

bool SummaryTable::record(const Work& work, const Summary& summary) {
  // Two failures compare equal, both being empty, so a method that fails again in the same context
  // is no news. `known` points into the entries and must not be used once they are changed below.
  if (const Summary* known = find(work); known && *known == summary) return false;
  const Ident name = work.method.full_name();
  Entries& entries = entries_[name];
  if (entries.empty()) names_.push_back(name);
  // Removing the old pair first keeps at most one summary for each context, on which `find`
  // relies.
  std::erase_if(entries, [&](const auto& entry) { return entry.first == work.context; });
  entries.emplace_back(work.context, summary);
  return true;
}

WorkList SummaryTable::work_of(Method method) const {
  return Util::map(entries_of(method), [&](const auto& entry) {
    return Work{method, entry.first};
  });
}

bool SummaryTable::not_unsuccessful(Method method) const {
  // True for a method without entries as well, which is why `successful` tests for that
  // separately.
  return std::ranges::all_of(entries_of(method),
                             [](const auto& entry) { return entry.second.has_value(); });
}

void SummaryTable::print_cache() const {
  for (Ident name : names_) {
    trace([&] {
      return fmt::format("Results for {}:\n{}\n", name,
                         Util::join("\n", entries_.at(name), string_of_summary));
    });
  }
  trace("\n");
}

}  // namespace vanto::Static
