// What the parts of the loop-invariant inference share: the procedure at hand, and the progress of
// the search for one of its loops.
#pragma once

#include <chrono>

#include "ast/ast.h"
#include "util/debug.h"
#include "util/errors.h"

namespace vanto::LoopInvariantInference {

inline constexpr auto debug_id = Debug::register_debug_module("LoopInvariantInference");

struct InferenceFailure : Error {
  explicit InferenceFailure(std::string message)
      : Error("LoopInvariantInference.InferenceFailure", std::move(message)) {}
};

/// The wall-clock time in whole seconds.
inline std::chrono::sys_seconds now() {
  return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

/// The names that a candidate may use.
struct Vocabulary {
  Idents class_names;
  /// The free variables of the body, the definitions and the contract.
  Idents free_variables;
};

struct InferenceEnv {
  const Ast::Program& program;
  const Ast::ImplModule& module;
  const Ast::ProcDef& proc;
  const Ast::ProcHeader& header;
  const Ast::Definitions& mapping_defs;
  /// The precondition, and that the variables which the body assigns have their old values.
  Form pre_with_old;
  Vocabulary vocabulary;
  /// The types that the procedure gives to its variables.
  TypeEnv types;
  /// No stage of a search but the first begins after this.
  std::chrono::sys_seconds deadline;
};

struct LoopState {
  /// In the body of the procedure. A check sets its invariant for as long as it runs.
  Ast::Loop& loop;
  /// The conjuncts of the invariant under construction.
  Forms accepted;
  Forms rejected;
};

}  // namespace vanto::LoopInvariantInference
