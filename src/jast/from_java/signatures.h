// The records of classes and interfaces without method bodies: fields, method headers with their
// contracts, and the specification items that stand among the members.
#pragma once

#include <string>

#include "jast/from_java/counts.h"
#include "jast/jast.h"
#include "java/syntax.h"

namespace vanto::Javajast {

/// `lines` are those of the class's file, for the messages that name a place in it.
Jast::ClassDecl translate_class_sigs(const Syntax::ClassDecl& decl, const Source::Lines& lines,
                                     Counts& counts);
Jast::InterfaceDecl translate_interface_sigs(const Syntax::InterfaceDecl& decl,
                                             const Source::Lines& lines, Counts& counts);

/// The declaration of a formal parameter or a local variable, whose modifiers are told of at
/// `place`.
Jast::VarDecl c_formal(const Syntax::Var& var, const Util::Place& place);

/// From the literal's source text.
Jast::Literal parse_literal(const std::string& text);

}  // namespace vanto::Javajast
