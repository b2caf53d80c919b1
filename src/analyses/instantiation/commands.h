// One pass of the instantiation analysis over a method body. The order of the commands plays no
// part in what a type means: each variable has one type for the whole method.
#pragma once

#include "analyses/instantiation/maps.h"
#include "analyses/instantiation/summaries.h"

namespace vanto::Static {

class CommandAnalysis {
 public:
  /// `module` is the class under analysis, whichever class the commands belong to.
  CommandAnalysis(const Ast::Program& program, Ident module, const SummaryTable& summaries,
                  Maps& maps)
      : program_(program), module_(module), summaries_(summaries), maps_(maps) {}

  /// Lowers the maps by what `c` does. False, and stops, at the first write to state that instances
  /// of the class would share, and at the first call of a method that has failed.
  bool analyze_command(const Ast::Command& c);

  /// The calls met so far that have no summary yet, the last first. They were taken to succeed.
  const WorkList& dependencies() const { return dependencies_; }

 private:
  bool analyze_basic(const Ast::Command& c);
  bool analyze_assign(const Ast::VarAssign& assign);
  bool analyze_proc_call(const Ast::ProcCall& call);
  void analyze_return(const Ast::Return& ret);
  void handle_hidden_update(const Ast::VarAssign& assign);
  EscType argument_type(Form arg, const Ast::VarDecl& formal);
  void apply_summary(const Ast::ProcCall& call, const Context& summary);
  bool ok_to_write(Ident x) const;

  const Ast::Program& program_;
  Ident module_;
  const SummaryTable& summaries_;
  Maps& maps_;
  WorkList dependencies_;
};

}  // namespace vanto::Static
