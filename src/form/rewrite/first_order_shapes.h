// The last steps towards many-sorted first-order logic: sets become predicates, and tuples fall
// apart into their components. Each rewrites a formula together with its environment.
#pragma once

#include <unordered_map>
#include <utility>

#include "form/form.h"

namespace vanto::TermRewrite {

/// Turns `x : S` into `S x`. Fails on the set operations, which `rewrite_sets` removes.
std::pair<Form, TypeEnv> rewrite_elems(Form f, const TypeEnv& env);

/// `type` with each set replaced by its characteristic predicate.
Type rewrite_set_type(Type type);

/// The names of the components of each tuple variable that has been split.
using TupleComponents = std::unordered_map<Ident, Idents>;

/// Splits tuple variables, equations between tuples and tuple arguments. Fails on a membership.
std::pair<Form, TypeEnv> rewrite_tuples(TupleComponents& table, Form f, const TypeEnv& env);

/// `type` with the components of each product argument as arguments of their own.
Type rewrite_tuple_ty(Type type);

}  // namespace vanto::TermRewrite
