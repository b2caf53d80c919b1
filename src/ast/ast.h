// The intermediate program: for each class an implementation module (the private view, with the
// procedure bodies), a specification module (the public view) and the mapping between the two.
// Class members have qualified names, `C.f`; formals, locals and procedures have plain ones.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "ast/command.h"
#include "ast/named_list.h"
#include "form/form.h"
#include "specs/specs.h"
#include "util/place.h"

namespace vanto::Ast {

inline constexpr char this_name[] = "this";
inline constexpr char result_name[] = "result";
inline constexpr char root_class_name[] = "Object";
inline constexpr char alloc_field_name[] = "alloc";
/// The set of allocated objects.
inline constexpr char alloc_set_name[] = "Object.alloc";
inline constexpr char owner_field_name[] = "Object.owner";
/// Each class has a set of this name, which holds the objects that it hides from its clients.
inline constexpr char hidden_name[] = "hidden";
/// The qualifier of class tokens, the values of the owner field.
inline constexpr char token_name[] = "token";
/// The pseudo-class that owns the objects without an owner.
inline constexpr char no_owner_name[] = "NoOwner";

Form this_var();
Form result_var();
Form alloc_set_var();
Form owner_var();
Form old_owner_var();

/// The element type of an array type: `base` inside `nesting` further arrays. That of `Node[][]` is
/// `{"Node", 1}`.
struct ArrayType {
  Ident base;
  int nesting = 0;
};

/// A field, static variable, specification variable, formal or local.
struct VarDecl {
  Ident name;
  /// For a field, the map from objects to its values.
  Type type;
  /// The class of the declared Java type; `Array` for arrays.
  std::optional<Ident> java_type;
  std::optional<ArrayType> array_base;
  /// Placed where the user wrote it; not the value of a Java field nor one made here.
  std::optional<Specs::Written> init;
  /// Where it was declared, for the messages about it; empty for one made here.
  Util::Place place;
  /// A specification variable.
  bool abstract = false;
  bool ghost = false;
  std::optional<Form> definition;
  /// A function of the object: an instance field or an instance specification variable.
  bool field = false;
  /// For a local, the same as `java_type`.
  std::optional<Ident> class_name;
  /// The class that claims the variable.
  std::optional<Ident> owner;
  Specs::Encap encap = Specs::Encap::None;
};

using VarDecls = std::vector<VarDecl>;
using Specs::Definition;
using Specs::Definitions;
using Specs::Invariant;
using Invariants = std::vector<Invariant>;

/// Each formula has the place where the user wrote it; a missing clause is true, without a place.
struct Contract {
  Specs::Written precondition;
  /// Absent when the method has no modifies clause.
  std::optional<std::vector<Specs::Written>> modifies;
  Specs::Written postcondition;
  bool resolved = false;
};

/// The formulas of the modifies clause; none where it is absent.
inline Forms modified_items(const Contract& contract) {
  return contract.modifies ? Specs::formulas(*contract.modifies) : Forms{};
}

struct ProcHeader {
  Ident name;
  /// Where it was declared, for the messages about it; empty if unknown.
  Util::Place place;
  /// For an instance method or a constructor, `this` comes first.
  VarDecls formals;
  /// Unit for void methods and constructors.
  Type result_type;
  std::optional<ArrayType> result_array_base;
  std::optional<Ident> result_class;
  Contract contract;
  bool is_public = false;
  bool encap = false;
  bool is_constructor = false;
};

struct ProcDef {
  ProcHeader header;
  VarDecls locals;
  Definitions vardefs;
  Command body;
  /// Set once desugaring has replaced `body` by its simple form.
  bool simplified = false;
};

inline Ident name_of(const ProcHeader& header) { return header.name; }
inline Ident name_of(const ProcDef& proc) { return proc.header.name; }

struct ImplModule {
  Ident name;
  /// The class that claims this whole module.
  std::optional<Ident> owner;
  VarDecls vars;
  /// Those that define public specification variables are in the mapping instead.
  Definitions vardefs;
  Definitions constdefs;
  /// All of the class's invariants, the public ones too.
  Invariants invariants;
  NamedList<ProcDef> procs;
  std::vector<Specs::Lemma> lemmas;
  /// Where the class was declared, for the messages about it; empty if unknown.
  Util::Place place;
};

/// The public view of a class or an interface.
struct SpecModule {
  Ident name;
  /// The public fields, static variables and specification variables.
  VarDecls vars;
  Definitions constdefs;
  Definitions vardefs;
  /// The ensured invariants, which other modules assume without ever proving them.
  Invariants free_invariants;
  Invariants invariants;
  NamedList<ProcHeader> procs;
  bool is_interface = false;
  std::optional<Ident> superclass;
  /// Where it was declared, for the messages about it; empty if unknown.
  Util::Place place;
};

inline Ident name_of(const ImplModule& module) { return module.name; }
inline Ident name_of(const SpecModule& module) { return module.name; }

/// A refinement condition between two modules of the program, which are compared by address.
struct Mapping {
  const ImplModule* impl = nullptr;
  const SpecModule* spec = nullptr;
  /// Define the public specification variables in terms of the implementation.
  Definitions vardefs;
};

/// A static variable of a class or array type.
struct StaticVarRecord {
  Ident name;
  Ident type;
  std::optional<ArrayType> array_base;
};

/// An instance field. `type` is a class, `Array`, `int` or `boolean`.
struct FieldRecord {
  Ident name;
  Ident declaring_class;
  Ident type;
  std::optional<ArrayType> array_base;
};

/// What the lookups of `AstUtil` find once for a whole program (ast/program_tables.h).
struct ProgramTables;

/// Mappings and calls point into the program, so it can be moved but not copied.
struct Program {
  std::vector<TypeDef> type_defs;
  NamedList<ImplModule> impls;
  /// The interfaces, then the classes.
  NamedList<SpecModule> specs;
  std::vector<Mapping> mappings;
  std::vector<StaticVarRecord> static_vars;
  std::vector<FieldRecord> ref_fields;
  std::vector<FieldRecord> prim_fields;
  /// Made on the first lookup, and made again where the lists of modules have grown since.
  mutable std::shared_ptr<const ProgramTables> tables = {};

  Program() = default;
  Program(Program&&) = default;
  Program& operator=(Program&&) = default;
};

}  // namespace vanto::Ast
