/*
 * Renames variables in commands by a substitution that maps names to variables. `rename_command`
 * goes down the command tree: at each node `NameRenamer` treats the names that stand outside
 * formulas, `subst` the formulas, and the recursion the sub-commands. The maps come from
 * `mk_rename_map` and its relatives and are merged by `combine_rename_maps`. The names made up
 * here carry a suffix or prefix by which `is_init_id` and `is_commute_id` know them again, so the
 * makers and the tests must change together.
 */
#include "analyses/commute/renaming.h"

#include "analyses/commute/debug_lines.h"
#include "ast/command_walk.h"
#include "ast/print_ast.h"
#include "ast/sast/calls.h"
#include "ast/variables.h"
#include "form/builders.h"
#include "form/print_form.h"
#include "util/fresh_names.h"
#include "util/lists.h"
#include "util/messages.h"

namespace vanto::Commute {

using namespace Ast;
using namespace FormUtil;

namespace {

constexpr std::string_view argument_base = "arg_comm";

/// Renames the variables that a command names outside its formulas and sub-commands.
struct NameRenamer {
  const RenameMap& map;

  void rename(Ident& x) const { x = replace_if_match(map, x); }
  void rename(TypedIdent& x) const { rename(x.name); }
  // A hint is plain text that may name a variable. One that the map does not mention stays as it
  // is.
  void rename(std::string& hint) const { hint = replace_if_match(map, hint).str(); }
  void rename(std::optional<Ident>& x) const {
    if (x) rename(*x);
  }
  template <class T>
  void rename(std::vector<T>& names) const {
    for (T& x : names) rename(x);
  }
  void rename(Claim& claim) const {
    rename(claim.hints);
    rename(claim.for_such);
  }

  void operator()(VarAssign& c) const { rename(c.target); }
  void operator()(Alloc& c) const { rename(c.target); }
  void operator()(ArrayAlloc& c) const { rename(c.target); }
  void operator()(Assert& c) const { rename(c); }
  void operator()(NoteThat& c) const { rename(c); }
  void operator()(Assume& c) const { rename(c.about); }
  void operator()(ProcCall& c) const { rename(c.result); }
  void operator()(Hint& c) const { rename(c.tracked_specvar); }

  // A basic command sits in a variant of its own, so it takes a second visit to reach the
  // overloads above.
  void operator()(Basic& c) const { std::visit(*this, c.command); }
  void operator()(PickAny& c) const { rename(c.vars); }
  void operator()(PickWitness& c) const { rename(c.vars); }
  void operator()(Assuming& c) const { rename(c.conclusion); }
  void operator()(Induct& c) const { rename(c.var); }
  void operator()(Proof& c) const { rename(c.conclusion); }
  // Chosen where no overload above fits. A new kind of command that names variables outside its
  // formulas would compile without an overload, but keep its old names.
  void operator()(auto&) const {}
};

void rename_in_place(const RenameMap& map, Command& c) {
  const auto trace = [&](const char* moment) {
    if (c.is<VarAssign>()) debug(2, [&] { return moment + PrintAst::pr_command(c) + "\n"; });
  };
  trace("BEFORE: ");
  std::visit(NameRenamer{map}, c.node);
  AstUtil::for_each_part(
      c, [&](Form& f) { f = subst(map, f); }, [&](Command& part) { rename_in_place(map, part); });
  trace("AFTER: ");
}

}  // namespace

Ident orderA_id(Ident x) { return x.str() + "__A"; }
Ident orderB_id(Ident x) { return x.str() + "__B"; }
Ident init(Ident x) { return x.str() + Sast::init_suffix; }
// The search starts at position 1, so there must be a name in front of the suffix. The suffix may
// stand anywhere after that: `init(x)` is still recognized after `orderA_id` has added `__A`.
bool is_init_id(Ident x) { return x.str().find(Sast::init_suffix, 1) != std::string::npos; }

Ident commute_id() { return Util::fresh_name(argument_base); }

// `arg_comm_3` and `arg_comm_3__A` count, `arg_comm_x` does not. For the bare prefix the index
// equals the length, where a string yields the null character, which is no digit.
bool is_commute_id(Ident x) {
  const std::string prefix = std::string(argument_base) + "_";
  return x.str().starts_with(prefix) && Util::is_digit(x.str()[prefix.size()]);
}

bool is_this(const VarDecl& formal) { return formal.name == this_name; }
// Each use on a formal other than `this` makes a new name, so a caller has to keep the result
// instead of asking again.
Ident mk_id(const VarDecl& formal) { return is_this(formal) ? formal.name : commute_id(); }

// The bindings keep the order of `names`, and `new_name` is asked once for each entry.
RenameMap mk_rename_map(const Idents& names, const NameFunction& new_name) {
  return Util::map(names, [&](Ident x) { return Binding{x, mk_var(new_name(x))}; });
}

RenameMap mk_rename_map_for_pd(const ProcDef& proc, const NameFunction& new_name) {
  return mk_rename_map(AstUtil::get_locals(proc), new_name);
}

RenameMap fresh_rename_map(const Idents& names) { return mk_rename_map(names, Util::fresh_name); }

// A union, not a composition: from x -> y and y -> z come both bindings, and x still becomes y.
RenameMap combine_rename_maps(const RenameMap& first, const RenameMap& second) {
  return Util::concat(
      Util::filter(first, [&](const Binding& b) { return !lookup_binding(second, b.name); }),
      second);
}

std::string show_rename_map(const RenameMap& map) {
  const auto show = [](const Binding& b) {
    return b.name.str() + " -> " + PrintForm::short_string_of_form(b.value);
  };
  return "    " + Util::join("\n    ", map, show) + "\n";
}

// A name without a binding stands for itself. The result must be a name again, so a map that sends
// `x` to anything but a variable fails here.
Ident replace_if_match(const RenameMap& map, Ident x) {
  const Form value = lookup_binding(map, x).value_or(mk_var(x));
  if (!value.is_var())
    Util::voice().fail("replace_if_match expects Var instead of {}",
                       Util::Quote(PrintForm::short_string_of_form(value)));
  return value.name();
}

Command rename_command(const RenameMap& map, Command c) {
  rename_in_place(map, c);
  return c;
}

}  // namespace vanto::Commute
