/*
 * Prepares one procedure for the search and then runs the search once for each of its loops. The
 * conjuncts of the contract and the templates from the code are the starting candidates, and the
 * equivalence classes say which expressions may be exchanged in them. Both are computed once, like
 * the `InferenceEnv`, and are handed to each loop unchanged, whereas a `LoopState` is made anew
 * for each. The outcome is written into the loop inside `proc`, in place of any invariant it had.
 */
#include "analyses/inference/inference.h"

#include "analyses/inference/candidates.h"
#include "analyses/inference/canonical_form.h"
#include "analyses/inference/checks.h"
#include "analyses/inference/contexts.h"
#include "analyses/inference/loop_analysis.h"
#include "analyses/inference/search.h"
#include "ast/background.h"
#include "ast/command_variables.h"
#include "ast/command_walk.h"
#include "ast/definitions.h"
#include "ast/lookup.h"
#include "ast/print_ast.h"
#include "ast/sast/contracts.h"
#include "ast/variables.h"
#include "form/builders.h"
#include "form/connectives.h"
#include "form/old_state.h"
#include "form/simplifying_builders.h"
#include "form/type_reconstruct.h"
#include "form/walk.h"
#include "util/lists.h"
#include "util/settings.h"

namespace vanto::LoopInvariantInference {

using namespace Ast;
using namespace FormUtil;

namespace {

Forms formulas_of(const Invariants& invariants) {
  return Util::map(invariants, std::mem_fn(&Invariant::formula));
}

/// The definitions that the procedure sees, by where they are declared.
std::vector<Definitions> definition_groups(const Program& program, const ImplModule& module,
                                           const SpecModule& spec, const ProcDef& proc) {
  return {proc.vardefs, module.vardefs, module.constdefs,
          spec.vardefs, spec.constdefs, Vcgen::get_concretization(program, module)};
}

ContextMap contexts_in(const Forms& formulas) {
  ContextMap contexts;
  for (Form f : formulas) collect_contexts({}, contexts, f);
  return contexts;
}

void print_declarations(const Program& program, const ImplModule& module,
                        const std::vector<Definitions>& groups) {
  Util::Voice& voice = Util::voice();
  voice.amsg("ACCESSIBLE\n");
  for (const VarDecl& decl : AstUtil::accessible_specvars(program, module.name))
    voice.amsg(PrintAst::pr_var_decl(decl) + "\n");
  voice.amsg("VARDEFS\n");
  for (const Definitions& group : groups) voice.amsg(PrintAst::pr_vardefs(group) + "\n ***** ");
}

/// The types that the formulas and the facts about the heap give to their variables. Proof steps
/// may use one name at several types, of which the first counts.
TypeEnv types_in(const Program& program, const ImplModule& module, Forms formulas) {
  // `formulas` is a copy, so it can grow here. The background facts are built from the conjunction
  // of the original formulas and then join them, so that their variables get types as well.
  formulas.push_back(Background::add_background_form(program, module.name, mk_and(formulas)));
  // The names are those of the conjunction as it stands now; the equations appended meanwhile do
  // not prolong the walk. A free `old_x` brings in `x = old_x`, which makes both sides share one
  // type.
  for (Ident x : mk_and(formulas).free_names())
    if (is_oldname(x)) formulas.push_back(make_eq_to_old(unoldname(x)));
  TypeEnv types;
  // A formula that does not fit the types found so far is passed over whole. If an earlier one
  // made `x` an integer and a later one uses it as a set, `x` stays an integer and the later
  // formula contributes nothing.
  for (Form f : formulas)
    if (TypeReconstruct::is_typable(types, f))
      types = TypeReconstruct::reconstruct_types(types, f).env;
  return types;
}

void infer(const InferenceEnv& env, const Forms& templates, const EquivClasses& classes,
           Loop& loop) {
  Util::voice().amsg("\nINFERRING FOR:\n" + PrintAst::pr_command(loop) + "\n\n");
  LoopState state{loop};
  iterate_with_new_templates(env, state, map_forms(templates, clean_up), classes);
  // Without minimization the accepted formulas become the invariant as they are.
  const Forms conjuncts = CmdLine::infer_minimize ? minimize_invariant(env, state) : state.accepted;
  loop.invariant = smk_and(conjuncts);
  print_results("INFERRED LOOP INVARIANT", conjuncts);
}

}  // namespace

void infer_loop_invariants(const Program& program, const ImplModule& module, ProcDef& proc,
                           const ProcHeader& header, const Definitions& mapping_defs) {
  Debug::debug_msg(debug_id, [&] { return PrintAst::pr_command(proc.body) + "\n"; });
  // The clock starts before the preparation, and all loops share the one deadline: with a timeout
  // of 60, a first loop that takes 50 seconds leaves at most 10 to the rest. A loop whose turn
  // comes too late still gets the first stage of its search, because the deadline is looked at
  // only before a further one.
  const auto deadline = now() + std::chrono::seconds(CmdLine::infer_timeout);
  const SpecModule& spec = AstUtil::must_find_sm(module.name, program);
  const std::vector<Definitions> groups = definition_groups(program, module, spec, proc);
  Definitions definitions;
  for (const Definitions& group : groups) Util::append(definitions, group);

  const Form pre = Sast::concretized_pre(program, module, header);
  const Form post = Sast::concretized_post(program, module, proc, header, proc.body);
  const Forms contract = Util::union_of(get_conjuncts(pre), get_conjuncts(post));
  const Forms templates = Util::union_of(contract, get_templates(proc));
  // On entry each variable equals its pre-state copy. Adding `x = old_x` for the variables that
  // `get_variables_to_old` finds lets a candidate that mentions `old_x` be related to the
  // precondition.
  const Form pre_with_old =
      smk_and({pre, mk_and(Util::map(AstUtil::get_variables_to_old(proc.body), make_eq_to_old))});
  print_results("PRECOND CONJUNCTS", get_conjuncts(pre));
  print_results("POSTCOND CONJUNCTS", get_conjuncts(post));
  print_results("SPEC INVS", formulas_of(Util::concat(spec.free_invariants, spec.invariants)));
  print_results("IMPL INVS", formulas_of(module.invariants));
  print_results("TEMPLATES", templates);
  print_results("PRECOND WITH OLD", {pre_with_old});

  // These serve the contexts and the types below; they are not themselves candidates, unless they
  // are also among the templates.
  const Forms formulas =
      Util::concat(reduce_to_formulas(proc.body), contract, form_of_svs(definitions));
  EquivClasses classes = basic_equivalence(proc.body, contract, definitions);
  incorporate_context(classes, contexts_in(formulas));
  print_equiv_classes(classes);
  print_declarations(program, module, groups);

  // The names of the modules stand for the classes here, so that the filters can recognize a type
  // check such as a membership in one of them.
  const Vocabulary vocabulary{
      Util::map(program.impls, [](const ImplModule& each) { return each.name; }),
      compute_fvs(proc, definitions, pre, post)};
  const InferenceEnv env{.program = program,
                         .module = module,
                         .proc = proc,
                         .header = header,
                         .mapping_defs = mapping_defs,
                         .pre_with_old = pre_with_old,
                         .vocabulary = vocabulary,
                         .types = types_in(program, module, formulas),
                         .deadline = deadline};
  // The pointers lead into `proc.body` itself, which is how the caller gets to see the invariants.
  for (Loop* loop : AstUtil::find_all<Loop>(proc.body)) infer(env, templates, classes, *loop);
}

}  // namespace vanto::LoopInvariantInference
