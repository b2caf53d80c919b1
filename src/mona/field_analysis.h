// Field constraint analysis. MONA can decide formulas over fields that form a forest, the backbone.
// Every other field is known only through a constraint that relates it to the backbone.
#pragma once

#include <map>

#include "form/form.h"
#include "mona/encoding.h"

namespace vanto::Mona {

struct FieldAnalysis {
  MonaConvert::Backbone backbone;
  /// For every other field of the environment.
  std::map<Ident, Form> constraints;
  /// The fields whose constraint says nothing.
  Idents trivial_fields;
  /// The assumptions that are neither tree declarations nor used as constraints.
  Forms assumptions;
};

/// Sorts out assumptions, which must have no labels. Throws `InvalidArgument` if a tree declaration
/// lists anything but fields, or a field that has a constraint.
FieldAnalysis analyze_fields(const TypeEnv& env, const Forms& assumptions);

/// The field constraint that `ptree parent [fields]` implies: `parent` leads to an object from
/// which one of the fields leads back, and to null if there is none.
Form parent_constraint(Ident parent, const Idents& fields);

}  // namespace vanto::Mona
