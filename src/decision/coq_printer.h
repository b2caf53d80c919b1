// Formulas and types in the syntax of Coq, over the vocabulary of lib/Vanto.v.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "form/form.h"
#include "util/name_table.h"

namespace vanto::PrintFormCoq {

/// Prints the parts of one lemma, in which it gives every name a spelling of its own.
class Printer {
 public:
  Printer();

  /// Overloaded operators must have been told apart, for annotations are dropped. A constant that
  /// Coq has no word for becomes a text that does not compile. Throws `Failure` for a read with the
  /// wrong number of arguments, and for a cardinality constraint whose bound is not a literal.
  std::string wr_form(Form f);

  std::string wr_type(Type t);
  std::string coq_ident(Ident x);

  /// `(x:Z)`, or `x` if it has no type.
  std::string wr_binding(const TypedIdent& x);

  /// `type ('a)name = body`
  std::string string_of_typedef(const TypeDef& definition);

 private:
  std::string wr_operand(Form f);
  std::string wr_operator(Form f);
  std::string wr_finite_set(std::span<const Form> elements);
  std::string wr_cardinality(ConstValue relation, Form set, Form bound);
  std::string wr_binder(Form f);
  std::string wr_form_list(std::string_view separator, const Forms& fs);
  std::string wr_operand_list(std::string_view separator, const Forms& fs);
  std::string wr_type_p(Type t);

  NameTable names_;
};

}  // namespace vanto::PrintFormCoq
