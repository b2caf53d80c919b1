/*
 * Builds terms and atoms and walks over formulas of both levels. parts_of lists the direct
 * subformulas and map_parts rebuilds a node from changed ones; the recursive walks map_atoms and
 * for_each_subformula rest on these two. Nodes are immutable, so a change makes new nodes up to
 * the root, while untouched leaves stay shared.
 */
#include "form/fol/formula.h"

#include "util/errors.h"
#include "util/fresh_names.h"
#include "util/lists.h"
#include "util/overloaded.h"

namespace vanto::FolTranslation {
namespace {

void for_each_subterm(const Term& t, const std::function<void(const Term&)>& fn) {
  for (const Term& arg : t.args) for_each_subterm(arg, fn);
  fn(t);
}

}  // namespace

Term name_term(Term::Kind kind, Ident name, const Sort& sort) { return {kind, sort, {}, name}; }

Term int_term(std::int64_t n) { return {.kind = Term::Int, .sort = Sort::I, .number = n}; }

// The kind of the field decides the kind of the read. The sort can be copied because a field
// already carries the sort of its values.
Term read_field(const Term& object, const Term& field) {
  const bool of_sets = field.is(Term::Fs) || field.is(Term::FieldWrite_s);
  return {of_sets ? Term::FieldRead_s : Term::FieldRead_o, field.sort, {object, field}};
}

Atom mk_equal(const Sort& sort, const Term& a, const Term& b) { return {sort, Atom::Eq_o, {a, b}}; }

Atom mk_member(const Sort& sort, const Term& element, const Term& set) {
  return {sort, Atom::Member, {element, set}};
}

Atom mk_relation(Ident name, Terms args) {
  return {Sort::B, Atom::Relation, std::move(args), name};
}

// The order of the parts matters, as map_parts puts them back by position. A kind without a case
// of its own falls to the last one and counts as a leaf, so a new connective needs a case both
// here and in map_parts.
Formulas parts_of(const Formula& f) {
  return f.visit(Overloaded{
      [](const Negation& g) { return Formulas{g.operand}; },
      [](const OneOf<Conjunction, Disjunction> auto& g) { return g.members; },
      [](const Implication& g) {
        return Formulas{g.premise, g.conclusion};
      },
      [](const Equivalence& g) {
        return Formulas{g.left, g.right};
      },
      [](const OneOf<Forall, Exists> auto& g) { return Formulas{g.body}; },
      [](const auto&) { return Formulas{}; },
  });
}

// Goes one level deep; a caller that wants the whole tree recurses through `fn`. For a leaf `fn`
// is not called and `f` itself comes back.
Formula map_parts(const Formula& f, const std::function<Formula(const Formula&)>& fn) {
  const Formulas parts = Util::map(parts_of(f), fn);
  return f.visit(Overloaded{
      [&](const Negation&) -> Formula { return Negation{parts[0]}; },
      [&]<OneOf<Conjunction, Disjunction> T>(const T&) -> Formula { return T{parts}; },
      [&]<OneOf<Implication, Equivalence> T>(const T&) -> Formula {
        return T{parts[0], parts[1]};
      },
      [&]<OneOf<Forall, Exists> T>(const T& g) -> Formula {
        return T{g.vars, parts[0]};
      },
      [&]<class T>(const T&) { return f; },
  });
}

// What `fn` returns is not searched again, so atoms in a replacement stay as they are.
Formula map_atoms(const Formula& f, const std::function<Formula(const Atom&)>& fn) {
  if (const auto* atom = f.as<Atom>()) return fn(*atom);
  return map_parts(f, [&](const Formula& part) { return map_atoms(part, fn); });
}

void for_each_subformula(const Formula& f, const std::function<void(const Formula&)>& fn) {
  fn(f);
  for (const Formula& part : parts_of(f)) for_each_subformula(part, fn);
}

Terms terms_of(const Formula& f) {
  if (const auto* atom = f.as<Atom>()) return atom->args;
  if (const auto* predicate = f.as<Predicate>()) return predicate->args;
  if (const auto* equality = f.as<Equality>()) return {equality->left, equality->right};
  return {};
}

void for_each_term(const Formula& f, const std::function<void(const Term&)>& fn) {
  for_each_subformula(f, [&](const Formula& g) {
    for (const Term& t : terms_of(g)) for_each_subterm(t, fn);
  });
}

// The result is a reference into the node of `f`, valid while some handle keeps that node alive.
// The static empty list gives other formulas something to refer to.
const Variables& bound_by(const Formula& f) {
  static const Variables none;
  if (const auto* all = f.as<Forall>()) return all->vars;
  if (const auto* some = f.as<Exists>()) return some->vars;
  return none;
}

Formula requantify(const Formula& quantifier, Variables vars, Formula body) {
  if (quantifier.is<Forall>()) return Forall{std::move(vars), std::move(body)};
  return Exists{std::move(vars), std::move(body)};
}

bool is_propositional(const Formula& f) { return f.is<True, False, BoolVar, NegatedBoolVar>(); }

// The last line answers for False but would also catch any other formula, so callers test
// is_propositional first.
Formula switch_bool(const Formula& f) {
  if (const auto* b = f.as<BoolVar>()) return NegatedBoolVar{b->name};
  if (const auto* b = f.as<NegatedBoolVar>()) return BoolVar{b->name};
  if (f.is<True>()) return False{};
  return True{};
}

Ident fresh_ident(std::string_view base) {
  return Util::fresh_name(std::string(base) + "_foltrans");
}

}  // namespace vanto::FolTranslation
