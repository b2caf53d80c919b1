/*
 * Lays the heap out as a string or as trees and rewrites translated formulas to fit that layout.
 * The number of backbone groups decides the layout, and nearly every method branches on it through
 * is_string(). The declarations define the predicates for null, equality and sets, and finalize()
 * turns the relations of a formula into calls of them, so its output makes sense only together
 * with those declarations. Guards restrict variables to objects in the tree layout and fold away
 * to true in the string layout.
 */
#include "mona/encoding.h"

#include "mona/builders.h"
#include "mona/names.h"
#include "util/fresh_names.h"
#include "util/lists.h"
#include "util/overloaded.h"

namespace vanto::MonaConvert {

using namespace MonaForm;
using namespace MonaUtil;

namespace {

constexpr const char* null_variant = "Bb_null";
constexpr const char* node_variant = "Bb_node";

// Plain quantifiers: the one-point rule does not hold for a successor that may not exist.
Formula ex1(Ident var, Formula body) { return Quant{QuantKind::Ex1, {}, {var}, std::move(body)}; }
Formula all1(Ident var, Formula body) { return Quant{QuantKind::All1, {}, {var}, std::move(body)}; }

// A predicate call instead of `=`, because two different null positions denote the same object.
Formula same_object(const Term1& a, const Term1& b) { return mk_pred(own::eq1, {a, b}); }
Formula is_element(const Term1& x, const Term2& set) { return mk_pred(own::elem, {x, set}); }

// Formulas that have not gone through finalize() still name null as an ordinary first-order
// variable, which this recognises.
bool is_null_variable(const Term1& t) { return t.as<Var1>() && t.as<Var1>()->name == own::null; }

Param positions(const Idents& names) {
  return Var1Param{Util::map(names, [](Ident name) { return VarWhere{name}; })};
}

Param sets(const Idents& names) {
  return Var2Param{Util::map(names, [](Ident name) { return VarWhere{name}; })};
}

}  // namespace

// Null has no single position to compare with, so the test is a call; declarations() defines the
// predicate for the chosen layout.
Formula is_null(const Term1& position) { return mk_pred(own::null, {position}); }

Mode Encoding::mode() const { return is_string() ? Mode::M2l_str : Mode::Ws2s; }

// Strings declare no universe, so the list is empty; the tree layout names the one that
// convert_ws2s declares.
Idents Encoding::universes() const { return is_string() ? Idents{} : Idents{own::universe}; }

// In the tree layout the type test keeps out the cells of the list on which the trees hang. In a
// string each position is an object or null, so no guard is needed.
Formula Encoding::guard1(Ident position) const {
  if (is_string()) return mk_true();
  const Term1 x = mk_var1(position);
  return And{{mk_type(x, own::node_type), mk_elem(x, mk_var2(own::heap))}};
}

// Weaker than guard1: the set must lie within the heap but may still hold list cells.
Formula Encoding::guard2(Ident set) const {
  return is_string() ? mk_true() : mk_sub(mk_var2(set), mk_var2(own::heap));
}

// ---- The heap and its predicates ----

Decls Encoding::declarations() const {
  // The heap comes first because the auxiliary predicates refer to the names it declares.
  return Util::concat(is_string() ? convert_ws1s() : convert_ws2s(), auxiliary_predicates());
}

/// The lists stand one after another, each ended by a null position.
Decls Encoding::convert_ws1s() const {
  const Term1 v = mk_var1("v");
  const Formula v_is_null = mk_elem(v, mk_var2(own::null_set));
  // No position equals `v + 1` just when v is the last one of the string.
  const Formula v_is_last = all1("v'", Not{mk_eq1(mk_var1("v'"), mk_plus(v, 1))});
  // With no successors, position 0 is the one null. Otherwise the last position must be null, so
  // that each object has a position after it. In a string of five with nulls at 2 and 4, the lists
  // are 0, 1 and 3; nulls at 2 alone are ruled out.
  const Formula nulls = has_one_null() ? mk_eq2(mk_var2(own::null_set), mk_set({mk_intconst(0)}))
                                       : ex1("v", And{{v_is_null, v_is_last}});
  return {Var2Decl{{}, {{own::null_set, nulls}}},
          PredDecl{own::null, {positions({"v"})}, v_is_null}};
}

/// The trees hang on a list, whose cells are no objects. Their leaves are the null positions, of
/// which there is at least one.
Decls Encoding::convert_ws2s() const {
  TypeVariant node{node_variant, {}};
  for (const Idents& group : backbone_.groups) {
    // A group has one component, named after its first field. backbone_field builds the same name
    // from the same element, so the two must change together.
    node.components.emplace_back(mona_name(group.front()), own::node_type);
  }
  const TypeVariant cell{"BbTree", {{"bbroot", own::node_type}, {"$next", own::heap_type}}};
  const Formula starts_at_root = mk_eq1(mk_treeroot(mk_var2(own::heap)), mk_root1(own::universe));
  const Formula v_is_null = mk_variant(mk_var1("v"), own::heap, own::node_type, null_variant);
  return {TypeDecl{own::node_type, {{null_variant, {}}, node}},
          TypeDecl{own::heap_type, {{"Empty", {}}, cell}},
          UniverseDecl{{{own::universe, Ident(own::heap_type)}}},
          TreeDecl{universes(), {{own::heap, And{{starts_at_root, ex1("v", v_is_null)}}}}},
          PredDecl{own::null, {positions({"v"})}, v_is_null}};
}

Decls Encoding::auxiliary_predicates() const {
  const Term1 v1 = mk_var1("v1"), v2 = mk_var1("v2");
  const Term2 s = mk_var2("S"), s1 = mk_var2("S1"), s2 = mk_var2("S2");
  const Formula in1 = is_element(v1, s1), in2 = is_element(v1, s2);
  // Several nulls count as equal: with nulls at 2 and 4, the pair (2, 4) satisfies the second
  // disjunct though the positions differ.
  const Formula equal =
      has_one_null() ? mk_eq1(v1, v2) : Or{{mk_eq1(v1, v2), And{{is_null(v1), is_null(v2)}}}};
  // A set contains null as soon as one null position is in it. With nulls at 2 and 4, position 4
  // counts as an element of `{2}`.
  const Formula member =
      has_one_null() ? mk_elem(v1, s) : ex1("v2", And{{mk_elem(v2, s), same_object(v1, v2)}});
  // A quantified set may hold list cells, which must make no difference.
  const auto for_all_objects = [&](const Formula& f) {
    return all1("v1", mk_impl(guard1("v1"), f));
  };
  // Defines the result S3 by its elements and not by an equation of sets, since sets that differ
  // just in their null positions must count as the same.
  const auto operation = [&](Ident name, const Formula& in_result) {
    return PredDecl{name,
                    {sets({"S1", "S2", "S3"})},
                    for_all_objects(Iff{in_result, is_element(v1, mk_var2("S3"))})};
  };
  // The order matters: a definition refers to entries above it, `elem` to `eq1`, `sub` to `elem`,
  // and `eq2` to `sub`.
  return {
      PredDecl{own::eq1, {positions({"v1", "v2"})}, equal},
      PredDecl{own::elem, {positions({"v1"}), sets({"S"})}, member},
      PredDecl{own::sub, {sets({"S1", "S2"})}, for_all_objects(Impl{in1, in2})},
      PredDecl{own::eq2,
               {sets({"S1", "S2"})},
               And{{mk_pred(own::sub, {s1, s2}), mk_pred(own::sub, {s2, s1})}}},
      operation(own::set_union, Or{{in1, in2}}),
      operation(own::set_inter, And{{in1, in2}}),
      operation(own::set_diff, And{{Not{in2}, in1}}),
  };
}

// ---- The symbols of the sequent ----

Decl Encoding::object_variable(Ident name, const Formula& condition) const {
  return Var1Decl{universes(), {{name, mk_and({condition, guard1(name)})}}};
}

Decl Encoding::set_variable(Ident name, const Formula& condition) const {
  const Term1 v = mk_var1(own::position);
  // guard2 would let list cells into a free set variable, so in the tree layout each element must
  // also have the node type.
  const Formula holds_objects =
      is_string()
          ? mk_true()
          : all1(own::position, Impl{mk_elem(v, mk_var2(name)), mk_type(v, own::node_type)});
  return Var2Decl{universes(), {{name, mk_and({condition, holds_objects, guard2(name)})}}};
}

Decls Encoding::predicate(Ident symbol) const {
  const Ident extension = extension_name(symbol);
  // The set variable comes first because the predicate is defined by membership in it. Using
  // is_element makes the predicate give the same answer for each null position.
  return {
      Var2Decl{universes(), {{extension, guard2(extension)}}},
      PredDecl{
          mona_name(symbol), {positions({"v1"})}, is_element(mk_var1("v1"), mk_var2(extension))}};
}

std::optional<PredDecl> Encoding::backbone_field(Ident field) const {
  const auto group = std::find_if(backbone_.groups.begin(), backbone_.groups.end(),
                                  [&](const Idents& g) { return Util::contains(g, field); });
  if (group == backbone_.groups.end()) return std::nullopt;

  const Term1 from = mk_var1("v1"), to = mk_var1("v2");
  const auto domain = backbone_.domains.find(field);
  // A tree group of one has its successor to itself and needs no test. Where fields share a
  // successor, the domain decides whose it is; in a string a known domain is tested in either
  // case.
  const bool tests_domain = domain != backbone_.domains.end() && (is_string() || group->size() > 1);
  const Formula in_domain =
      tests_domain ? is_element(from, mk_var2(mona_name(domain->second))) : mk_true();
  // Comparing through same_object lets an object whose successor is null relate to each null
  // position, not just to the adjacent one.
  const Formula is_successor =
      is_string() ? mk_and({same_object(mk_plus(from, 1), to), mk_not(is_null(from))})
                  : mk_and({same_object(to, mk_succ(from, own::node_type, node_variant,
                                                    mona_name(group->front()))),
                            guard1("v2"), guard1("v1")});
  // The field is null at null and outside its domain. Without a domain test `in_domain` is true,
  // its negation folds away, and just the case of a null `from` is left.
  const Formula ends_here = mk_and({is_null(to), mk_or({mk_not(in_domain), is_null(from)})});
  return PredDecl{mona_name(field),
                  {positions({"v1", "v2"})},
                  Or{{ends_here, mk_and({is_successor, in_domain})}}};
}

// ---- Finalisation ----

Formula Encoding::finalize(const Formula& f) const {
  // Operands come out in reverse order. The nodes are then built directly, so nothing is flattened
  // or folded at this level.
  const auto finalize_reversed = [&](const Formulas& fs) {
    return Util::reversed(Util::map(fs, [&](const Formula& g) { return finalize(g); }));
  };
  return f.visit(Overloaded{
      [&](const Atom&) { return finalize_atom(f); },
      [&](const Not& g) -> Formula { return Not{finalize(g.operand)}; },
      [&](const And& g) -> Formula { return And{finalize_reversed(g.operands)}; },
      [&](const Or& g) -> Formula { return Or{finalize_reversed(g.operands)}; },
      [&](const Impl& g) -> Formula {
        return Impl{finalize(g.left), finalize(g.right)};
      },
      [&](const Iff& g) -> Formula {
        return Iff{finalize(g.left), finalize(g.right)};
      },
      [&](const Quant& g) { return guarded(g); },
      [&](const Pred& g) { return finalize_call(g); },
      // The translation builds no other formulas.
      [&](const auto&) { return f; },
  });
}

Formula Encoding::finalize_atom(const Formula& atom) const {
  if (const auto* c = as_atom<Compare1>(atom)) {
    // mk_not yields the positive atom, so this recursion goes one level deep. The negation stays
    // outside whatever the positive atom becomes, including the quantifier that finalize_call may
    // add.
    if (c->relation == Relation1::Neq1) return Not{finalize_atom(mk_not(atom))};
    // Orderings of positions are left as they stand.
    if (c->relation != Relation1::Eq1) return atom;
    if (is_null_variable(c->left)) return is_null(c->right);
    if (is_null_variable(c->right)) return is_null(c->left);
    return same_object(c->left, c->right);
  }
  if (const auto* c = as_atom<Compare2>(atom)) {
    if (c->relation == Relation2::Neq2) return Not{finalize_atom(mk_not(atom))};
    return finalize_call(
        {c->relation == Relation2::Eq2 ? own::eq2 : own::sub, {c->left, c->right}});
  }
  if (const auto* m = as_atom<Member>(atom)) {
    if (m->relation == Membership::Nelem) return Not{finalize_atom(mk_not(atom))};
    return finalize_call({own::elem, {m->left, m->right}});
  }
  return atom;
}

Formula Encoding::guarded(const Quant& quant) const {
  const QuantKind kind = quant.kind;
  Formulas guards;
  // Collected backwards because mk_and reverses: for variables x, y the result reads guard of x,
  // guard of y, body. Other kinds of quantifier get no guard.
  for (Ident var : Util::reversed(quant.vars)) {
    if (kind == QuantKind::Ex1 || kind == QuantKind::All1) guards.push_back(guard1(var));
    if (kind == QuantKind::Ex2 || kind == QuantKind::All2) guards.push_back(guard2(var));
  }
  const Formula body = finalize(quant.body);
  // An existential needs the guards as conjuncts, a universal as premises: `ex1 x: p` becomes
  // `guard & p`, `all1 x: p` becomes `guard => p`. Swapped, a position that is no object could
  // satisfy the first or refute the second.
  return Quant{kind, quant.universes, quant.vars,
               is_existential(kind) ? mk_and(Util::concat(Formulas{body}, guards))
                                    : mk_impl(mk_and(guards), body)};
}

/// No predicate tells the null positions apart, so any of them can stand in for the variable.
Formula Encoding::finalize_call(Pred call) const {
  // Created on first need and shared by the whole call, so several nulls among the arguments lead
  // to one quantifier.
  std::optional<Ident> stand_in;
  const auto without_null = [&](const Term1& t) {
    if (!is_null_variable(t)) return t;
    if (!stand_in) stand_in = Util::fresh_name(own::position);
    return mk_var1(*stand_in);
  };
  // Null is replaced where it is an argument itself or an element of a set literal; other set
  // terms pass unchanged, and formula arguments are finalized in full.
  const Overloaded finalize_argument{
      [&](const Formula& f) -> PredArg { return finalize(f); },
      [&](const Term1& t) -> PredArg { return without_null(t); },
      [&](const Term2& s) -> PredArg {
        return s.as<Set>() ? mk_set(Util::map(s.as<Set>()->elements, without_null)) : s;
      },
  };
  for (PredArg& arg : call.args) arg = std::visit(finalize_argument, arg);
  if (!stand_in) return call;
  // `elem(null, S)` becomes `ex1 n: elem(n, S) & null(n)` with a fresh n.
  return ex1(*stand_in, And{{call, is_null(mk_var1(*stand_in))}});
}

}  // namespace vanto::MonaConvert
