// The predicates that are written as variables but have a fixed meaning, and the recognisers of
// the assumptions that the reachability provers treat specially.
#pragma once

#include <optional>

#include "form/form.h"

namespace vanto::FormUtil {

inline constexpr const char* pointsto_name = "pointsto";
/// The reflexive-transitive and the transitive closure of a relation, between two points.
inline constexpr const char* rtrancl_pt_name = "rtrancl_pt";
inline constexpr const char* trancl_pt_name = "trancl_pt";
/// `tree [f, g]`: the fields form a forest. `ptree p [f, g]`: and `p` leads to the parent.
inline constexpr const char* tree_name = "tree";
inline constexpr const char* ptree_name = "ptree";

/// Is `x` one of the five names above?
bool is_interpreted_name(Ident x);

Type rtrancl_pt_type();
Type tree_type();
Type ptree_type();
/// `rtrancl_pt`, `tree` and `ptree`, without and with their types.
Idents special_predicate_names();
TypeEnv special_predicate_env();

/// Draws the bound names of `unfold_points_to` and `mk_rtrancl_of_fields`, which are the same for
/// the whole run. Start-up calls it, so that they are the first of their kind.
void draw_fixed_names();

Form pointsto_var();
Form mk_points_to(Form source, Form field, Form target);
/// What that atom means: `ALL x. x : source --> x..field : target`.
Form unfold_points_to(Form source, Form field, Form target);

/// `rtrancl_pt` of the relation "one of these fields leads there", yet to be given its end points.
Form mk_rtrancl_of_fields(const Forms& fields);
/// `rtrancl_pt (% u v. (u, v) : relation) from to`: steps in `relation`, a set of pairs of objects,
/// lead from `from` to `to`.
Form mk_rtrancl_of_relation(Form relation, Form from, Form to);

/// `ALL x y. field x = y --> condition`.
struct FieldConstraint {
  Ident field;
  TypedIdent x, y;
  Form condition;
};
std::optional<FieldConstraint> field_constraint(Form f);
inline bool is_field_constraint(Form f) { return field_constraint(f).has_value(); }
bool is_tree_constraint(Form f);
bool is_ptree_constraint(Form f);

/// Of `ALL this. this : Object.alloc & this : C --> p`, the formula `p`; any other `f` itself.
Form remove_forall_this(Form f);

// The predicates that mark the triggers of a quantifier for an SMT solver.
inline constexpr const char* trigger_name = "smt_trigger";
inline constexpr const char* trigger_bool = "smt_trigger_bool";
inline constexpr const char* trigger_obj = "smt_trigger_obj";
inline constexpr const char* trigger_obj_bool = "smt_trigger_obj_bool";
inline constexpr const char* trigger_bool_bool = "smt_trigger_bool_bool";
/// Is `x` one of the four typed ones? `trigger_name` is not.
bool is_trigger(Ident x);

}  // namespace vanto::FormUtil
