// The names that a procedure's formulas may use.
#pragma once

#include "ast/ast.h"
#include "form/substitution.h"

namespace vanto::FenwaInterface {

/// The procedure to analyse, and the contract that it is to meet.
struct Subject {
  const Ast::Program& program;
  const Ast::ImplModule& module;
  const Ast::ProcDef& proc;
  const Ast::ProcHeader& header;
  /// The abstraction function of the refinement mapping.
  const Ast::Definitions& mapping_defs;
};

/// Inside the analysis no formula mentions a defined variable, so nothing changes unless it is
/// assigned or havocked, and the weakest precondition of an assignment is a substitution. The
/// pre-state copy of a defined variable is a constant like any other.
struct Vocabulary {
  explicit Vocabulary(const Subject& subject);

  /// `f` without defined variables, and fully typed. Variables that `env` lacks are added to it.
  Form translate(Form f);

  bool is_defined(Ident x) const { return FormUtil::lookup_binding(definitions, x).has_value(); }

  TypeEnv env;
  /// As they are written, the one that counts first.
  SubstMap definitions;
  /// The same, in terms of undefined variables.
  SubstMap vardefs;

 private:
  /// A name that is declared only by a proof statement may have another type in the next.
  TypeEnv declared_;
};

/// Substitutes each definition in all the others.
SubstMap expand_vardefs(SubstMap definitions);

}  // namespace vanto::FenwaInterface
