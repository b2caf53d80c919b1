// How assignments and argument passing shrink the set of variables believed to be encapsulated.
#pragma once

#include "ast/encapsulation/levels.h"

namespace vanto::Encapsulation {

/// The state of the analysis of one method. Where an encapsulated value would escape, its
/// operations throw a `Failure` that they have not printed.
class Transfer {
 public:
  /// `declared` holds the formals that are declared encapsulated, and so may not lose their level.
  Transfer(const Ast::Program& program, AnalysisResult declared, AnalysisResult start)
      : program_(program), declared_(std::move(declared)), result_(std::move(start)) {}

  const AnalysisResult& result() const { return result_; }

  void set_unencap(Ident x);
  void set_uneplus(Ident x);

  void analyze_assign(Ident x, Form e);
  void analyze_arg(const Ast::VarDecl& formal, Form arg);

 private:
  Level effective_level(Ident x) const { return is_encap_or_pglobal(program_, result_, x); }

  // Those that return a truth value answer false for a formula of a shape that they do not know.
  bool assign(Ident x, Form e);
  bool assign_heap_access(Ident x, Form e);
  bool set_uneplus_of_form(Form e);
  bool set_unencap_of_form(Form e);

  void copy_transfer_function(Ident x, Ident y);
  /// `object..field` flows into or out of `v`.
  void field_transfer_function(Ident object, Ident field, Ident v);
  /// An element of `array` flows into or out of `v`.
  void array_transfer_function(Ident array, Ident v);
  void check_encap_field_obj(Ident object, Ident field) const;
  /// `v` flows to or from a place that is declared with `level`. The names are for the message.
  void require(Level level, Ident v, Level actual, LazyText place, std::string_view role);

  const Ast::Program& program_;
  const AnalysisResult declared_;
  AnalysisResult result_;
};

/// Prints a note unless `e` is a variable or a simple constant.
void check_operand(Form e);

}  // namespace vanto::Encapsulation
