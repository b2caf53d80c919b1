// Formulas and types as constructor terms that show the exact tree, for failure messages and debug
// output: `(App((Const Not),[(Var "p")]))`. Nothing reads this text back.
#pragma once

#include <string>

#include "form/sequent.h"

namespace vanto::MlPrintForm {

std::string wr_form(Form f);

std::string wr_type(Type t);

/// `(IntConst 1)` for a literal, `Eq` for an operator.
std::string string_of_const(Form constant);
std::string string_of_binder(BinderKind kind);
std::string string_of_sequent(const Sequent& sequent);

/// Write `Common::pad`, the term and a line break to standard output.
void print_form(Form f);
void print_type(Type t);

}  // namespace vanto::MlPrintForm
