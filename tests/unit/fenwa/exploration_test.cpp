/*
 * Tests what the exploration of a program rests on: the queue that chooses the next work, the
 * order and loops of program points, the removal of havocs, and the table of reached states.
 * Programs are small graphs given as pairs of points, and the tree of regions is built by hand.
 */
#include <gmock/gmock.h>

#include "fenwa/fixpoint/region.h"
#include "fenwa/priority_queue.h"
#include "fenwa/setup/propagation.h"
#include "form/builders.h"
#include "support/formulas.h"

namespace vanto {
namespace {

using namespace FenwaProgram;
using namespace FenwaRegion;
using test::formula;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

// Both ends of an edge get a location, so a point without outgoing edges exists too. A repeated
// pair yields two parallel transitions.
Program graph_of(const std::vector<std::pair<int, int>>& edges) {
  Program program;
  for (const auto& [from, to] : edges) {
    program.locations[{to}].pp = {to};
    program.locations[{from}].pp = {from};
    program.locations[{from}].transitions.push_back({gc_skip(), {to}});
  }
  return program;
}

TEST(FenwaQueue, OrdersBreaksTiesAndRemoves) {
  // Only the tens are compared, so 10 and 11 tie. The 11 inserted at the top comes out before its
  // equal, and the 10 inserted twice comes out once.
  FenwaUtil::PriorityQueue<int> queue([](int a, int b) { return a / 10 - b / 10; });
  for (int x : {30, 10, 10, 20, 50, 40}) queue.insert(x);
  queue.insert_top(11);
  queue.remove([](int x) { return x == 20 || x == 50; });
  std::vector<int> order;
  while (!queue.empty()) order.push_back(queue.extract());
  EXPECT_THAT(order, ElementsAre(11, 10, 30, 40));
  EXPECT_THROW(queue.extract(), Failure);
}

TEST(FenwaGraph, TellsLoopsAndOrdersPoints) {
  // Points 2 and 3 form a loop that is left through 4. The loop body is ordered before its head
  // and before what follows the loop, and the doubled edge from 4 to 5 is not a cycle.
  const Program program = graph_of({{1, 2}, {2, 3}, {3, 2}, {2, 4}, {4, 5}, {4, 5}});
  const Reachability graph(program);
  EXPECT_LT(graph.compare_pps({1}, {3}), 0);
  EXPECT_LT(graph.compare_pps({3}, {2}), 0);
  EXPECT_GT(graph.compare_pps({4}, {3}), 0);
  EXPECT_TRUE(graph.on_cycle({3}));
  EXPECT_FALSE(graph.on_cycle({1}));
  EXPECT_FALSE(no_loops_reachable(program, {1}));
  EXPECT_TRUE(no_loops_reachable(program, {4}));
}

// Point 1 is passed once, so one fresh name can replace the arbitrary x in its guard. Point 2
// loops to itself and needs a new value in each round, so its havoc must stay.
TEST(FenwaGraph, EliminatesOnlyTheHavocsThatRunOnce) {
  Program program = graph_of({{1, 2}, {2, 2}});
  for (auto& [pp, location] : program.locations)
    location.transitions[0].command = {{{"x", test::type("int")}}, formula("0 < x"), {}};
  eliminate_havocs(program);
  const GuardedCommand& once = get_location(program, {1}).transitions[0].command;
  EXPECT_TRUE(once.havoc.empty());
  EXPECT_FALSE(once.guard.free_names().contains("x"));
  EXPECT_EQ(once.commands.size(), 1);
  EXPECT_EQ(get_location(program, {2}).transitions[0].command.havoc.size(), 1);
}

TEST(FenwaTree, RebuiltTableHasTheStatesOfJustTheUncoveredRegions) {
  FenwaPred::reset();
  const Bf::t b = Bf::mk_var(Bf::new_var()), c = Bf::mk_var(Bf::new_var());
  const auto root = mk_root_region({1}, {}, {}, FormUtil::mk_true());
  const auto child = [](Region& parent, const Bf_set::t& source, const Bf_set::t& states) {
    Region& r = mk_succ({{.guard = formula("b")}, source, &parent}, {2}, {}, {}, {});
    r.states = states;
    return &r;
  };
  Region* older = child(*root, Bf_set::top(), {c});
  Region* head = child(*root, Bf_set::top(), {b & c, ~b & ~c});
  Region* newer = child(*head, {b & c}, {b});
  // With older and newer covered, head is the one region whose states may remain in the table. The
  // states c and b of the covered regions would otherwise weaken the projection.
  older->covered = newer->covered = true;

  LfpTable table;
  EXPECT_THAT(recompute_lfp(table, *root), UnorderedElementsAre(older, newer));
  EXPECT_TRUE(Bf_set::eq(table.project({2}), head->states));
  EXPECT_TRUE(Bf_set::eq(table.project_by_guard({2}, formula("b")), head->states));
  EXPECT_TRUE(Bf_set::eq(table.find({2}, formula("b")), {b & c}));
}

}  // namespace
}  // namespace vanto
