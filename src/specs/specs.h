// The items of specification comments: declarations, contracts, modifiers and the statements that
// stand between Java statements. Lists keep the order of the comment.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "form/form.h"
#include "specs/places.h"

namespace vanto::Specs {

/// A formula with the label written before it; the label is empty if there was none.
struct AnnotForm : Written {
  std::string label;
};

/// The labels of the facts that a proof may use, as written after `from`.
using Hints = std::vector<std::string>;

enum class Visibility { Unspecified, Public, Private };

/// `Plus` stands for `encap+`, which implies `encap`.
enum class Encap { None, Plain, Plus };

// Declarations

struct Lemma : Written {
  Ident name;
};

struct Invariant : Written {
  std::string name;  ///< empty when unnamed
  bool ensured = false;
  bool is_public = false;
  bool encap = false;
};

struct Contract {
  std::optional<Written> precondition;
  std::optional<std::vector<Written>> modifies;
  std::optional<Written> postcondition;
};

/// A specification variable.
struct AbstVarDecl {
  Ident name;
  Type type;
  std::optional<Written> init;
  Util::Place place;  ///< of the name; empty where the text has no place
  bool is_public = false;
  bool instance = false;
  bool ghost = false;
  Encap encap = Encap::None;
};

/// `name == formula`, placed at the whole text.
struct Definition : Written {
  Ident name;
};
using Definitions = std::vector<Definition>;

struct Constdefs {
  bool is_public = false;
  Definitions defs;
};

struct Vardefs {
  bool is_public = false;
  Definitions defs;
};

struct Modifier {
  enum Kind { Readonly, Encap, EncapPlus, Hidden, ClaimedBy };
  Kind kind = Readonly;
  Ident owner;  ///< of `ClaimedBy`
};

// Statements

struct Assert {
  AnnotForm form;
  Hints from;
};
struct NoteThat {
  AnnotForm form;
  Hints from;
  Idents for_such;
};
struct Assume {
  AnnotForm form;
};
struct PickAny {
  TypedIdents vars;
  std::optional<AnnotForm> such_that;
};
struct PickWitness {
  TypedIdents vars;
  std::optional<AnnotForm> such_that;
};
struct Cases {
  Forms cases;
  AnnotForm form;
  Hints from;
};
struct ShowedCase {
  std::int64_t number = 0;
  AnnotForm form;
  Hints from;
};
struct Induct {
  AnnotForm form;
  TypedIdent var;
};
struct Witness {
  Forms terms;
  AnnotForm form;
  Hints from;
};
/// `bycontradiction`
struct Contradict {
  AnnotForm form;
};
/// `contradiction`
struct FalseIntro {
  AnnotForm form;
};
struct Instantiate {
  AnnotForm form;
  Forms terms;
};
struct Mp {
  AnnotForm form;
};
struct Assuming {
  AnnotForm form;
};
struct Split {
  AnnotForm form;
};
struct Havoc {
  Forms regions;
  std::optional<AnnotForm> such_that;
  bool ephemeral = false;  ///< never set in a comment
};
/// `lhs := rhs`
struct Aassign {
  Form lhs;
  Written rhs;
};
/// `name(args)`
struct Aoperation {
  Ident name;
  Forms args;
};
/// `proof` or `localize`
struct Proof {};

using Spec = std::variant<Lemma, Invariant, Contract, AbstVarDecl, Constdefs, Vardefs, Modifier,
                          Assert, NoteThat, Assume, PickAny, PickWitness, Cases, ShowedCase, Induct,
                          Witness, Contradict, FalseIntro, Instantiate, Mp, Assuming, Split, Havoc,
                          Aassign, Aoperation, Proof>;

// The items that need checking when they are built; the others are plain aggregates.

/// Fails for `encap+`.
Invariant mk_invariant(Visibility visibility, Encap encap, bool ensured, std::string name,
                       Written formula);
/// Splits `name == formula`, keeping its place; fails for any other shape.
Definition mk_def(Written equation);
/// Fails unless `var` is an integer.
Induct mk_induct(AnnotForm form, TypedIdent var);

/// The declaration of a variable that a proof statement introduces: a private static ghost.
AbstVarDecl avd_of_tv(TypedIdent var);

/// The invariant's formula, labelled with its name, or with "prefix: name".
Form good_looking_inv(const Invariant& invariant, std::string_view prefix = {});
/// The invariant with its formula labelled by its name.
Invariant add_comment(Invariant invariant);

}  // namespace vanto::Specs
