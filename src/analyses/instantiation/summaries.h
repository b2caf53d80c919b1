// What is known of each method in each context in which it is called.
#pragma once

#include <unordered_map>

#include "analyses/instantiation/call_graph.h"
#include "analyses/instantiation/esc_type.h"

namespace vanto::Static {

/// A method to be analysed in a calling context.
struct Work {
  Method method;
  Context context;

  friend bool operator==(const Work&, const Work&) = default;
};

using WorkList = std::vector<Work>;

/// `Work: C.m [(esc obj -> ())]`.
std::string string_of_work(const Work& work);

/// The types that the method leaves its result and its arguments with; absent if it failed.
using Summary = std::optional<Context>;

class SummaryTable {
 public:
  /// Null if the method has not been analysed in this context.
  const Summary* find(const Work& work) const;
  /// Answers whether that is news.
  bool record(const Work& work, const Summary& summary);
  void clear() { *this = {}; }

  /// The method in each of its contexts, the last changed last.
  WorkList work_of(Method method) const;
  /// Has the method failed in no context?
  bool not_unsuccessful(Method method) const;
  /// That, and it has been analysed.
  bool successful(Method method) const {
    return !entries_of(method).empty() && not_unsuccessful(method);
  }

  /// Writes the table to the debug trace.
  void print_cache() const;

 private:
  using Entries = std::vector<std::pair<Context, Summary>>;

  const Entries& entries_of(Method method) const;

  std::unordered_map<Ident, Entries> entries_;
  /// The keys, in the order of their first summaries.
  Idents names_;
};

}  // namespace vanto::Static
