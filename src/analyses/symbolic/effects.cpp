/*
 * Changes one symbolic state in place according to one basic command. `apply_effect` picks the
 * handler by the kind of command; assignments, allocations and havoc alter the bindings of
 * variables, while assumptions add formulas to the state. Array elements are bindings of their
 * own, called cells, kept among the values under names derived from the array's name. Calls are
 * refused here, since they can yield several states.
 */
#include "analyses/symbolic/effects.h"

#include "ast/command_variables.h"
#include "ast/print_ast.h"
#include "form/accessors.h"
#include "form/builders.h"
#include "form/match.h"
#include "form/print_form.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/overloaded.h"
#include "util/strings.h"

namespace vanto::SymbolicExecution {

using namespace Ast;
using namespace FormUtil;
using PrintForm::short_string_of_form;

namespace {

void announce(const char* what, const BasicCommand& c) {
  debug(3, [&] { return fmt::format("executing {}:\n{}", what, PrintAst::pr_basic_cmd(c)); });
}

// Expects an element write in the form of `ArrayWrite` applied to the array state, the array, the
// index and the new value, and binds the cell that the array and index name. An unexpected first
// argument brings a warning, but the write still goes ahead.
void write_cell(Form write, SymState& state) {
  Util::Voice& voice = Util::voice();
  Form contents, array, index, value;
  if (!match(write, through_types(op(ArrayWrite, &contents, &array, &index, &value)))) {
    voice.fail("exec_VarAssign: ill-formed array assignment '{}'.\n",
               Util::Quote(PrintForm::wr_form(write)));
  }
  if (!match(contents, through_types(either(array_state(), named("Array_arrayState"))))) {
    voice.warn_unplaced(
        "exec_VarAssign: first argument of ArrayWrite '{}' ({}) is not arrayStateId (with '.' or "
        "'_')",
        Util::Quote(short_string_of_form(write)), Util::Quote(short_string_of_form(contents)));
  }
  Ident name;
  if (match(array, through_types(var(&name)))) {
    // The index is evaluated before it becomes part of the cell's name, so with `i` bound to 3, a
    // write at `i` names the cell of 3 and not of `i`.
    index = evaluate(state, index);
  } else {
    // An array given by an expression has its printed form as its name, and its index is used as
    // written.
    name = short_string_of_form(array);
    voice.warn_unplaced("exec_VarAssign: second argument of ArrayWrite '{}' is not a variable.",
                        Util::Quote(name.str()));
  }
  replace_ArrValue(state, name, cell_name(name, index), value);
}

// Renames by swapping the prefix: a cell of `a` named `a` plus some suffix is copied to `b` plus
// the same suffix. The copies are collected before the target's cells are forgotten, so that
// assigning an array to itself does not lose them.
void copy_cells(Ident from, Ident to, SymState& state) {
  SubstMap copies;
  for (const auto& [name, value] : state.values)
    if (is_cell(from, name))
      copies.push_back({to.str() + name.str().substr(from.str().size()), value});
  forget_cells(state, to);
  state.values = Util::concat(copies, state.values);
}

void exec_VarAssign(const VarAssign& assign, SymState& state) {
  const Ident x = assign.target.name;
  announce(x == array_state_name ? "an array assignment" : "a value assignment", assign);
  debug_state(4, "state before assignment:", state);
  // Assigning to the array state stands for a write to one element; any other target is an
  // ordinary variable.
  if (x == array_state_name) {
    write_cell(assign.rhs.formula, state);
  } else {
    replace_VarValue(state, x, assign.rhs.formula);
    // Binding the variable alone would leave the cells of the array it held before, so these are
    // replaced by those of the array on the right.
    if (is_array(state, x)) copy_cells(unvar(assign.rhs.formula), x, state);
  }
  debug_state(4, "state after assignment:", state);
}

void exec_Alloc(const Alloc& alloc, SymState& state) {
  announce("an 'Alloc' command", alloc);
  rebind(state, alloc.target.name, undefined(alloc.target.name));
}

void exec_ArrayAlloc(const ArrayAlloc& alloc, SymState& state) {
  announce("an 'ArrayAlloc' command", alloc);
  const Ident x = alloc.target.name;
  // The dimensions are resolved before `x` is rebound, so they are read in the state before the
  // allocation. The new entry goes in front of any earlier one for the same name.
  state.arrays.insert(state.arrays.begin(), {x, subst_all(state.values, alloc.dimensions)});
  // The symbol is built from the target's name: allocating into `a` binds it to `newarray_a`.
  rebind(state, x, mk_var("newarray_" + x.str()));
}

void exec_Assume(const Assume& assume, SymState& state) {
  debug(3, [&] {
    return fmt::format(
        "executing a 'assume' command:\nadding formula \"{}\" to verification conditions\n",
        short_string_of_form(assume.formula));
  });
  Forms& assumed = state.verification_condition;
  // Evaluating now fixes the formula to the present values, so later assignments do not change its
  // meaning. It joins the verification condition, newest first, whereas the constraint of a havoc
  // joins the path condition.
  assumed.insert(assumed.begin(), evaluate(state, assume.formula));
}

void exec_Havoc(const Havoc& havoc, SymState& state) {
  announce("a 'havoc' command", havoc);
  debug_state(4, "state before 'havoc':", state);
  for (Ident x : AstUtil::get_havoc_vars(havoc)) exec_VarAssign({{x}, any()}, state);
  // This comes after the assignments, so that the constraint speaks of the new arbitrary values
  // and not of the old ones.
  if (havoc.such_that) add_path_condition(state, evaluate(state, havoc.such_that->formula));
  debug_state(4, "state after 'havoc':", state);
}

}  // namespace

void debug_states(int level, std::string_view title, const SymStates& states) {
  debug(level, [&] {
    const auto show = [](const SymState& state) { return show_state("    ", state); };
    return fmt::format("{}\n{}", title, Util::join("\n", states, show));
  });
}

void debug_state(int level, std::string_view title, const SymState& state) {
  // The test comes first because the braces copy the whole state into a list, which would be
  // wasted work with debugging off.
  if (debug_is_on()) debug_states(level, title, {state});
}

// The first five kinds leave the state as it is and only write a trace; in particular, an `assert`
// is not checked here. `Instantiate` and `Mp` have to be desugared before execution.
void apply_effect(const BasicCommand& c, SymState& state) {
  Util::Voice& voice = Util::voice();
  std::visit(
      Overloaded{
          [](const Skip&) { debug(3, "executing a 'skip' command\n"); },
          [](const Hint&) { debug(3, "executing a 'hint' command\n"); },
          [](const Assert&) { debug(3, "executing an 'assert' command\n"); },
          [](const NoteThat&) { debug(3, "executing a 'noteThat' command\n"); },
          [](const Split&) { debug(3, "executing a 'split' command\n"); },
          [&](const VarAssign& assign) { exec_VarAssign(assign, state); },
          [&](const Alloc& alloc) { exec_Alloc(alloc, state); },
          [&](const ArrayAlloc& alloc) { exec_ArrayAlloc(alloc, state); },
          [&](const Assume& assume) { exec_Assume(assume, state); },
          [&](const Havoc& havoc) { exec_Havoc(havoc, state); },
          [](const ProcCall&) { throw InvalidArgument("SymbolicExecution.apply_effect"); },
          [&](const Instantiate&) { voice.fail("exec_bc: instantiate should be desugared.\n"); },
          [&](const Mp&) { voice.fail("exec_bc: mp should be desugared.\n"); },
      },
      c);
}

}  // namespace vanto::SymbolicExecution
