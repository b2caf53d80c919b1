// What the lookups of a whole program would otherwise find by walking all of its modules for every
// class, procedure and obligation: made once for the program, so that its cost grows with the
// program and not with its square. Modules are found by name through the program's own lists.
#pragma once

#include <unordered_map>

#include "ast/ast.h"

namespace vanto::Ast {

struct ProgramTables {
  /// A public module that declares variables or constants, and the class that claims it, if any.
  struct Declaring {
    const SpecModule* module;
    std::optional<Ident> claimant;
  };

  /// Of the lists that the tables were made from, to tell when they have changed.
  std::size_t specs = 0, impls = 0, mappings = 0;
  /// In program order, each of the following.
  std::vector<Declaring> declaring;
  /// Where in `declaring` each name is declared as a variable or a constant.
  std::unordered_map<Ident, std::vector<std::size_t>> declared_in;
  /// The public modules with definitions.
  std::vector<const SpecModule*> defining;
  /// The lists of definitions, of every module and mapping, in which each name is defined.
  std::unordered_map<Ident, std::vector<const Definitions*>> defined_in;
  /// The public modules with invariants, free or not.
  std::vector<const SpecModule*> with_invariants;
  /// The mappings of the modules that a class claims, or that declare a variable with an owner.
  std::vector<const Mapping*> claiming;
  /// The modules that each class claims, in reverse program order.
  std::unordered_map<Ident, std::vector<const ImplModule*>> claimed_by;
  /// The mappings of each implementation module.
  std::unordered_map<const ImplModule*, std::vector<const Mapping*>> mappings_of;
};

}  // namespace vanto::Ast

namespace vanto::AstUtil {

/// The tables of `program`, made on the first lookup and made again where its lists of modules have
/// grown since. They hold modules and the names that these declare, and a lookup reads the rest
/// from the module itself: after the translation a module gains no variable, definition or
/// invariant, it only loses some, and a module or a name that has lost them gives a lookup nothing.
const Ast::ProgramTables& tables(const Ast::Program& program);

/// The mappings whose implementation module is `module`, in program order.
const std::vector<const Ast::Mapping*>& mappings_of(const Ast::Program& program,
                                                    const Ast::ImplModule& module);

}  // namespace vanto::AstUtil
