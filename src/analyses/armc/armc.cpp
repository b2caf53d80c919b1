/*
 * Turns each procedure into a Prolog file of transition clauses. Control runs from assume through
 * numbered program points to assert, then to end, or to error where an assertion or the
 * postcondition can be violated. translate_command walks the body and hands each command the
 * locations that may follow it, which the top_point functions find by looking ahead. The write
 * functions emit one edge per target and guard, with guards.cpp supplying the text of formulas. An
 * edge relates two copies of the variables, suffixed _0 before and _1 after.
 */
#include "analyses/armc/armc.h"

#include <span>

#include "analyses/armc/guards.h"
#include "ast/command_walk.h"
#include "ast/lookup.h"
#include "ast/unhandled.h"
#include "form/builders.h"
#include "form/decorations.h"
#include "form/match.h"
#include "form/ml_print_form.h"
#include "form/negation_normal_form.h"
#include "form/old_state.h"
#include "form/type_builders.h"
#include "util/files.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/strings.h"

namespace vanto::ArmcI {

using namespace Ast;
using namespace FormUtil;

namespace {

using Location = std::string;
using Locations = std::vector<Location>;

// The named locations cannot clash with a program point, whose location is its number in digits.
// They go into the clauses unquoted, so each must remain a Prolog atom that starts with a
// lower-case letter.
constexpr char entry_location[] = "assume";
/// After the body and before the postcondition.
constexpr char exit_location[] = "assert";
constexpr char error_location[] = "error";
// No edge leaves this location or the error location; both serve only as targets.
constexpr char end_location[] = "end";

constexpr char header[] =
    ":- multifile r/5,implicit_updates/0,var2names/2,preds/2,trans_preds/3,cube_size/1,start/1,"
    "error/1,refinement/1,cutpoint/1.\n"
    "refinement(inter).\ncube_size(1).\n";

Location location_of(ProgramPoint point) { return std::to_string(point.number); }

/// The first locations that control reaches in a command.
struct Top {
  Locations locations;
  /// Some path through the command has no location, and so leads straight to what follows.
  bool falls_through = false;

  // Duplicates arise when several alternatives return, as each then contributes the exit location.
  // If they were kept, the same edge would be written more than once.
  Locations before(const Locations& successors) const {
    return Util::remove_dups(falls_through ? Util::concat(locations, successors) : locations);
  }
};

Top top_point_command(const Command& c);

// An empty sequence has no location and falls through. Otherwise locations pile up until a command
// stops control: if a choice offers point 3 or an empty sequence, and point 5 comes next, the
// result is 3 and 5 without falling through.
Top top_point_sequence(std::span<const Command> commands) {
  Top top{.falls_through = true};
  for (const Command& c : commands) {
    const Top next = top_point_command(c);
    top = {Util::concat(top.locations, next.locations), next.falls_through};
    if (!top.falls_through) break;
  }
  return top;
}

Top top_point_command(const Command& c) {
  if (const auto* cell = c.as<Basic>()) return {{location_of(cell->point)}};
  if (const auto* conditional = c.as<If>()) return {{location_of(conditional->point)}};
  if (const auto* loop = c.as<Loop>()) return {{location_of(loop->point)}};
  // A return has no location of its own. Whatever precedes it gets an edge straight to the exit
  // location, so translate_command has nothing to write for it.
  if (c.is<Return>()) return {{exit_location}};
  if (const auto* seq = c.as<Seq>()) return top_point_sequence(seq->commands);
  if (!c.is<Choice>()) AstUtil::fail_uncaught("top_point_command", c);

  // A choice falls through as soon as one alternative does. With no alternatives it has no
  // location and does not fall through either, so control never gets past it.
  Top top;
  for (const Command& alternative : c.as<Choice>()->commands) {
    const Top more = top_point_command(alternative);
    Util::append(top.locations, more.locations);
    top.falls_through |= more.falls_through;
  }
  return top;
}

struct Variable {
  std::string name;
  /// What ARMC calls it in its reports.
  std::string shown;
};

/// The old values of the integer variables in a modifies clause; other items are reported.
std::vector<Variable> modify_var_list(const Forms& modifies) {
  std::vector<Variable> variables;
  for (Form item : modifies) {
    if (Ident x; match(item, typed(var(&x))) && is_int_type(item.type()))
      variables.push_back({armc_var_name(oldname(x)), armc_var_name(oldname(x))});
    else
      Util::voice().amsg("Unexpected Fromula Type " + MlPrintForm::wr_form(item));
  }
  return variables;
}

// The order matters, because the components of a data tuple are matched by position and every
// tuple is built from this one list. Old values are variables in their own right, which frame()
// carries along like the others.
std::vector<Variable> variables_of(const ImplModule& module, const ProcDef& proc) {
  const auto declared = [](const VarDecl& decl) {
    return Variable{armc_var_name(decl.name), decl.name.str()};
  };
  return Util::concat(Util::map(module.vars, declared), Util::map(proc.locals, declared),
                      modify_var_list(modified_items(proc.header.contract)));
}

/// The file of one procedure. Each clause is written at once, so a failure leaves those before it.
class ProcedureFile {
 public:
  ProcedureFile(const ImplModule& module, const ProcDef& proc, int& last_clause)
      : proc_(proc),
        path_(AstUtil::c_name(module.name, proc.header.name).str() + ".armc"),
        variables_(variables_of(module, proc)),
        last_clause_(last_clause),
        file_(path_, Util::OutputFile::Opening::Emptied) {}

  void write() {
    file_.write(header + facts());
    Util::voice().amsg("Creating file " + path_ + "\n");
    const Contract& contract = proc_.header.contract;
    // A body that can fall through, such as an empty one, also gets an edge from assume straight
    // to assert.
    write_assumption(entry_location, contract.precondition.formula,
                     top_point_command(proc_.body).before({exit_location}));
    // The exit location has two ways out: to error where the negated postcondition holds, and to
    // end where the postcondition does. Both can be open in the same state if part of the formula
    // has no text, since that loosens the guards.
    write_violation(exit_location, contract.postcondition.formula);
    write_assumption(exit_location, contract.postcondition.formula, {end_location});
    translate_command(proc_.body, {exit_location});
    file_.close();
  }

 private:
  /// All the variables, each with the suffix.
  std::string data(const char* suffix) const {
    return Util::join(",", variables_, [&](const Variable& v) { return v.name + suffix; });
  }

  // Each unsuffixed variable occurs both in data and in the list of names, and Prolog's sharing of
  // variables within a clause ties the position to the shown name. That name is quoted, as it may
  // contain a dot or begin with a capital.
  std::string facts() const {
    const std::string names = Util::join(",", variables_, [](const Variable& v) {
      return fmt::format("({},'{}')", v.name, v.shown);
    });
    return fmt::format(
        "preds(p(_,data({0})),[]).\n"
        "trans_preds(p(_, data({0})),p(_,data({1})), []).\n"
        "var2names(p(pc(main-_),data({0})),[{2}]).\n"
        "start(pc(main-{3})).\nerror(pc(main-{4})).\n",
        data(""), data("p"), names, entry_location, error_location);
  }

  /// That every variable but `changed` keeps its value.
  Texts frame(const std::string& changed = "") const {
    // The default argument equals no variable's name, as these all begin with V_, so a call
    // without argument fixes every variable.
    Texts equations;
    for (const Variable& v : variables_)
      if (v.name != changed)
        equations.push_back(v.name + post_state_suffix + " = " + v.name + pre_state_suffix);
    return equations;
  }

  void write_edge(const Location& source, const Location& target, const std::string& guard,
                  Texts unchanged) {
    // An empty guard has to be left out, or the list would begin with a comma and no longer be
    // valid Prolog.
    if (!guard.empty()) unchanged.insert(unchanged.begin(), guard);
    file_.write(
        fmt::format("r(p(pc(main-{}), data({})),\n  p(pc(main-{}), data({})),\n[{}], [], {}).\n",
                    source, data(pre_state_suffix), target, data(post_state_suffix),
                    Util::join(",", unchanged), ++last_clause_));
  }

  // Each pair of target and guard gets its own edge, which is how a disjunction is expressed: two
  // targets and the two guards of a negated equation make four edges.
  void write_assumption(const Location& source, Form f, const Locations& targets) {
    const Texts guards = translate_form(f);
    for (const Location& target : targets)
      for (const std::string& guard : guards) write_edge(source, target, guard, frame());
  }

  // The negation has to be pushed inwards, because guards() splits And and Or but not a negated
  // conjunction. The negation of x = 1 and y = 2 becomes a disjunction of two negated equations,
  // and so four edges to error.
  void write_violation(const Location& source, Form f) {
    write_assumption(source, negation_normal_form(mk_not(remove_comments(f))), {error_location});
  }

  /// A value that cannot be expressed leaves the variable unconstrained.
  void write_assignment(const Location& source, const VarAssign& assign, const Locations& targets) {
    // For x := y the guard is V_x_1 = V_y_0. The target must be missing from the frame, or the
    // edge would also demand V_x_1 = V_x_0 and exist only where the assignment changes nothing.
    const std::string v = armc_var_name(assign.target.name);
    const std::optional<std::string> value = translate_simple_form(assign.rhs.formula);
    for (const Location& target : targets)
      write_edge(source, target, value ? v + post_state_suffix + " = " + *value : "", frame(v));
  }

  void translate_basic_cell(const Basic& cell, const Locations& successors) {
    const Location source = location_of(cell.point);
    if (std::holds_alternative<Skip>(cell.command)) {
      for (const Location& target : successors) write_edge(source, target, "", frame());
    } else if (const auto* assign = std::get_if<VarAssign>(&cell.command)) {
      write_assignment(source, *assign, successors);
    } else if (const auto* assumption = std::get_if<Assume>(&cell.command)) {
      write_assumption(source, assumption->formula, successors);
    } else if (const auto* assertion = std::get_if<Assert>(&cell.command)) {
      write_assumption(source, assertion->formula, successors);
      write_violation(source, assertion->formula);
    }
  }

  void translate_command(const Command& c, const Locations& successors) {
    if (const auto* cell = c.as<Basic>()) {
      translate_basic_cell(*cell, successors);
    } else if (const auto* seq = c.as<Seq>()) {
      // The successors of a command are the first locations of the rest, plus the outer successors
      // if the rest can fall through. After the last command the rest is empty and falls through,
      // which leaves the outer successors alone.
      for (std::span rest(seq->commands); !rest.empty(); rest = rest.subspan(1))
        translate_command(rest.front(), top_point_sequence(rest.subspan(1)).before(successors));
    } else if (const auto* choice = c.as<Choice>()) {
      for (const Command& alternative : choice->commands)
        translate_command(alternative, successors);
    } else if (AstUtil::is_proof_statement(c)) {
      AstUtil::fail_uncaught("translate_command", c);
    }
  }

  const ProcDef& proc_;
  const std::string path_;
  const std::vector<Variable> variables_;
  /// The numbers of the clauses continue from file to file.
  int& last_clause_;
  // Must be declared after path_, since members are initialised in the order of their declaration
  // and the file is opened with that path.
  Util::OutputFile file_;
};

}  // namespace

void translate_program(const Program& program) {
  Util::voice().amsg("Translating to Armc output\n");
  // Raised before each use, so the first edge of a run has the number 2.
  int last_clause = 1;
  for (const ImplModule& module : program.impls)
    for (const ProcDef& proc : module.procs) ProcedureFile(module, proc, last_clause).write();
}

}  // namespace vanto::ArmcI
