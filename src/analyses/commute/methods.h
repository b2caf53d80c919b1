// The methods of a program as the commutativity analysis sees them: which methods they call, and
// whether they only invoke others or only update the state.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ast/ast.h"

namespace vanto::Commute {

struct MethodInfo {
  const Ast::Program* program;
  const Ast::ImplModule* module;
  const Ast::ProcDef* proc;
  /// `Class.method`.
  Ident name;

  bool operator==(const MethodInfo&) const = default;
};
using Methods = std::vector<MethodInfo>;

/// Fail if there is no such method.
MethodInfo get_proc_info(const Ast::Program& program, Ident class_name, Ident method);
const Ast::ProcDef& get_proc_def(const Ast::Program& program, Ident class_name, Ident method);

/// The names, joined by blanks.
std::string method_names(const Methods& methods);
/// A debug line.
void print_extent(int level, const std::string& title, const Methods& methods);

/// Is the callee named with -inline?
bool is_inlined(const Ast::ProcCall& call);

// Kinds of methods.

/// A property of commands, made of one of basic commands and one of the formulas that conditionals,
/// loops and returns evaluate.
struct CommandTest {
  std::function<bool(const Ast::BasicCommand&)> basic;
  std::function<bool(Form)> formula = [](Form) { return true; };
  /// The answer for a proof statement, and for a return without a value.
  bool otherwise = true;

  /// Where given, these answer for one kind of command in place of the tests of its parts.
  template <class Kind>
  using Hook = std::function<bool(const CommandTest&, const Kind&)>;
  Hook<Ast::Seq> seq = {};
  Hook<Ast::Choice> choice = {};
  Hook<Ast::If> conditional = {};
  Hook<Ast::Loop> loop = {};
};

bool test_command(const CommandTest& test, const Ast::Command& c);

/// Is it an invocation method? Such a method computes with its own variables only and calls no
/// inlined method; it may write ghost variables, and fields of the objects in its variables.
bool imethod(const MethodInfo& method);
/// Is it an update method: one that calls only inlined methods, or is named with -notparallel?
bool umethod(const MethodInfo& method);
/// Fails if the method is neither.
void check_decomp(const MethodInfo& method);
bool no_calls_inline(const Ast::ProcDef& proc);

// Callees.

/// Prints and answers the methods that the body calls, each once, the last found first.
Methods get_callees(const MethodInfo& method);
/// The methods reached through one or more calls, not looking inside those named with -notparallel.
/// Prints the callees of each.
Methods compute_extent(const MethodInfo& method);
/// The calls of methods that are not inlined, the last first. A method that is itself inlined, or
/// named with -notparallel, has none.
std::vector<Ast::ProcCall> compute_callee_multiset(const MethodInfo& method);

}  // namespace vanto::Commute
