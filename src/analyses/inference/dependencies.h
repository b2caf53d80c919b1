// A backward analysis that finds, at each command, which variables the next assignment to a
// variable reads.
#pragma once

#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "ast/command.h"

namespace vanto::LoopInvariantInference {

/// For a variable, what the first assignment to it reads, on any path that starts at a command.
using Dependencies = std::map<Ident, std::set<Ident>>;

void merge_deps(Dependencies& merged, const Dependencies& more);

/// The dependencies at the commands, which are known by their addresses.
class DependencyTable {
 public:
  using Successors = std::vector<const Ast::Command*>;

  /// Fills the table for `c` and the commands in it. Prints the new and the old entry of each
  /// command that assigns nothing.
  void compute_dependencies(const Ast::Command& c, const Successors& successors);

  Dependencies get_deps(const Ast::Command& c) const;
  /// What `x` depends on at `c`: itself, if nothing assigns it.
  Idents get_dep(Ident x, const Ast::Command& c) const;
  Idents dep_of_succ(const Successors& commands, Ident x) const;

  /// The commands come in the order in which they got an entry.
  void print_depend_tbl() const;

 private:
  Dependencies merged_deps(const Successors& successors) const;

  // These answer whether the entry of `c` has changed.
  bool propagate_deps(const Ast::Command& c, const Successors& successors);
  bool update_dep(const Ast::Command& c, const Successors& successors, Ident x, const Forms& read);
  bool replace(const Ast::Command& c, Dependencies dependencies);

  std::unordered_map<const Ast::Command*, Dependencies> entries_;
  std::vector<const Ast::Command*> order_;
};

/// The table for `c` when nothing follows it.
DependencyTable local_dependencies(const Ast::Command& c);

}  // namespace vanto::LoopInvariantInference
