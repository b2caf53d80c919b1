// Formulas as the constraints that guard ARMC's transitions. What cannot be expressed is reported
// on standard output and constrains nothing, so a guard allows at least what its formula allows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "form/form.h"

namespace vanto::ArmcI {

using Texts = std::vector<std::string>;

inline constexpr char pre_state_suffix[] = "_0";
inline constexpr char post_state_suffix[] = "_1";

/// `V_C_x` for `C.x`; a suffix tells in which state it is read.
std::string armc_var_name(Ident x);

/// In which state the variables of a formula are read.
enum class Reading {
  PreState,
  /// `old_x` is `x` in the pre-state, and any other variable is in the post-state.
  TwoStates,
};

/// The text of a term, if it has one.
std::optional<std::string> translate_simple_form(Form f, Reading reading = Reading::PreState);

/// Guards of which one holds wherever `f` does; a negated equation needs two. The empty text is the
/// guard that always holds.
Texts translate_form(Form f, Reading reading = Reading::PreState);

}  // namespace vanto::ArmcI
