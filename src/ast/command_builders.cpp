/*
 * Wraps basic commands in cells with program points, joins commands into flat sequences, and
 * instantiates universal facts. The basic builders go through `mkbasic`, which draws on the one
 * counter of this file, so numbers follow the order of the calls; `assume_false_cmd` bypasses it
 * with a fixed point. Claims made from specifications pass through `patch_hints` before they
 * become commands. Sequences are spliced first and cut off at a dead end only afterwards.
 */
#include "ast/command_builders.h"

#include <algorithm>
#include <span>

#include "ast/command_walk.h"
#include "form/builders.h"
#include "form/match.h"
#include "form/simplifying_builders.h"
#include "form/substitution.h"
#include "util/fresh_names.h"
#include "util/lists.h"
#include "util/settings.h"
#include "util/strings.h"

namespace vanto::AstUtil {

using namespace Ast;

namespace {

// Point 1 is reserved for `assume False`. The counter starts there and is incremented before use,
// so the first fresh point is 2 and 0 stays free for "no point".
constexpr ProgramPoint assume_false_point{1};
int pp_counter = assume_false_point.number;

// Peels labels and types off the fact, instantiates what is inside, and puts them back around the
// result. Each further call uses up one term and one variable: `ALL x y. P` with the term `a`
// becomes `ALL y. P` with `a` for `x`. With three terms, and no further quantifier in `P`, one
// term is left over when the variables run out, and the result is nothing.
std::optional<Form> instance_of(Form f, std::span<const Form> terms) {
  if (is_labelled(f)) {
    const std::optional<Form> body = instance_of(f.args()[1], terms);
    if (!body) return std::nullopt;
    return Form::app(Comment, {f.args()[0], *body});
  }
  if (f.is_typed()) {
    const std::optional<Form> inner = instance_of(f.inner(), terms);
    if (!inner) return std::nullopt;
    return Form::typed(*inner, f.type());
  }
  if (terms.empty()) return f;
  if (!f.is_binder(Forall) || f.vars().empty()) return std::nullopt;
  // The fact has been proved for the variable's type only, and the term must be of that.
  const auto& [x, type] = f.vars().front();
  // A type that still contains the universe type or type variables says too little to annotate the
  // term with, so the term then goes in as it is.
  const bool is_known = !type.has_universe() && !type.has_vars();
  const Form term = is_known ? Form::typed(terms.front(), type) : terms.front();
  const Form rest =
      FormUtil::smk_foralls(TypedIdents(f.vars().begin() + 1, f.vars().end()), f.body());
  return instance_of(FormUtil::subst({{x, term}}, rest), terms.subspan(1));
}

// Dissolves directly nested sequences at any depth, and an empty one vanishes. Sequences inside a
// choice, a branch or a loop stay as they are.
void splice(Commands&& commands, Commands& flat) {
  for (Command& c : commands) {
    if (Seq* seq = c.as<Seq>()) {
      splice(std::move(seq->commands), flat);
    } else {
      flat.push_back(std::move(c));
    }
  }
}

Commands flattened(Commands commands) {
  Commands flat;
  flat.reserve(commands.size());
  splice(std::move(commands), flat);
  return flat;
}

bool assumes_false(const Command& c) {
  const Assume* assume = c.as<Assume>();
  return assume && assume->formula == FormUtil::mk_false();
}

// The ignore list wins: an assertion that matches both lists is left out. An empty
// `prove_only_asserts` restricts nothing.
bool is_ignored(const Assert& assertion) {
  const auto label_has_one_of = [&](const std::vector<std::string>& texts) {
    return std::ranges::any_of(
        texts, [&](const std::string& text) { return Util::substring(text, assertion.label); });
  };
  return label_has_one_of(CmdLine::ignore_asserts) ||
         (!CmdLine::prove_only_asserts.empty() && !label_has_one_of(CmdLine::prove_only_asserts));
}

}  // namespace

ProgramPoint fresh_program_point() { return {++pp_counter}; }

Command mkbasic_pp(ProgramPoint point, BasicCommand command) {
  return Basic{.command = std::move(command), .point = point};
}

Command mkbasic(BasicCommand command) {
  return mkbasic_pp(fresh_program_point(), std::move(command));
}

Command mk_skip() { return mkbasic(Skip{}); }

Command mk_assign(Ident x, Form value) { return mkbasic(VarAssign{{x}, value}); }

Command mk_assert(Form f, std::string label) { return mkbasic(Assert{{{f}, std::move(label)}}); }

Command mk_assume(Form f, std::string label) { return mkbasic(Assume{{f}, std::move(label)}); }

Command mk_assume_about(Ident x, Form f, std::string label) {
  return mkbasic(Assume{{f}, std::move(label), x});
}

Command assume_false_cmd() { return mkbasic_pp(assume_false_point, Assume{FormUtil::mk_false()}); }

Command mk_havoc(Forms regions) { return mkbasic(Havoc{std::move(regions)}); }

Command mk_ephemeral_havoc(Forms regions, std::string label) {
  return mkbasic(
      Havoc{.regions = std::move(regions), .label = std::move(label), .ephemeral = true});
}

Command mk_instantiate(const Specs::AnnotForm& fact, Forms terms) {
  return mkbasic(Instantiate{{fact.formula, fact.place}, fact.label, std::move(terms)});
}

std::optional<Form> instance_of(const Instantiate& command) {
  return instance_of(command.formula, command.terms);
}

Command mk_mp(std::string label, Form implication) {
  return mkbasic(Mp{{implication}, std::move(label)});
}

BasicCommand mk_track_specvar(Ident specvar) { return Hint{specvar}; }

// A claim without hints must stay without them: no hints means all assumptions, and adding its own
// label would narrow the proof to that one. The label has to be settled before it is added to the
// hints.
Claim patch_hints(Claim claim) {
  if (claim.hints.empty()) return claim;
  if (claim.label.empty()) claim.label = Util::fresh_name("UnnamedLemma").str();
  claim.hints = Util::set_add(claim.label, std::move(claim.hints));
  return claim;
}

Claim mk_noted_form(const Specs::NoteThat& note) {
  return patch_hints(
      {{note.form.formula, note.form.place}, note.form.label, note.from, note.for_such});
}

Command mk_aassert(const Specs::Assert& assertion) {
  return mkbasic(Assert{patch_hints(
      {{assertion.form.formula, assertion.form.place}, assertion.form.label, assertion.from})});
}

Command mk_noteThat(const Specs::NoteThat& note) { return mkbasic(NoteThat{mk_noted_form(note)}); }

Command mk_flat_seq(Commands commands) { return Seq{flattened(std::move(commands))}; }

// Since the search runs on the flat list, an `assume False` in a nested sequence also cuts off
// what follows that sequence: `a; {assume False; b}; c` becomes `a; assume False`. The assumption
// itself is kept. One inside a choice or branch cuts off nothing here.
Command smk_cmd_seq(Commands commands) {
  Commands flat = flattened(std::move(commands));
  if (const auto dead_end = std::ranges::find_if(flat, assumes_false); dead_end != flat.end())
    flat.erase(dead_end + 1, flat.end());
  return Seq{std::move(flat)};
}

// Only the command in the cell is replaced, so its program point and the facts around it survive.
// `NoteThat` is a different kind and stays, whatever its label.
Command strip_ignored_asserts(Command c) {
  update_commands(c, [](Command& sub) {
    if (const Assert* assertion = sub.as<Assert>(); assertion && is_ignored(*assertion))
      sub.as<Basic>()->command = Skip{};
  });
  return c;
}

}  // namespace vanto::AstUtil
