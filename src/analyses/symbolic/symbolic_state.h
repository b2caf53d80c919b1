// What is known on one path of a symbolic execution. Values are formulas over the parameters and
// over symbols for the values that the execution does not compute.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "form/substitution.h"

namespace vanto::SymbolicExecution {

struct Array {
  Ident name;
  /// Empty if the size is unknown.
  Forms dimensions;
  friend bool operator==(const Array&, const Array&) = default;
};

/// In both lists the first entry for a name counts. The cells of arrays are among the values.
struct Variables {
  SubstMap values;
  std::vector<Array> arrays;
};

struct SymState : Variables {
  /// The conditions of the branches taken, and the formulas assumed; the newest first.
  Forms path_condition;
  Forms verification_condition;
  /// After a return, no command changes the state.
  bool returned = false;
};

using SymStates = std::vector<SymState>;

// Symbols

/// `initial_x`: the value of `x` when the procedure starts.
Form init(Ident x);
/// `new_x`: that of a variable that was allocated, or never assigned.
Form undefined(Ident x);
/// `unknown_x`: its value in an arbitrary iteration of a loop.
Form unknown(Ident x);
/// A fresh symbol.
Form any();
bool is_defined(Form value);

/// `a[i]`.
Ident cell_name(Ident array, Form index);
bool is_cell(Ident array, Ident name);

// Operations

/// `f` with each variable replaced by its value.
Form evaluate(const SymState& state, Form f);
bool is_array(const SymState& state, Ident x);

/// Moves `x` to the front, with a value that is evaluated already.
void rebind(SymState& state, Ident x, Form value);
void forget_cells(SymState& state, Ident array);
void add_path_condition(SymState& state, Form condition);

// These evaluate `e`, and warn if the variable or the array is not declared.
void replace_VarValue(SymState& state, Ident x, Form e);
void replace_ArrValue(SymState& state, Ident array, Ident cell, Form e);

/// Substitutes in the values and the conditions.
SymState apply_subst(const SubstMap& m, SymState state);
/// Everything that either state knows; of two values of a name, that of `first`.
SymState merge_state(const SymState& first, const SymState& second);
/// Drops the variables that have their initial value, and those that are `unwanted`.
SymState purify_state(const std::function<bool(Ident)>& unwanted, SymState state);

// Output

/// Leaves out temporaries and unchanged variables, unless debugging is on.
void print_state(Ident module, const SymState& state);
void print_paths(Ident module, Ident procedure, const SymStates& states);

std::string show_state(const std::string& indentation, const SymState& state);
std::string show_vars(const Variables& variables);

}  // namespace vanto::SymbolicExecution
