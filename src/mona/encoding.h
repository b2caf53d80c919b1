// The two ways of laying a heap out on the structures that MONA knows. Objects are positions, and
// the backbone fields are their successors. Since positions have one predecessor at most, null is
// many positions, and equality and membership must not tell those apart.
#pragma once

#include <map>

#include "mona/syntax.h"

namespace vanto::MonaConvert {

/// The fields that form a forest.
struct Backbone {
  /// The fields of one group share a successor. They must have disjoint `domains`.
  std::vector<Idents> groups;
  /// For some fields, the set variable outside which the field is null.
  std::map<Ident, Ident> domains;
};

/// With at most one group the heap is a string, in the logic M2L-Str; with more, a list of
/// trees in WS2S.
class Encoding {
 public:
  explicit Encoding(Backbone backbone) : backbone_(std::move(backbone)) {}

  MonaForm::Mode mode() const;

  /// The heap, the predicate `null`, and the predicates for equality and sets.
  MonaForm::Decls declarations() const;

  // Declarations of free variables, which also satisfy `condition`.
  MonaForm::Decl object_variable(Ident name, const MonaForm::Formula& condition) const;
  MonaForm::Decl set_variable(Ident name, const MonaForm::Formula& condition) const;

  /// The predicate `symbol` on objects: the set of those for which it holds, and the predicate
  /// itself.
  MonaForm::Decls predicate(Ident symbol) const;

  /// The graph of `field` if that belongs to the backbone.
  std::optional<MonaForm::PredDecl> backbone_field(Ident field) const;

  /// Makes a translated formula speak of this heap: the variable `null` goes, equality and the set
  /// relations become calls, and quantifiers range over objects only.
  MonaForm::Formula finalize(const MonaForm::Formula& f) const;

 private:
  bool is_string() const { return backbone_.groups.size() <= 1; }
  /// Without successors one null position is enough, which makes for far smaller automata.
  bool has_one_null() const { return backbone_.groups.empty(); }
  Idents universes() const;
  MonaForm::Decls convert_ws1s() const;
  MonaForm::Decls convert_ws2s() const;
  MonaForm::Decls auxiliary_predicates() const;

  /// Is the position an object, or the set one of positions in the heap?
  MonaForm::Formula guard1(Ident position) const;
  MonaForm::Formula guard2(Ident set) const;
  MonaForm::Formula guarded(const MonaForm::Quant& quant) const;
  MonaForm::Formula finalize_atom(const MonaForm::Formula& atom) const;
  MonaForm::Formula finalize_call(MonaForm::Pred call) const;

  Backbone backbone_;
};

/// The call of `null`.
MonaForm::Formula is_null(const MonaForm::Term1& position);

}  // namespace vanto::MonaConvert
