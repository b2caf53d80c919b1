// The abstract reachability tree, which has a region for each visit of a location along a path, and
// the table of the abstract states reached so far.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fenwa/bf_set.h"
#include "fenwa/program.h"

namespace vanto::FenwaRegion {

using FenwaPred::Preds;
using FenwaProgram::GuardedCommand;
using FenwaProgram::ProgramPoint;

struct Region;

struct Edge {
  GuardedCommand command;
  /// Those heaps of the parent that may satisfy the guard.
  Bf_set::t source_states = Bf_set::top();
  /// The root is its own parent.
  Region* parent = nullptr;
};

struct Region {
  ProgramPoint pp;
  int id = 0;
  /// Facts that hold at the location; at the root, also the precondition.
  Forms invariants;
  /// Proved of every state that the edge leads to. `states` lies within it, because the region
  /// stands in for those that it covers, which may have come along other paths.
  Bf_set::t restriction = Bf_set::top();
  /// Proved from `states` and the invariants. It is kept apart from `states`, where its predicates
  /// would keep the region from covering those that do not track them.
  Bf_set::t consequences = Bf_set::top();
  Preds local_preds;
  Preds split_preds;
  /// Handed down to all descendants, which track those that are meant for their points.
  Preds inherited_preds;
  Bf_set::t states = Bf_set::bottom();
  Edge edge;
  /// The latest first.
  std::vector<std::unique_ptr<Region>> children;
  /// Other regions at this point have all its states, so it needs no successors.
  bool covered = false;
};

/// Starts a tree, and the numbering of its regions.
std::unique_ptr<Region> mk_root_region(ProgramPoint pp, Preds preds, const Forms& invariants,
                                       Form initial);
/// A new child of `edge.parent`.
Region& mk_succ(Edge edge, ProgramPoint pp, const Preds& preds, Preds split_preds,
                Forms invariants);

inline bool is_root(const Region& r) { return r.edge.parent == &r; }
inline bool is_parent(const Region& parent, const Region& r) { return r.edge.parent == &parent; }
inline ProgramPoint get_parent_pp(const Region& r) { return r.edge.parent->pp; }

/// The local predicates, but for those that are only on their way to other points.
Preds own_preds(const Region& r);

/// `r` and its descendants, parents first.
std::vector<Region*> subtree(Region& r);
std::vector<const Region*> subtree(const Region& r);

/// Destroys the descendants of `r`, and empties its states unless it is the root.
void remove_subtree(Region& r);

/// The states of the regions at `pp`, joined by the point from which they come.
std::vector<Bf_set::t> collect(const Region& root, ProgramPoint pp);
/// The invariants that all regions at `pp` have.
Forms collect_invariants(const Region& root, ProgramPoint pp);

/// For each point, the predicates known there, and by guard the states that leave through it. Under
/// the guard `True` are the states of the point itself.
class LfpTable {
 public:
  Bf_set::t find(ProgramPoint pp, Form guard) const;
  /// The states under all guards but those that evidently exclude this one.
  Bf_set::t project_by_guard(ProgramPoint pp, Form guard) const;
  Bf_set::t project(ProgramPoint pp) const;
  Preds find_preds(ProgramPoint pp) const;

  void update_by_guard(ProgramPoint pp, Form guard, const Bf_set::t& states);
  void update(ProgramPoint pp, const Bf_set::t& states) { update_by_guard(pp, Form(), states); }
  void add_preds(ProgramPoint pp, const Preds& preds);

  /// The average number of Boolean heaps at a point.
  double average_size() const;

 private:
  struct Node {
    Preds preds;
    std::vector<std::pair<Form, Bf_set::t>> entries;
  };
  std::map<ProgramPoint, Node> nodes_;
};

/// Has both the region and the table track the predicates.
void add_preds(LfpTable& table, Region& r, const Preds& preds);

/// Fills the table afresh from the tree. Whatever covered a region may be gone, so all covered
/// regions are uncovered and returned; their states stay out of the table.
std::vector<Region*> recompute_lfp(LfpTable& table, Region& root);

struct TreeStats {
  int size = 0;
  int depth = 0;
  Preds preds;  ///< the `own_preds` of all regions
  int total_preds = 0;
  int max_preds = 0;
};
TreeStats region_tree_stats(const Region& root);

/// In the dot language of Graphviz.
std::string print_region_tree(const Region& root);

}  // namespace vanto::FenwaRegion
