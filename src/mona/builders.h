// Builders of MONA terms and formulas. The comparisons and connectives simplify; the others are the
// plain constructors.
#pragma once

#include "mona/syntax.h"

namespace vanto::MonaUtil {

using MonaForm::Formula;
using MonaForm::Formulas;
using MonaForm::PredArg;
using MonaForm::Term1;
using MonaForm::Term2;

// First-order terms.
Term1 mk_var1(Ident name);
Term1 mk_succ1(Term1 position, MonaForm::SuccPath path);
Term1 mk_prefix1(Term1 position);
Term1 mk_root1(std::optional<Ident> universe);
Term1 mk_treeroot(Term2 set);
Term1 mk_succ(Term1 position, Ident type, Ident variant, Ident component);
Term1 mk_intconst(std::int64_t value);
Term1 mk_plus(Term1 position, std::int64_t offset);
Term1 mk_minus(Term1 position, std::int64_t offset);
Term1 mk_max(Term2 set);
Term1 mk_min(Term2 set);

// Second-order terms.
Term2 mk_empty2();
Term2 mk_var2(Ident name);
Term2 mk_set(std::vector<Term1> elements);
Term2 mk_union(Term2 left, Term2 right);
Term2 mk_inter(Term2 left, Term2 right);
Term2 mk_diff(Term2 left, Term2 right);
Term2 mk_succ2(Term2 set, MonaForm::SuccPath path);
Term2 mk_prefix2(Term2 set);
Term2 mk_consttree(Term1 position, Ident type, MonaForm::TreeConstant tree);

// Truth values.
Formula mk_true();
Formula mk_false();
Formula mk_truth(bool value);
bool is_true(const Formula& f);
bool is_false(const Formula& f);

// Comparisons. One of a term with itself is folded to its truth value, except for `<` and `>`.
Formula mk_compare(MonaForm::Relation1 relation, Term1 left, Term1 right);
Formula mk_compare(MonaForm::Relation2 relation, Term2 left, Term2 right);
Formula mk_eq1(Term1 left, Term1 right);
Formula mk_neq1(Term1 left, Term1 right);
Formula mk_lt1(Term1 left, Term1 right);
Formula mk_gt1(Term1 left, Term1 right);
Formula mk_leq1(Term1 left, Term1 right);
Formula mk_geq1(Term1 left, Term1 right);
Formula mk_eq2(Term2 left, Term2 right);
Formula mk_neq2(Term2 left, Term2 right);
Formula mk_sub(Term2 left, Term2 right);

// The other atoms.
Formula mk_elem(Term1 position, Term2 set);
Formula mk_nelem(Term1 position, Term2 set);
Formula mk_empty(Term2 set);
Formula mk_root0(Term1 position, Idents universes);
Formula mk_in_state_space(Term1 position, Idents spaces);
Formula mk_variant(Term1 position, Ident tree, Ident type, Ident variant);
Formula mk_tree(Ident name);
Formula mk_type(Term1 position, Ident type);
Formula mk_sometype1(Term1 position);
Formula mk_sometype2(Term2 set);

// Plain formulas.
Formula mk_pred(Ident name, std::vector<PredArg> args);
Formula mk_restrict(Formula f);
Formula mk_prefix0(Formula f);
Formula mk_export(std::string file, Formula f);
Formula mk_import(std::string file, std::vector<std::pair<Ident, Ident>> renaming);
Formula mk_let0(MonaForm::LetBindings bindings, Formula body);
Formula mk_let1(MonaForm::LetBindings bindings, Formula body);
Formula mk_let2(MonaForm::LetBindings bindings, Formula body);

/// Removes a double negation and takes the complement of an equation, membership or truth value.
Formula mk_not(const Formula& f);

/// Flattens, folds truth values and drops repetitions; the operands come out in reverse order. Two
/// converse implications at the very end become an equivalence.
Formula mk_and(const Formulas& operands);

/// Flattens, folds and reverses like `mk_and`. What two conjunctions share is factored out.
Formula mk_or(const Formulas& operands);

Formula mk_iff(const Formula& left, const Formula& right);

/// Folds truth values and uncurries: `a => (b => c)` becomes `b & a => c`.
Formula mk_impl(const Formula& premise, const Formula& conclusion);

}  // namespace vanto::MonaUtil
