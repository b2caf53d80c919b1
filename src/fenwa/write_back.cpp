/*
 * Writes the facts found by the analysis into the procedure's body as assumptions, and the
 * candidates into the loop invariants. `annotate_proc` builds an `Annotator`, which prepares the
 * exit's assumptions once if the option asks for them, and then walks the body from back to front,
 * so that each command knows whether an exit follows. At a loop, the context and the regions of
 * its point become formulas, which are closed over the skolem constants before they are assumed.
 */
#include "fenwa/write_back.h"

#include "ast/command_builders.h"
#include "ast/command_walk.h"
#include "fenwa/abstraction/concretization.h"
#include "fenwa/formulas.h"
#include "fenwa/options.h"
#include "fenwa/refinement/discovery.h"
#include "fenwa/setup/conversion.h"
#include "form/builders.h"
#include "form/decorations.h"
#include "form/free_variables.h"
#include "form/print_form.h"
#include "form/simplifying_builders.h"
#include "util/debug.h"
#include "util/format.h"
#include "util/lists.h"

namespace vanto::FenwaInterface {

using namespace FormUtil;
using namespace FenwaAbstraction;
using namespace FenwaProgram;
using Ast::Command;
using Ast::Commands;

namespace {

void debug_invariant(ProgramPoint pp, LazyText text) {
  Debug::print_msg(1, [&] {
    return fmt::format("Annotating invariant for location {}:\n{}", pp.number, text.str());
  });
}

/// Is a place in the body directly in front of an exit?
enum class Place { BeforeExit, Elsewhere };

class Annotator {
 public:
  Annotator(const Program& program, const Fenwa::Result& result)
      : program_(program), result_(result) {
    if (FenwaOptions::abstract_final) final_assumptions = assumptions_at(program.final_pp);
  }

  /// Annotates `c`, which is followed by `after`, and tells the place in front of it.
  Place write_back(Command& c, Place after) const {
    // An assumption of false under `return_label` counts as an exit, so an assertion directly in
    // front of it receives the final facts.
    if (const auto* assume = c.as<Ast::Assume>())
      return assume->formula == mk_false() && assume->label == return_label ? Place::BeforeExit
                                                                            : Place::Elsewhere;
    // In `assert A; assert B; return` the facts go in front of the return and of B. B then reports
    // `Elsewhere`, so A is left as it is.
    if (c.is<Ast::Return>() || (c.is<Ast::Assert>() && after == Place::BeforeExit)) {
      const Place before = c.is<Ast::Return>() ? Place::BeforeExit : Place::Elsewhere;
      c = Ast::Seq{Util::concat(final_assumptions, Commands{c})};
      return before;
    }
    if (auto* loop = c.as<Ast::Loop>()) annotate_loop(*loop);
    if (c.is<Ast::Basic>() || c.is<Ast::Loop>()) return Place::Elsewhere;

    if (c.is<Ast::Choice>() || c.is<Ast::If>()) {
      // An `If` never counts as a place before an exit, even if both its branches do; a `Choice`
      // does if all its branches do.
      bool all_exit = c.is<Ast::Choice>();
      // `&=` does not short-circuit, so the remaining branches are still annotated after one has
      // answered `Elsewhere`.
      for (Command* branch : AstUtil::children(c))
        all_exit &= write_back(*branch, after) == Place::BeforeExit;
      return all_exit ? Place::BeforeExit : Place::Elsewhere;
    }
    // Backwards, because the answer for one step is the `after` of the step in front of it.
    for (Command* step : Util::reversed(AstUtil::children(c))) after = write_back(*step, after);
    return after;
  }

  // Stays empty without the option, and then the insertions in front of exits add nothing.
  Commands final_assumptions;

 private:
  void annotate_loop(Ast::Loop& loop) const {
    // The claims are put in front of `pre_body` only after both halves have been walked, so the
    // walk does not visit them.
    const Commands claims = assumptions_at(loop.point);
    write_back(*loop.pre_body, Place::Elsewhere);
    write_back(*loop.post_body, Place::Elsewhere);
    // An invariant that is already there is kept and the candidates are conjoined to it; a missing
    // one counts as true.
    loop.invariant = smk_and(Util::concat(
        Forms{Specs::formula_of(loop.invariant).value_or(mk_true())}, program_.loop_cands));
    *loop.pre_body = Ast::Seq{Util::concat(claims, Commands{*loop.pre_body})};
  }

  /// A point that gets no regions is not thereby unreachable. Nor have the candidates been checked
  /// on the way to it, and its context may rest on them.
  Commands assumptions_at(ProgramPoint pp) const {
    const bool explored = Fenwa::gets_regions(program_, pp);
    Commands assumptions;
    const auto assume = [&](Form f, const char* label) {
      if (f != mk_true()) assumptions.push_back(AstUtil::mk_assume(generalize(f), label));
    };
    // An explored point gets both kinds of claims. An unexplored one gets its context if there are
    // no candidates, and otherwise nothing.
    if (explored || program_.loop_cands.empty()) assume(mk_carry_inv(pp), "Fenwa carry claims");
    if (explored) assume(mk_fenwa_inv(pp), "Fenwa claims");
    return assumptions;
  }

  Form mk_carry_inv(ProgramPoint pp) const {
    const Form invariant = smk_and(get_location(program_, pp).context);
    debug_invariant(pp, [&] { return PrintForm::wr_form(strip_types(invariant)) + "\n"; });
    return invariant;
  }

  Form mk_fenwa_inv(ProgramPoint pp) const {
    // At the exit the states are read over the location's own predicates and the null predicate,
    // but the old-state facts still use those of the table.
    const Preds known = result_.table.find_preds(pp);
    const Preds preds = is_exit_pp(program_, pp) ? union_preds({FenwaPred::null_decl()},
                                                               get_location(program_, pp).preds)
                                                 : known;
    const State all = result_.table.project(pp);
    debug_invariant(pp, [&] { return print_abs_states(all); });

    // The regions are used twice: joined into one heap, and as a disjunction with one formula for
    // each collected state, which keeps apart what the join merges.
    const Heap joined = Bf_set::to_bf(all);
    const Forms by_source = Util::map(collect(*result_.root, pp), [&](const State& s) {
      return gamma(OldPreds::Keep, preds, s);
    });
    const Form claims =
        smk_and(Util::concat(Forms{concretize_state_invariant(preds, joined), smk_or(by_source)},
                             concretize_old_invariant(known, joined)));
    return FenwaRefine::without_pred_names(claims);
  }

  /// The analysis has assumed nothing of the skolem constants but their constraints, so what it has
  /// found holds of all objects that meet those.
  Form generalize(Form claims) const {
    // Working by conjunct keeps quantifiers off claims that need none: with constraint C on x,
    // P(x) becomes ALL x. C --> P(x), while Q stays. Each test sees the claim as wrapped so far,
    // so a constraint that mentions a later group's variables brings that group in too.
    return smk_and(Util::map(FenwaUtil::split_conjuncts(claims), [&](Form claim) {
      for (const auto& [vars, constraint] : program_.skolems)
        if (contains_any_var(claim, vars)) claim = smk_foralls(vars, smk_impl(constraint, claim));
      return claim;
    }));
  }

  const Program& program_;
  const Fenwa::Result& result_;
};

}  // namespace

Ast::ProcDef annotate_proc(const Program& program, const Fenwa::Result& result, Ast::ProcDef proc) {
  const Annotator annotator(program, result);
  if (result.root->children.empty()) return proc;
  // Falling off the end of the body is also an exit, so the walk starts with `BeforeExit`, and the
  // final facts are appended behind the body as well.
  annotator.write_back(proc.body, Place::BeforeExit);
  proc.body = Ast::Seq{Util::concat(Commands{proc.body}, annotator.final_assumptions)};
  return proc;
}

}  // namespace vanto::FenwaInterface
