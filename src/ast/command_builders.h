// Building commands. Each builder of a basic command puts it at a fresh program point, so two calls
// belong in separate statements or in a braced list.
#pragma once

#include "ast/command.h"
#include "specs/specs.h"

namespace vanto::AstUtil {

/// A point whose number is unique in this run.
Ast::ProgramPoint fresh_program_point();

Ast::Command mkbasic_pp(Ast::ProgramPoint point, Ast::BasicCommand command);
Ast::Command mkbasic(Ast::BasicCommand command);

Ast::Command mk_skip();
Ast::Command mk_assign(Ident x, Form value);
Ast::Command mk_assert(Form f, std::string label);
Ast::Command mk_assume(Form f, std::string label);
/// An assumption that matters only where `x` occurs.
Ast::Command mk_assume_about(Ident x, Form f, std::string label);
/// `assume False`, without a label. Every copy is at program point 1.
Ast::Command assume_false_cmd();
Ast::Command mk_havoc(Forms regions);
Ast::Command mk_ephemeral_havoc(Forms regions, std::string label);
Ast::Command mk_instantiate(const Specs::AnnotForm& fact, Forms terms);
/// The fact of `command` with its terms put for its leading universal variables, each term of its
/// variable's type where the fact gives one; nothing if the fact has fewer of them than terms.
std::optional<Form> instance_of(const Ast::Instantiate& command);
Ast::Command mk_mp(std::string label, Form implication);
Ast::BasicCommand mk_track_specvar(Ident specvar);

/// A claim with hints gets a label if it has none, and its own label becomes one of its hints.
Ast::Claim patch_hints(Ast::Claim claim);
Ast::Claim mk_noted_form(const Specs::NoteThat& note);
Ast::Command mk_aassert(const Specs::Assert& assertion);
Ast::Command mk_noteThat(const Specs::NoteThat& note);

/// One sequence of the commands, with nested sequences spliced in.
Ast::Command mk_flat_seq(Ast::Commands commands);
/// The same without what follows an assumption of the constant `False`, which cannot run.
Ast::Command smk_cmd_seq(Ast::Commands commands);

/// `c` with a `Skip` for each assertion that `-ignoreassert` or `-assert` leaves out.
Ast::Command strip_ignored_asserts(Ast::Command c);

}  // namespace vanto::AstUtil
