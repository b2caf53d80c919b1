/*
 * Works backwards from the commands that may run next. An entry is the union of the successors'
 * entries, with the set of the assigned variable replaced at an assignment; a compound command
 * takes its entry from the parts that can run first. Successors are therefore done before the
 * command itself, and a loop, whose parts follow each other in a circle, is repeated until its
 * entry settles. The keys are addresses, so the commands must stay in place while the table is
 * used.
 */
#include "analyses/inference/dependencies.h"

#include "ast/command_variables.h"
#include "ast/command_walk.h"
#include "ast/print_ast.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/strings.h"

namespace vanto::LoopInvariantInference {

using namespace Ast;

namespace {

std::string string_of_deps(const Dependencies& dependencies) {
  return Util::join("", dependencies, [](const auto& entry) {
    return entry.first.str() +
           " depends on: " + Util::join("", entry.second, [](Ident y) { return " " + y.str(); }) +
           "\n";
  });
}

}  // namespace

void merge_deps(Dependencies& merged, const Dependencies& more) {
  // Sets are joined: `{a}` on one path and `{b}` on another give `{a, b}`. A variable with an
  // empty set gets an entry as well.
  for (const auto& [x, read] : more) merged[x].insert(read.begin(), read.end());
}

void DependencyTable::compute_dependencies(const Command& c, const Successors& successors) {
  if (const std::optional<Ident> x = AstUtil::receiver_of_value(c)) {
    update_dep(c, successors, *x, AstUtil::evaluated_at_top(c));
  } else if (c.is<Seq>()) {
    Successors next = successors;
    // Going from last to first, each part finds its follower done. At the end `next` holds the
    // first part, or the outer successors if the sequence is empty.
    for (const Command* part : Util::reversed(AstUtil::children(c))) {
      compute_dependencies(*part, next);
      next = {part};
    }
    propagate_deps(c, next);
  } else if (c.is<Choice>() || c.is<If>()) {
    const Successors branches = AstUtil::children(c);
    for (const Command* branch : branches) compute_dependencies(*branch, successors);
    propagate_deps(c, branches);
  } else if (const auto* loop = c.as<Loop>()) {
    const Command *pre_body = &*loop->pre_body, *post_body = &*loop->post_body;
    do {
      // In the first pass `pre_body` has no entry yet, which counts as empty. The loop copies the
      // entry of `pre_body`, so once that stays the same another pass would change nothing.
      compute_dependencies(*post_body, Util::set_add(pre_body, successors));
      compute_dependencies(*pre_body, Util::set_add(post_body, successors));
    } while (propagate_deps(c, {pre_body}));
  } else {
    propagate_deps(c, successors);
  }
}

Dependencies DependencyTable::get_deps(const Command& c) const {
  const auto entry = entries_.find(&c);
  return entry == entries_.end() ? Dependencies{} : entry->second;
}

Idents DependencyTable::get_dep(Ident x, const Command& c) const {
  const Dependencies dependencies = get_deps(c);
  const auto entry = dependencies.find(x);
  // An entry with an empty set, as at `x := 1`, gives no names, unlike a missing entry.
  return entry == dependencies.end() ? Idents{x} : Util::to_vector(entry->second);
}

Idents DependencyTable::dep_of_succ(const Successors& commands, Ident x) const {
  Idents names;
  // A command without an entry for `x` adds `x` itself, so `{y}` at one and none at another give
  // both names.
  for (const Command* c : commands) names = Util::union_of(names, get_dep(x, *c));
  return names;
}

void DependencyTable::print_depend_tbl() const {
  Util::Voice& voice = Util::voice();
  voice.amsg("*** dependencies ***\n");
  for (const Command* c : order_)
    voice.amsg("The dependencies for:\n" + PrintAst::pr_command(*c) + "are:\n" +
               string_of_deps(get_deps(*c)) + "\n");
  voice.amsg("********************\n\n");
}

Dependencies DependencyTable::merged_deps(const Successors& successors) const {
  Dependencies merged;
  for (const Command* successor : successors) merge_deps(merged, get_deps(*successor));
  return merged;
}

bool DependencyTable::propagate_deps(const Command& c, const Successors& successors) {
  Dependencies merged = merged_deps(successors);
  Util::voice().amsg("NEW:\n" + string_of_deps(merged) + "OLD:\n" + string_of_deps(get_deps(c)));
  return replace(c, std::move(merged));
}

bool DependencyTable::update_dep(const Command& c, const Successors& successors, Ident x,
                                 const Forms& read) {
  Dependencies merged = merged_deps(successors);
  // This assignment comes before the later ones to `x`, so their set is dropped. Other sets stay
  // without substitution: in `x := y + 1; z := x` the first command gets `{y}` for `x` and `{x}`
  // for `z`.
  merged[x].clear();
  for (Form f : read) merged[x].insert(f.free_names().begin(), f.free_names().end());
  return replace(c, std::move(merged));
}

bool DependencyTable::replace(const Command& c, Dependencies dependencies) {
  // A missing entry equals an empty one, so a command without dependencies is neither stored nor
  // printed.
  if (dependencies == get_deps(c)) return false;
  if (entries_.insert_or_assign(&c, std::move(dependencies)).second) order_.push_back(&c);
  return true;
}

DependencyTable local_dependencies(const Command& c) {
  DependencyTable table;
  table.compute_dependencies(c, {});
  return table;
}

}  // namespace vanto::LoopInvariantInference
