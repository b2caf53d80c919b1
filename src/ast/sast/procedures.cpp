/*
 * Rewrites procedure bodies into the simple form. A BodyDesugarer walks the body, which ends up
 * between the assumed precondition and a closing assertion, and gathers the variables that it
 * introduces on the way. The postcondition can be computed only from the finished body, so the
 * exits first get placeholder assertions, which patch_asserts fills in afterwards. ast2sast then
 * searches the results for commands that do not belong in the simple form, and fails if there were
 * warnings.
 */
#include "ast/command_builders.h"
#include "ast/command_walk.h"
#include "ast/debug_lines.h"
#include "ast/lookup.h"
#include "ast/sast/contracts.h"
#include "ast/sast/desugarer.h"
#include "ast/sast/proof_statements.h"
#include "ast/sast/sast.h"
#include "form/builders.h"
#include "form/print_form.h"
#include "form/simplifying_builders.h"
#include "form/type_builders.h"
#include "util/format.h"
#include "util/fresh_names.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/settings.h"

namespace vanto::Sast {

using namespace Ast;
using namespace AstUtil;
using namespace FormUtil;

namespace {

VarDecl declaration(Ident name, Type type) {
  VarDecl decl{};
  decl.name = name;
  decl.type = type;
  return decl;
}

/// Holds the place of the postcondition, which depends on what the desugared body modifies.
Command trivial_post_assert() {
  // patch_asserts goes by the flag, not by the formula or the label. An assertion left unpatched
  // would demand a proof of the free variable `toBePatched`.
  return mkbasic(Assert{{mk_var("toBePatched"), "TOPATCH", {}, {}}, /*placeholder=*/true});
}

// All exits share one formula: each return has left a placeholder, and so has the normal end of
// the body. Assertions without the flag are the program's own and stay as they are.
void patch_asserts(Form postcondition, Command& body) {
  Util::Voice& voice = Util::voice();
  int patched = 0;
  for (Assert* assertion : find_all<Assert>(body)) {
    if (assertion->placeholder) {
      *assertion = Assert{{postcondition, "ProcedureEndPostcondition", {}, {}}};
      ++patched;
    } else {
      voice.msg([&] { return "Did not patch assert called " + assertion->label + "\n"; });
    }
  }
  voice.msg([&] {
    return fmt::format("Patched {} asserts with formula\n {} \n", patched,
                       PrintForm::wr_form(postcondition));
  });
}

class BodyDesugarer final : public Desugarer {
 public:
  BodyDesugarer(const Program& program, const ImplModule& module, const ProcDef& proc)
      : Desugarer({program, module, &proc}) {}

  /// The procedure's locals, with those that desugaring has introduced.
  VarDecls locals() const {
    // Call this after the walk, when both lists are complete, and before `proc.locals` is
    // overwritten: it reads the original locals through `site_`, so a second call after that would
    // list the new variables twice.
    return Util::concat(Util::reversed(snapshots_), site_.proc->locals, Util::reversed(copies_));
  }

 private:
  // The value is assigned before the postcondition is asserted, because that may speak of the
  // result. Assuming False then closes the path, so whatever follows the return holds trivially.
  // `return 5` becomes: assign 5 to the result, assert the postcondition, assume False.
  Command desugar_return(const Return& c) override {
    Commands commands;
    if (c.value) commands.push_back(mk_assign(result_name, *c.value));
    commands.push_back(trivial_post_assert());
    commands.push_back(mk_assume(mk_false(), "ProcedureReturn"));
    return smk_cmd_seq(std::move(commands));
  }

  // With the setting off, the statement's conclusions vanish along with its proof, so later
  // assertions cannot build on them. With it on, the inner steps come back through this class,
  // which therefore handles nested proof statements as well.
  Command desugar_proof(const Command& c) override {
    if (!CmdLine::proof_statements) return mk_skip();
    return desugar_proof_statement(c, site_.proc->header.place,
                                   [&](const Command& step) { return desugar(step); });
  }

  // The copy takes over the whole declaration of its original, except for the name. Fields are
  // tried first, then the names in scope. `this` needs no declaration of its own, as an
  // object-typed one is made up here.
  void declare(const SavedCopy& saved) override {
    const VarDecl receiver = declaration(this_name, mk_object_type());
    const VarDecl* decl = vd_of_field(site_.program, saved.variable);
    if (!decl) decl = find_in_scope(saved.variable);
    if (!decl && saved.variable == this_name) decl = &receiver;
    if (!decl)
      throw Failure(fmt::format("desugar_proc_def: cannot find local {}\n", saved.variable));
    copies_.emplace_back(*decl).name = saved.copy;
  }

  /// Whatever the iterations did, objects stay allocated and Java variables keep their types.
  Commands fast_forward(const Idents& modified) override {
    // The fresh name keeps the snapshots of several loops in one procedure apart.
    const Ident snapshot = Util::fresh_name(alloc_set_name);
    snapshots_.push_back(declaration(snapshot, mk_objset_type()));
    // The order matters. The snapshot has to come before the havoc, which may hit the set of
    // allocated objects itself, and the assumptions have to come after it, since they restrict the
    // new values.
    Commands commands = {
        mk_assign(snapshot, alloc_set_var()), mk_havoc(mk_vars(modified)),
        mk_assume(mk_subseteq(mk_var(snapshot), alloc_set_var()), "alloc_loop_monotone")};
    for (Ident x : modified) Util::append(commands, mk_havoc_alloced(x));
    return commands;
  }

  /// Says nothing of a specification variable, which may well hold an unallocated object.
  Commands mk_havoc_alloced(Ident x) const {
    // Only a known program variable of object type gets a fact: that its value is allocated and,
    // if a Java type is recorded, that it belongs to that type.
    const VarDecl* decl = find_in_scope(x);
    if (!decl || decl->abstract || decl->type != mk_object_type()) return {};
    Forms facts = {mk_elem(mk_var(x), alloc_set_var())};
    if (decl->java_type) facts.push_back(mk_elem(mk_var(x), mk_var(*decl->java_type)));
    return {mk_assume(smk_and(facts), x.str() + "_alloced_loop")};
  }

  // The first match wins, so a local hides a formal, and a formal a module variable, of the same
  // name.
  const VarDecl* find_in_scope(Ident x) const {
    for (const VarDecls* decls :
         {&site_.proc->locals, &site_.proc->header.formals, &site_.module.vars})
      if (const VarDecl* decl = find_var(x, *decls)) return decl;
    return nullptr;
  }

  VarDecls snapshots_;
  VarDecls copies_;
};

/// The warning for a command that has no place in the simple form, or nothing.
std::optional<Util::Words> leftover_warning(const Command& c) {
  // A kind that is not listed here counts as simple, so a new kind of command that must be
  // desugared away needs a line of its own.
  if (c.is<Alloc>()) return Util::Words("Alloc not desugared.");
  if (c.is<ArrayAlloc>()) return Util::Words("Array alloc not desugared.");
  if (c.is<NoteThat>()) return Util::Words("noteThat not desugared.");
  if (c.is<ProcCall>()) return Util::Words("Procedure call not desugared.");
  if (c.is<Instantiate>()) return Util::Words("instantiate command not desugared.");
  if (c.is<Mp>()) return Util::Words("mp command not desugared.");
  if (c.is<If>()) return Util::Words("If command not desugared");
  if (c.is<Return>()) return Util::Words("Return command not desugared");
  if (c.is<PickAny>()) return Util::Words("pickAny command not desugared");
  if (c.is<PickWitness>()) return Util::Words("pickWitness command not desugared");
  if (c.is<Assuming>()) return Util::Words("'assuming' command not desugared");
  if (c.is<Induct>()) return Util::Words("'induct' command not desugared");
  if (c.is<Contradict>()) return Util::Words("'contradict' command not desugared");
  if (c.is<Proof>()) return Util::Words("'proof' command not desugared");
  return std::nullopt;
}

}  // namespace

void ast2sast(Program& program) {
  // Nothing stops at the first warning, so one run reports on all procedures before it fails.
  desugar_program(program);
  check_desugared_program(program);
  Util::voice().fail_if_warned("Desugaring of ast failed.");
}

void desugar_program(Program& program) {
  for (ImplModule& module : program.impls)
    for (ProcDef& proc : module.procs) desugar_proc_def(program, module, proc);
}

void desugar_proc_def(const Program& program, const ImplModule& module, ProcDef& proc) {
  Commands parts = {
      mk_assume(concretized_pre(program, module, proc.header), "ProcedurePrecondition")};
  BodyDesugarer desugarer(program, module, proc);
  parts.push_back(desugarer.desugar(proc.body));
  parts.push_back(trivial_post_assert());
  Command body = smk_cmd_seq(std::move(parts));
  // Taken after the walk, because the desugarer fills its lists of new variables only as it meets
  // the commands that need them.
  proc.locals = desugarer.locals();

  const Form postcondition = concretized_post(program, module, proc, proc.header, body);
  Util::voice().msg([&] {
    return fmt::format("Post assert for {} is:\n{}\n", proc.header.name,
                       PrintForm::wr_form(postcondition));
  });
  // Patching precedes the stripping, which thus sees the final label and formula instead of the
  // placeholder's.
  patch_asserts(postcondition, body);
  proc.body = strip_ignored_asserts(std::move(body));
  // check_desugared_program takes a procedure without this mark for one that has no body.
  proc.simplified = true;
}

void check_desugared_program(const Program& program) {
  for (const ImplModule& module : program.impls) {
    for (const ProcDef& proc : module.procs) {
      if (proc.simplified)
        check_desugared(proc.body);
      else
        Util::voice().warn(proc.header.place, "There is no body of method {}\n", proc.header.name);
    }
  }
}

// Reports the outermost leftover only, and visits neither its children nor the inside of a loop. A
// loop gets a debug note instead of a warning, so it does not make ast2sast fail.
void check_desugared(const Command& c) {
  if (const std::optional<Util::Words> warning = leftover_warning(c))
    Util::voice().warn_unplaced(*warning);
  else if (c.is<Loop>())
    Debug::msg("Note: loop was not desugared.\n");
  else
    for (const Command* child : children(c)) check_desugared(*child);
}

}  // namespace vanto::Sast
