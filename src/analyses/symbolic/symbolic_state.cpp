/*
 * Keeps the state of one path as lists of named entries, in which an assignment replaces the older
 * entries for its name by a new one at the front. The right-hand side is evaluated over the
 * bindings first, and an assignment to an undeclared name still goes through, with a warning.
 * Cells of arrays are ordinary values, told apart only by names such as `a[i]`. The other
 * functions substitute in, combine or thin out whole states, and turn them into text for messages.
 */
#include "analyses/symbolic/symbolic_state.h"

#include "form/builders.h"
#include "form/print_form.h"
#include "jast/javajast.h"
#include "util/debug.h"
#include "util/format.h"
#include "util/fresh_names.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/strings.h"

namespace vanto::SymbolicExecution {

using namespace FormUtil;
using PrintForm::short_string_of_form;

namespace {

constexpr std::string_view undefined_prefix = "new_";

/// For a variable that had no value so far, and so is still itself in `value`.
void declare(SymState& state, Ident x, Form value) {
  // If `x` is unbound, evaluating `x + 1` leaves the `x` in it; the binding becomes `new_x + 1`,
  // so that `x` is not defined by itself.
  rebind(state, x, subst({{x, undefined(x)}}, value));
}

std::string show_array(const Array& array) {
  return fmt::format("    {} of size [{}]", array.name,
                     Util::join(", ", array.dimensions, short_string_of_form));
}

}  // namespace

// The symbol depends on the name alone, so purify_state and print_state can recognise an unchanged
// variable by comparing its value with a newly made symbol.
Form init(Ident x) { return mk_var("initial_" + x.str()); }
Form undefined(Ident x) { return mk_var(std::string(undefined_prefix) + x.str()); }
Form unknown(Ident x) { return mk_var("unknown_" + x.str()); }
Form any() { return mk_var(Util::fresh_name("any_value")); }

bool is_defined(Form value) {
  if (!value.is_var()) return true;
  const std::string& name = value.name().str();
  // The prefix needs a name behind it: `new_x` is undefined, while a variable called just `new_`
  // is defined.
  return !name.starts_with(undefined_prefix) || name == undefined_prefix;
}

Ident cell_name(Ident array, Form index) {
  return fmt::format("{}[{}]", array, short_string_of_form(index));
}

// The bracket right after the name keeps `ab[0]` from being taken for a cell of `a`.
bool is_cell(Ident array, Ident name) {
  return name.str().starts_with(array.str() + "[") && name.str().ends_with(']');
}

Form evaluate(const SymState& state, Form f) { return subst(state.values, f); }

bool is_array(const SymState& state, Ident x) {
  return Util::find_binding(x, state.arrays) != state.arrays.end();
}

void rebind(SymState& state, Ident x, Form value) {
  std::erase_if(state.values, [&](const Binding& binding) { return binding.name == x; });
  state.values.insert(state.values.begin(), {x, value});
}

// The entry in `arrays` stays, so the array still counts as declared and later assignments to its
// cells do not warn.
void forget_cells(SymState& state, Ident array) {
  std::erase_if(state.values, [&](const Binding& binding) { return is_cell(array, binding.name); });
}

void add_path_condition(SymState& state, Form condition) {
  state.path_condition.insert(state.path_condition.begin(), condition);
}

void replace_VarValue(SymState& state, Ident x, Form e) {
  // Evaluated before the old binding goes: with `x` at 3, assigning `x + 1` stores `3 + 1`.
  const Form value = evaluate(state, e);
  if (lookup_binding(state.values, x)) return rebind(state, x, value);
  Util::voice().warn_unplaced(
      "SymbolicExec: variable {} assigned but not declared, assuming declaration.", x);
  declare(state, x, value);
}

void replace_ArrValue(SymState& state, Ident array, Ident cell, Form e) {
  const Form value = evaluate(state, e);
  // Only the array has to be declared; a cell without a value so far is bound here as well,
  // without a warning.
  if (is_array(state, array)) return rebind(state, cell, value);
  Util::voice().warn_unplaced(
      "SymbolicExecution: array {} modified but not declared, assuming declaration.", array);
  // The size is left empty, that is unknown. With this entry, the next assignment to the array in
  // this state finds it declared.
  state.arrays.insert(state.arrays.begin(), {array, {}});
  declare(state, cell, value);
}

SymState apply_subst(const SubstMap& m, SymState state) {
  for (Binding& binding : state.values) binding.value = subst(m, binding.value);
  state.path_condition = subst_all(m, state.path_condition);
  state.verification_condition = subst_all(m, state.verification_condition);
  return state;
}

SymState merge_state(const SymState& first, const SymState& second) {
  // The order decides which value survives: `x = 1` in `first` and `x = 2` in `second` merge to `x
  // = 1`.
  return {{Util::remove_dups_assoc(Util::concat(first.values, second.values)),
           Util::remove_dups_assoc(Util::concat(first.arrays, second.arrays))},
          Util::union_of(first.path_condition, second.path_condition),
          Util::union_of(first.verification_condition, second.verification_condition),
          first.returned || second.returned};
}

SymState purify_state(const std::function<bool(Ident)>& unwanted, SymState state) {
  // Only the variable's own symbol counts as unchanged: `x = initial_x` goes, but `y = initial_x`
  // stays.
  std::erase_if(state.values, [&](const Binding& binding) {
    return binding.value == init(binding.name) || unwanted(binding.name);
  });
  return state;
}

void print_state(Ident module, const SymState& state) {
  const bool debugging = Debug::is_active(0);
  std::string text = "{values:  ";
  for (const auto& [x, value] : state.values) {
    if (!debugging && (Javajast::is_tmp(x) || value == init(x))) continue;
    text +=
        fmt::format("\n    {} = {},", debugging ? x.str() : Util::unqualify1(module.str(), x.str()),
                    short_string_of_form(value));
  }
  // Each list ends in place of its last comma, or of a blank of its title.
  text.back() = ';';
  text += "\narrays:  ";
  for (const Array& array : state.arrays) text += "\n" + show_array(array) + ",";
  text.back() = ';';
  text += "\npath condition:  ";
  for (Form f : state.path_condition) text += "\n    " + short_string_of_form(f) + ",";
  // The last section gets no semicolon, so its last comma, or the blank of its title, is just
  // removed.
  text.pop_back();
  Util::voice().amsg(text + "\n}\n");
}

void print_paths(Ident module, Ident procedure, const SymStates& states) {
  const std::string results =
      states.size() == 1 ? "only result of symbolic execution is"
                         : fmt::format("{} results of symbolic execution are", states.size());
  Util::voice().amsg(
      fmt::format("\nModule {}, procedure {}: the {}:\n", module, procedure, results));
  for (const SymState& state : states) print_state(module, state);
}

std::string show_state(const std::string& indentation, const SymState& state) {
  const auto section = [&](const char* title, const auto& items, const auto& show) {
    const std::string margin = indentation + "    ";
    // The margin stands before the first item here; the separator brings it to the others.
    return fmt::format("{}{}:\n{}{};\n", indentation, title, margin,
                       Util::join(",\n" + margin, items, show));
  };
  const auto show_value = [](const Binding& binding) {
    return fmt::format("    {} = {}", binding.name, short_string_of_form(binding.value));
  };
  return section("{values", state.values, show_value) +
         section("arrays", state.arrays, show_array) +
         section("path condition", state.path_condition, short_string_of_form) +
         section("verification condition", state.verification_condition, short_string_of_form) +
         indentation + (state.returned ? "" : "no ") + "return statement encountered.\n}\n";
}

std::string show_vars(const Variables& variables) {
  const auto show_value = [](const Binding& binding) {
    return fmt::format("    {} = {}", binding.name, PrintForm::wr_form(binding.value));
  };
  return "{values:\n" + Util::join(",\n", variables.values, show_value) + ";\narrays:\n" +
         Util::join(",\n", variables.arrays, show_array) + "}\n";
}

}  // namespace vanto::SymbolicExecution
