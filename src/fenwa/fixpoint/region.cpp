/*
 * Grows and prunes the reachability tree, and keeps the table of reached states that goes with it.
 * A region owns its children and points back to its parent. Updates only ever add states to the
 * table, so when part of the tree has been dropped, `recompute_lfp` has to fill it anew. The
 * queries about a point and the statistics walk the tree through `subtree`.
 */
#include "fenwa/fixpoint/region.h"

#include <algorithm>

#include "fenwa/services.h"
#include "form/alpha_equality.h"
#include "form/builders.h"
#include "form/simplifying_builders.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/strings.h"

namespace vanto::FenwaRegion {

using namespace FenwaPred;

namespace {

// Numbers are not reused when a region is destroyed. Since a new root starts again at 0, they are
// unique only while one tree grows at a time.
int last_region_id = 0;

int height(const Region& r) {
  int below = 0;
  for (const auto& child : r.children) below = std::max(below, height(*child));
  return below + 1;
}

std::string print_region(const Region& r) {
  const auto name = [](const PredDecl& p) { return p.pred_name.str(); };
  std::string text = fmt::format("{} [label=\"pp: {}\\npreds: {}\",shape=box{}];\n", r.id,
                                 r.pp.number, Util::join(", ", r.local_preds, name),
                                 r.covered ? ",style=filled,color=\".7 .3 1.0\"" : "");
  for (const auto& child : r.children)
    text += fmt::format("{} -> {};\n{}", r.id, child->id, print_region(*child));
  return text;
}

}  // namespace

std::unique_ptr<Region> mk_root_region(ProgramPoint pp, Preds preds, const Forms& invariants,
                                       Form initial) {
  auto root = std::make_unique<Region>();
  root->pp = pp;
  root->id = last_region_id = 0;
  root->invariants = Util::concat(Forms{initial}, invariants);
  root->local_preds = std::move(preds);
  root->edge = {.command = {.guard = initial}, .parent = root.get()};
  return root;
}

Region& mk_succ(Edge edge, ProgramPoint pp, const Preds& preds, Preds split_preds,
                Forms invariants) {
  Region& parent = *edge.parent;
  // Children are held by pointer, so inserting in front moves only the pointers, and references to
  // existing regions stay valid.
  Region& r = **parent.children.insert(parent.children.begin(), std::make_unique<Region>());
  r.pp = pp;
  r.id = ++last_region_id;
  r.invariants = std::move(invariants);
  r.inherited_preds = parent.inherited_preds;
  r.local_preds = union_preds(
      Util::filter(r.inherited_preds, [&](const PredDecl& p) { return inherits_to(pp, p); }),
      preds);
  r.split_preds = std::move(split_preds);
  r.edge = std::move(edge);
  return r;
}

Preds own_preds(const Region& r) {
  return sort_preds(Util::filter(
      r.local_preds, [&](const PredDecl& p) { return !inherits(p) || inherits_to(r.pp, p); }));
}

std::vector<Region*> subtree(Region& r) {
  // If r has the children a and b, and a has the child c, the result is r, a, c, b.
  std::vector<Region*> regions = {&r};
  for (const auto& child : r.children) Util::append(regions, subtree(*child));
  return regions;
}

std::vector<const Region*> subtree(const Region& r) {
  const std::vector<Region*> regions = subtree(const_cast<Region&>(r));
  return {regions.begin(), regions.end()};
}

void remove_subtree(Region& r) {
  r.children.clear();
  if (is_root(r)) return;
  r.states = Bf_set::bottom();
  // The consequences were proved from the states just discarded; top claims nothing.
  r.consequences = Bf_set::top();
}

std::vector<Bf_set::t> collect(const Region& root, ProgramPoint pp) {
  // One set results for each source point: regions that come from the points 4, 4 and 7 give two
  // sets.
  std::map<ProgramPoint, Bf_set::t> by_source;
  for (const Region* r : subtree(root)) {
    if (r->pp != pp) continue;
    Bf_set::t& states = by_source[get_parent_pp(*r)];
    states = Bf_set::union_of(states, r->states);
  }
  return Util::map(by_source, [](const auto& entry) { return entry.second; });
}

Forms collect_invariants(const Region& root, ProgramPoint pp) {
  // Empty means that no region has been seen yet, which differs from having nothing in common: the
  // lists {A}, {B}, {B} must give nothing, while a plain empty list would start afresh at the
  // third.
  std::optional<Forms> common;
  for (const Region* r : subtree(root)) {
    if (r->pp != pp) continue;
    common = Util::filter(common.value_or(r->invariants), [&](Form f) {
      return std::ranges::any_of(r->invariants, [&](Form g) { return FormUtil::equal(f, g); });
    });
  }
  return common.value_or(Forms());
}

Bf_set::t LfpTable::find(ProgramPoint pp, Form guard) const {
  if (!nodes_.contains(pp)) return Bf_set::bottom();
  const auto& entries = nodes_.at(pp).entries;
  const auto entry = Util::find_binding(guard, entries);
  return entry == entries.end() ? Bf_set::bottom() : entry->second;
}

Bf_set::t LfpTable::project_by_guard(ProgramPoint pp, Form guard) const {
  Bf_set::t all = Bf_set::bottom();
  if (!nodes_.contains(pp)) return all;
  // The guard `True` takes in every entry untested. For other guards, a contradiction that the
  // syntactic test misses only adds states, so the result may be too large but does not lose any.
  for (const auto& [key, states] : nodes_.at(pp).entries)
    if (guard == FormUtil::mk_true() || !FenwaUtil::entails_synt(key, FormUtil::smk_not(guard)))
      all = Bf_set::union_of(all, states);
  return all;
}

Bf_set::t LfpTable::project(ProgramPoint pp) const {
  return project_by_guard(pp, FormUtil::mk_true());
}

Preds LfpTable::find_preds(ProgramPoint pp) const {
  return nodes_.contains(pp) ? nodes_.at(pp).preds : Preds();
}

void LfpTable::update_by_guard(ProgramPoint pp, Form guard, const Bf_set::t& states) {
  auto& entries = nodes_[pp].entries;
  const auto grow = [&](const Bf_set::t& old) { return Bf_set::union_of(old, states); };
  entries = Util::assoc_replace(guard, grow, states, std::move(entries));
}

void LfpTable::add_preds(ProgramPoint pp, const Preds& preds) {
  nodes_[pp].preds = union_preds(preds, nodes_[pp].preds);
}

double LfpTable::average_size() const {
  double heaps = 0;
  // A point with predicates but no states counts as zero: 6 heaps at one point and none at another
  // average 3.
  for (const auto& [pp, node] : nodes_) heaps += static_cast<double>(project(pp).size());
  return nodes_.empty() ? 0 : heaps / static_cast<double>(nodes_.size());
}

void add_preds(LfpTable& table, Region& r, const Preds& preds) {
  r.local_preds = union_preds(r.local_preds, preds);
  table.add_preds(r.pp, preds);
}

std::vector<Region*> recompute_lfp(LfpTable& table, Region& root) {
  table = {};
  std::vector<Region*> uncovered;
  for (Region* r : subtree(root)) {
    table.add_preds(r->pp, r->local_preds);
    if (std::exchange(r->covered, false))
      uncovered.push_back(r);
    else
      table.update(r->pp, r->states);
    // Done for uncovered regions too, because these states belong to the parent. The root must be
    // left out: it is its own parent and its source states are top, which would make every region
    // at its point look covered.
    if (!is_root(*r))
      table.update_by_guard(get_parent_pp(*r), r->edge.command.guard, r->edge.source_states);
  }
  return uncovered;
}

TreeStats region_tree_stats(const Region& root) {
  TreeStats stats = {.depth = height(root)};
  for (const Region* r : subtree(root)) {
    const Preds own = own_preds(*r);
    const int count = static_cast<int>(own.size());
    ++stats.size;
    // Shared predicates count once here but repeatedly in the total: regions with {p} and {p, q}
    // give 2 distinct predicates, a total of 3 and a maximum of 2.
    stats.preds = union_preds(stats.preds, own);
    stats.total_preds += count;
    stats.max_preds = std::max(stats.max_preds, count);
  }
  return stats;
}

std::string print_region_tree(const Region& root) {
  return "digraph ART {\n" + print_region(root) + "}\n";
}

}  // namespace vanto::FenwaRegion
