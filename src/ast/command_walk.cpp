/*
 * Implements every walk over commands on top of one visitor, which knows for each kind of command
 * where its formulas and sub-commands are. `for_each_placed_part` runs that visitor on a single
 * node; the other walks supply callbacks and recurse from the callback for children. The read-only
 * walks share the updating code through a cast, and rely on callbacks that do not write.
 */
#include "ast/command_walk.h"

#include <iterator>

namespace vanto::AstUtil {

using namespace Ast;

namespace {

/// Hands the parts of a command to the callbacks, whatever holds them.
struct PartVisitor {
  // These are references, so a visitor must not outlive the callbacks that it was built from.
  const std::function<void(Form&, const Util::Place&)>& on_formula;
  const std::function<void(Command&)>& on_child;

  void part(Form& f) const {
    // Stands in for the place of formulas that carry none, such as conditions, call arguments and
    // terms.
    static const Util::Place unplaced;
    on_formula(f, unplaced);
  }
  void part(Specs::Written& w) const { on_formula(w.formula, w.place); }
  void part(Command& c) const { on_child(c); }
  void part(SubCommand& c) const { on_child(*c); }
  template <class T>
  void part(std::optional<T>& item) const {
    if (item) part(*item);
  }
  template <class T>
  void part(std::vector<T>& items) const {
    for (T& item : items) part(item);
  }
  // The comma fold runs from left to right, so the order of the arguments in the operators below
  // is the order of the walk.
  void parts(auto&... each) const { (part(each), ...); }
  static Specs::Written& written(Specs::Written& c) { return c; }

  void operator()(Skip&) const {}
  void operator()(VarAssign& c) const { parts(c.rhs); }
  void operator()(Alloc&) const {}
  void operator()(ArrayAlloc& c) const { parts(c.dimensions); }
  // Also takes `Assert` and `NoteThat`, which derive from `Claim`, as the overload for `Pick`
  // takes both picks. A new kind derived from either would compile without an operator of its own,
  // but formulas that it adds would be skipped.
  void operator()(Claim& c) const { parts(written(c)); }
  void operator()(Assume& c) const { parts(written(c)); }
  void operator()(Split& c) const { parts(written(c)); }
  void operator()(Havoc& c) const { parts(c.regions, c.such_that); }
  void operator()(ProcCall& c) const { parts(c.args); }
  void operator()(Hint&) const {}
  void operator()(Instantiate& c) const { parts(written(c), c.terms); }
  void operator()(Mp& c) const { parts(written(c)); }

  void operator()(Basic& c) const { std::visit(*this, c.command); }
  void operator()(Seq& c) const { parts(c.commands); }
  void operator()(Choice& c) const { parts(c.commands); }
  void operator()(If& c) const { parts(c.condition, c.then_branch, c.else_branch); }
  // The condition comes between the two bodies, as it does when the loop runs. `children` thus
  // gives `pre_body` before `post_body`, and the analyses that go through children in order depend
  // on that.
  void operator()(Loop& c) const { parts(c.invariant, c.pre_body, c.condition, c.post_body); }
  void operator()(Return& c) const { parts(c.value); }
  void operator()(Pick& c) const { parts(c.such_that, c.body); }
  void operator()(Assuming& c) const { parts(written(c), c.body, written(c.conclusion)); }
  void operator()(Induct& c) const { parts(written(c), c.body); }
  void operator()(Contradict& c) const { parts(written(c), c.body); }
  void operator()(Proof& c) const { parts(c.body, written(c.conclusion)); }
};

void ignore_formula(Form&) {}

/// The read-only walks are the updating ones, with callbacks that cannot write.
Command& as_mutable(const Command& c) { return const_cast<Command&>(c); }

void update_formulas(Command& c, const std::function<void(Form&)>& fn) {
  for_each_part(c, fn, [&](Command& child) { update_formulas(child, fn); });
}

}  // namespace

void for_each_part(Command& c, const std::function<void(Form&)>& on_formula,
                   const std::function<void(Command&)>& on_child) {
  for_each_placed_part(
      c, [&](Form& f, const Util::Place&) { on_formula(f); }, on_child);
}

void for_each_placed_part(Command& c,
                          const std::function<void(Form&, const Util::Place&)>& on_formula,
                          const std::function<void(Command&)>& on_child) {
  std::visit(PartVisitor{on_formula, on_child}, c.node);
}

// The pointers lead into `c` itself and are valid only until its node is replaced or the vector
// that holds the children changes.
std::vector<Command*> children(Command& c) {
  std::vector<Command*> found;
  for_each_part(c, ignore_formula, [&](Command& child) { found.push_back(&child); });
  return found;
}

std::vector<const Command*> children(const Command& c) {
  const std::vector<Command*> found = children(as_mutable(c));
  return {found.begin(), found.end()};
}

// The children are looked up after `fn` has run, so `fn` also sees the parts of its own
// replacement. An `fn` that wraps each basic command in a sequence would meet the same command
// again inside and not come to an end.
void update_commands(Command& c, const std::function<void(Command&)>& fn) {
  fn(c);
  for_each_part(c, ignore_formula, [&](Command& child) { update_commands(child, fn); });
}

void for_each_command(const Command& c, const std::function<void(const Command&)>& fn) {
  update_commands(as_mutable(c), fn);
}

void for_each_formula(const Command& c, const std::function<void(Form)>& fn) {
  update_formulas(as_mutable(c), fn);
}

// Works on its own copy, so the caller's command stays unchanged. `fn` receives each formula whole
// and is not called on its subformulas.
Command map_formulas(Command c, const std::function<Form(Form)>& fn) {
  update_formulas(c, [&](Form& f) { f = fn(f); });
  return c;
}

// The temporary cell exists only to reuse the walk, and its point 0 is dropped with it. The walk
// changes formulas but not kinds, so `as<Basic>()` cannot be null here.
BasicCommand map_formulas(BasicCommand c, const std::function<Form(Form)>& fn) {
  return map_formulas(Command(Basic{std::move(c)}), fn).as<Basic>()->command;
}

bool is_proof_statement(const Command& c) {
  return c.is<PickAny>() || c.is<PickWitness>() || c.is<Assuming>() || c.is<Induct>() ||
         c.is<Contradict>() || c.is<Proof>();
}

const char* kind_name(const Command& c) {
  // Indexed by the position in `Command::Node`, so index 5 gives "Return". The assertion below
  // checks only the number of names; a reordering of the variant must be repeated here by hand.
  static constexpr const char* names[] = {"Basic",    "Seq",    "Choice",     "If",
                                          "Loop",     "Return", "PickAny",    "PickWitness",
                                          "Assuming", "Induct", "Contradict", "Proof"};
  static_assert(std::size(names) == std::variant_size_v<Command::Node>);
  return names[c.node.index()];
}

const char* kind_name(const BasicCommand& c) {
  // Must follow the order of `BasicCommand` in the same way: index 4 is "Assert".
  static constexpr const char* names[] = {
      "Skip",  "VarAssign", "Alloc",    "ArrayAlloc", "Assert",      "NoteThat", "Assume",
      "Split", "Havoc",     "ProcCall", "Hint",       "Instantiate", "Mp"};
  static_assert(std::size(names) == std::variant_size_v<BasicCommand>);
  return names[c.index()];
}

}  // namespace vanto::AstUtil
