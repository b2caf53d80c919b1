// The rules that the translations hand to `TermRewrite::rewrite`. All but the abstraction of
// non-theory atoms keep the meaning of the formula.
#pragma once

#include <functional>
#include <optional>

#include "form/rewrite/engine.h"

namespace vanto::TermRewrite {

/// Names each annotated lambda by a constant that an equation defines.
Rule rewrite_lambda_apps();

/// Splits a relation on a conditional into its two cases, and names all other conditionals.
Rule rewrite_ite();

/// For rules that remove conditionals: names `ite` by a constant drawn from `base`, and defines it
/// by one implication for each case. `rewrite_part` is applied to the three operands first, and
/// `finish_case` to each implication.
Form name_ite(Site& site, Form ite, Ident base, Form (*rewrite_part)(Site&, Form),
              Form (*finish_case)(Form));

/// Turns an equation between annotated functions or arrays into one between their values.
Rule rewrite_function_eq();

/// Names each remainder `a mod b` by an `r` of which only `EX q. a = b * q + r` is known.
Rule rewrite_mod();

/// Turns relations between sets, and membership in set expressions, into formulas about elements.
Rule rewrite_sets();

/// Turns field reads into applications, and a read of an updated field into a variable defined by
/// cases, or by implications where updates pile up. Fails on an update that is not read.
Rule rewrite_FieldRead_FieldWrite();

/// Names every application inside an atom by a variable that is quantified at the atom.
Rule rewrite_flatten();

/// Names each read of one of the `fields` by a constant; equal objects give equal constants.
Rule rewrite_derived_fields(Idents fields);

/// Replaces each part of an atom that lies outside a theory by a fresh variable: the smallest
/// part around it that has one of the theory's types. `is_const` is asked about constant nodes.
Rule rewrite_non_theory_atoms(std::function<bool(Type)> is_type,
                              std::function<bool(Form)> is_const);

/// Expands `tree [fields]` and `ptree parent [fields]` with `mk_tree`.
Rule rewrite_tree();

/// The axioms of a tree, labelled "acyclicity", "no sharing" and, with a parent field, "parent".
Form mk_tree(std::optional<Form> parent, const Forms& fields);

/// Expands `pointsto s f t`.
Rule rewrite_pointsto();

}  // namespace vanto::TermRewrite
