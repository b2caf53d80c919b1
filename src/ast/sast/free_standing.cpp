/*
 * Desugars a command that stands outside any procedure by running the shared desugarer with its
 * own answers for returns, proof statements and loops. desugar_only checks where the returns sit
 * before the walk starts, because a return turns into a plain assignment, which does not stop the
 * commands after it.
 */
#include "ast/command_builders.h"
#include "ast/command_walk.h"
#include "ast/sast/desugarer.h"
#include "ast/sast/sast.h"
#include "form/builders.h"
#include "form/type_builders.h"
#include "util/lists.h"
#include "util/messages.h"

namespace vanto::Sast {

using namespace Ast;
using namespace AstUtil;
using namespace FormUtil;

namespace {

bool has_return(const Command& c) { return !find_all<Return>(c).empty(); }

bool does_nothing(const Command& c) {
  const Seq* seq = c.as<Seq>();
  return c.is<Skip>() || (seq && std::ranges::all_of(seq->commands, does_nothing));
}

/// Is each `return` the last thing that `c` does? Only then is an assignment as good.
bool returns_in_tail_position(const Command& c) {
  // A return would cut the iterations short, which an assignment cannot do, so a loop passes only
  // if it holds none.
  if (c.is<Loop>()) return !has_return(c);
  bool returned = false;
  // After a child of a sequence that holds a return, only skips may follow: `return 1; skip`
  // passes, `return 1; x := 2` does not. Other commands leave `returned` false, so a return in one
  // branch of a choice does not rule out the next branch.
  for (const Command* child : children(c)) {
    if (!returns_in_tail_position(*child) || (returned && !does_nothing(*child))) return false;
    returned = returned || (c.is<Seq>() && has_return(*child));
  }
  return true;
}

class FreeStandingDesugarer final : public Desugarer {
 public:
  FreeStandingDesugarer(const Site& site, std::optional<Ident> result,
                        const std::vector<const Command*>& keep)
      : Desugarer(site), result_(result), keep_(keep) {}

  Command desugar(const Command& c) override {
    // Compares addresses, not contents: `keep` must point into the very tree that is being
    // desugared.
    return Util::contains(keep_, &c) ? c : Desugarer::desugar(c);
  }

 private:
  Command desugar_return(const Return& c) override {
    if (!result_) Util::voice().fail("desugar_only: does not handle 'return' commands");
    if (c.value) return mk_assign(*result_, *c.value);
    // A return without a value still assigns, so that the result is the unit value.
    return mkbasic(VarAssign{{*result_, mk_unit_type()}, mk_unit()});
  }

  Command desugar_proof(const Command&) override {
    Util::voice().fail(
        "desugar_only: uncaught pattern matching cases 'Assuming', 'PickAny', 'PickWitness', "
        "'Induct', and 'Contradict'");
  }

  void declare(const SavedCopy&) override {}

  Commands fast_forward(const Idents& modified) override { return {mk_havoc(mk_vars(modified))}; }

  const std::optional<Ident> result_;
  const std::vector<const Command*>& keep_;
};

}  // namespace

Command desugar_only(std::optional<Ident> result, const Program& program, const ImplModule& module,
                     const std::vector<const Command*>& keep, const Command& c) {
  // Without a result there is no position to check, as desugar_return fails on any return that the
  // walk reaches.
  if (result && !returns_in_tail_position(c))
    Util::voice().fail("desugar_only: 'return' is handled in tail position only");
  return FreeStandingDesugarer({program, module}, result, keep).desugar(c);
}

}  // namespace vanto::Sast
