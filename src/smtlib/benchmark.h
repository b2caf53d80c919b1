// Prints a translated sequent as an SMT-LIB 1.2 benchmark. The printer does no logical work: what
// lies outside the translation's fragment is a `Failure`, or a symbol that is never declared.
#pragma once

#include <string>
#include <string_view>

#include "form/sequent.h"
#include "smtlib/translate.h"

namespace vanto::SmtPrint {

/// `source` is the sequent before its translation, and appears only as a comment.
std::string convert_to_smt_string(const Sequent& source, std::string_view name,
                                  const SmtTranslate::Problem& problem);

/// The usual spelling of a name: `Node.next` gives `nodeNext`. In a benchmark, a name whose usual
/// spelling is taken or reserved gets another.
std::string smt_ident(std::string_view name);

/// `text` indented, and with its braces escaped.
std::string format_source(std::string_view text);

}  // namespace vanto::SmtPrint
