// A procedure as the shape analysis sees it: a graph of locations, joined by transitions that each
// carry one guarded command.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ast/command.h"
#include "fenwa/predicates.h"
#include "form/substitution.h"

namespace vanto::FenwaProgram {

using Ast::ProgramPoint;
/// In the order in which they run.
using BasicCommands = std::vector<Ast::BasicCommand>;

/// Gives the variables of `havoc` arbitrary values, assumes `guard`, and runs `commands`. The
/// default does nothing.
struct GuardedCommand {
  TypedIdents havoc;
  Form guard;
  BasicCommands commands;
};

inline GuardedCommand gc_skip() { return {}; }

struct Transition {
  GuardedCommand command;
  ProgramPoint target;
};

/// `formula` must hold after `path` has run.
struct PendingAssertion {
  GuardedCommand path;
  Form formula;
};

struct Location {
  ProgramPoint pp;
  std::vector<Transition> transitions;
  FenwaPred::Preds preds;
  /// Those on which the abstract states are split.
  FenwaPred::Preds split_preds;
  /// Facts that hold whenever control is here.
  Forms context;
  std::vector<PendingAssertion> asserts;
};

/// Constants that stand for the variables of a universal conjunct of the postcondition. They are
/// arbitrary but for the constraint, which speaks of nothing that changes.
struct Skolem {
  TypedIdents vars;
  Form constraint;
};

struct Program {
  std::string name;
  std::map<ProgramPoint, Location> locations;
  ProgramPoint initial_pp;
  ProgramPoint final_pp;
  /// The weakest precondition. A havocked variable becomes a fresh free one.
  std::function<Form(const BasicCommands&, Form)> wp;
  TypeEnv env;
  /// The variables that may get variable predicates.
  Idents var_names;
  std::vector<Skolem> skolems;
  /// The defined specification variables, each in terms of undefined ones.
  SubstMap vardefs;
  /// Asserted after every transition, and assumed before it.
  Forms loop_cands;
  /// Assumed on every transition.
  Forms background;
  Form precondition;
  /// How many prover runs had answered nothing when the analysis began
  /// (`Util::runs_without_answer`). Every abstract state rests on the queries since, so after a
  /// later such run a failure to prove refutes nothing.
  unsigned unanswered_runs_before = 0;
};

// These throw `NotFound` for a point without a location.
Location& get_location(Program& program, ProgramPoint pp);
const Location& get_location(const Program& program, ProgramPoint pp);
Location& initial_location(Program& program);
void add_split_preds(Program& program, ProgramPoint pp, const FenwaPred::Preds& preds);

inline bool is_initial_pp(const Program& p, ProgramPoint pp) { return pp == p.initial_pp; }
inline bool is_exit_pp(const Program& p, ProgramPoint pp) { return pp == p.final_pp; }

/// Which points lead to which, in the graph as it is when this is made.
class Reachability {
 public:
  explicit Reachability(const Program& program);

  /// By any number of transitions, none included.
  bool reaches(ProgramPoint from, ProgramPoint to) const;
  bool on_cycle(ProgramPoint pp) const;

  /// The order of the work lists: negative if `a` comes first. A point comes before those that it
  /// reaches for good, and otherwise the larger number does. This is not transitive.
  int compare_pps(ProgramPoint a, ProgramPoint b) const;

 private:
  std::map<ProgramPoint, std::set<ProgramPoint>> successors_;  ///< by one transition or more
};

/// Is there just one path from `pp` to each point that has a transition? Branches that join count
/// like a loop.
bool no_loops_reachable(const Program& program, ProgramPoint pp);

/// The havoc of `gc` as a list of at most one command.
BasicCommands project_gc_havoc(const GuardedCommand& gc);
BasicCommands gc_to_basic_commands(const GuardedCommand& gc);

/// Runs `first`, and then `second`, which must havoc nothing.
GuardedCommand compose(const Program& program, const GuardedCommand& first,
                       const GuardedCommand& second);

/// The object variables that the assignments of `gc` read.
Idents object_vars_from_gc(const GuardedCommand& gc);

std::string print_program(const Program& program);
std::string print_command(ProgramPoint source, const Transition& transition);
std::string print_transitions(const Location& location);
std::string print_predicates(const Location& location);

}  // namespace vanto::FenwaProgram
