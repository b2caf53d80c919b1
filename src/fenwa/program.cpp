/*
 * Looks up the locations of a procedure's graph, answers questions about its paths, rewrites
 * guarded commands and prints the result. Both graph walks resolve points through `get_location`,
 * so a transition to a point without a location ends them with `NotFound` when they come to it.
 * `Reachability` walks the graph once, in its constructor, and its queries only read the stored
 * sets. The printers share `gc_to_basic_commands`, which fixes the order of havoc, guard and
 * commands.
 */
#include "fenwa/program.h"

#include "ast/print_ast.h"
#include "fenwa/formulas.h"
#include "form/builders.h"
#include "form/print_form.h"
#include "form/simplifying_builders.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/strings.h"

namespace vanto::FenwaProgram {

using namespace FormUtil;

const Location& get_location(const Program& program, ProgramPoint pp) {
  const auto found = program.locations.find(pp);
  if (found == program.locations.end()) throw NotFound();
  return found->second;
}

Location& get_location(Program& program, ProgramPoint pp) {
  // Casting const away is defined here because `program` itself came in as non-const.
  return const_cast<Location&>(get_location(std::as_const(program), pp));
}

Location& initial_location(Program& program) { return get_location(program, program.initial_pp); }

void add_split_preds(Program& program, ProgramPoint pp, const FenwaPred::Preds& preds) {
  Location& location = get_location(program, pp);
  location.split_preds = FenwaPred::union_preds(location.split_preds, preds);
}

Reachability::Reachability(const Program& program) {
  for (const auto& [start, location] : program.locations) {
    // Creates an entry even for a location without transitions, so that the later `at` calls find
    // one for each location.
    std::set<ProgramPoint>& reached = successors_[start];
    for (std::vector<ProgramPoint> pending = {start}; !pending.empty();) {
      const Location& next = get_location(program, pending.back());
      pending.pop_back();
      // `start` is pending but not yet in `reached`; it gets in only if some transition leads back
      // to it, and `on_cycle` relies on that. With A -> B -> A, the set of A becomes {B, A}; with
      // A -> B alone it is {B}.
      for (const Transition& t : next.transitions)
        if (reached.insert(t.target).second) pending.push_back(t.target);
    }
  }
}

bool Reachability::reaches(ProgramPoint from, ProgramPoint to) const {
  return from == to || successors_.at(from).contains(to);
}

bool Reachability::on_cycle(ProgramPoint pp) const { return successors_.at(pp).contains(pp); }

int Reachability::compare_pps(ProgramPoint a, ProgramPoint b) const {
  // One-way reachability decides first. Points on a common cycle, or on separate branches, fall
  // through to the numbers: for 3 and 5 the result is 2, so 5 comes first.
  if (reaches(a, b) != reaches(b, a)) return reaches(a, b) ? -1 : 1;
  return b.number - a.number;
}

bool no_loops_reachable(const Program& program, ProgramPoint pp) {
  std::set<ProgramPoint> visited;
  for (std::vector<ProgramPoint> pending = {pp}; !pending.empty();) {
    const Location& next = get_location(program, pending.back());
    pending.pop_back();
    // A second visit fails only if the point has transitions, so branches may meet at a final
    // point. If A and B both lead to C, C is popped twice: the answer is false if C goes on, true
    // if it ends there.
    if (!visited.insert(next.pp).second && !next.transitions.empty()) return false;
    for (const Transition& t : next.transitions) pending.push_back(t.target);
  }
  return true;
}

BasicCommands project_gc_havoc(const GuardedCommand& gc) {
  if (gc.havoc.empty()) return {};
  const auto region = [](const TypedIdent& v) { return mk_typedvar(v.name, v.type); };
  return {Ast::Havoc{.regions = Util::map(gc.havoc, region)}};
}

BasicCommands gc_to_basic_commands(const GuardedCommand& gc) {
  BasicCommands commands = project_gc_havoc(gc);
  for (Form conjunct : FenwaUtil::split_conjuncts(gc.guard))
    commands.emplace_back(Ast::Assume{{conjunct}});
  Util::append(commands, gc.commands);
  return commands;
}

GuardedCommand compose(const Program& program, const GuardedCommand& first,
                       const GuardedCommand& second) {
  // The result has one havoc, which runs before everything else, so a havoc of `second` could not
  // keep its place after the commands of `first`.
  if (!second.havoc.empty()) throw InvalidArgument("FenwaProgram.compose");
  // The guard of `second` speaks of the state after `first.commands`, but the joint guard is
  // assumed before them, hence the weakest precondition. After `x := y + 1`, a guard `x > 0`
  // becomes `y + 1 > 0`.
  return {first.havoc, smk_and({first.guard, program.wp(first.commands, second.guard)}),
          Util::concat(first.commands, second.commands)};
}

Idents object_vars_from_gc(const GuardedCommand& gc) {
  Idents vars;
  // Only right-hand sides of `VarAssign` count; the guard, the havoc and other kinds of command
  // add nothing.
  for (const Ast::BasicCommand& command : Util::reversed(gc.commands))
    if (const auto* assign = std::get_if<Ast::VarAssign>(&command))
      vars = Util::union_of(vars, FenwaUtil::free_object_vars(assign->rhs.formula));
  return vars;
}

std::string print_command(ProgramPoint source, const Transition& transition) {
  const auto print = [](const Ast::BasicCommand& c) { return PrintAst::pr_basic_cmd(c); };
  return fmt::format("Location {} -> Location {}\n{}\n", source.number, transition.target.number,
                     Util::join("", gc_to_basic_commands(transition.command), print));
}

std::string print_transitions(const Location& location) {
  return Util::join("", location.transitions,
                    [&](const Transition& t) { return print_command(location.pp, t); });
}

std::string print_predicates(const Location& location) {
  return fmt::format("Location {}\n{}\n", location.pp.number,
                     Util::join("", location.preds, FenwaPred::print_pred_decl));
}

std::string print_program(const Program& program) {
  // The rule ends in a newline of its own, so `{0}` needs none after it in the format below.
  const std::string rule = std::string(80, '*') + "\n";
  const auto each_location = [&](std::string (*print)(const Location&)) {
    return Util::join("", program.locations,
                      [&](const auto& entry) { return print(entry.second); });
  };
  return fmt::format(
      "\n{0}Fenwa program {1}\n{0}\nPrecondition:\n\n{2}\n\nInitial location: {3}\n\n"
      "Final location: {4}\n\nTransitions:\n\n{5}{0}\nPredicates:\n\n{6}{0}\n",
      rule, program.name,
      PrintForm::wr_form(smk_metaand(FenwaUtil::split_conjuncts(program.precondition))),
      program.initial_pp.number, program.final_pp.number, each_location(print_transitions),
      each_location(print_predicates));
}

}  // namespace vanto::FenwaProgram
