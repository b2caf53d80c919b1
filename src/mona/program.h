// The assembly of a whole MONA program: the heap, a declaration for each symbol in use, and the
// formula.
#pragma once

#include <map>

#include "form/form.h"
#include "mona/encoding.h"

namespace vanto::MonaConvert {

/// A goal, and what is known of its symbols.
struct Problem {
  TypeEnv env;
  /// What holds of a symbol. For a field it has the shape `ALL x y. f x = y --> P`, or the same
  /// with `<->`, and the field is known by nothing else. Every field outside the backbone needs
  /// one.
  std::map<Ident, Form> constraints;
  Backbone backbone;
  Form goal;
};

struct Converted {
  /// Everything but the formula.
  MonaForm::Program program;
  MonaForm::Formula formula;
};

/// If the formula is valid under the declarations, the goal holds in every finite heap that has the
/// backbone and meets the constraints. Fails on what cannot be expressed.
Converted convert(const Problem& problem);

/// Is `t` the type of functions from objects to objects?
bool is_field_type(Type t);

}  // namespace vanto::MonaConvert
