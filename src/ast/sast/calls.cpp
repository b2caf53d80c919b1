#include "ast/sast/calls.h"

#include <utility>

#include "ast/command_builders.h"
#include "ast/command_walk.h"
#include "ast/debug_lines.h"
#include "ast/definitions.h"
#include "ast/lookup.h"
#include "ast/sast/contracts.h"
#include "ast/sast/frames.h"
#include "ast/variables.h"
#include "form/builders.h"
#include "form/free_variables.h"
#include "form/old_state.h"
#include "form/print_form.h"
#include "form/simplifying_builders.h"
#include "form/substitution.h"
#include "util/format.h"
#include "util/fresh_names.h"
#include "util/lists.h"
#include "util/messages.h"

namespace vanto::Sast {

using namespace Ast;
using namespace FormUtil;
using Group = BoundaryInvariant::Group;

namespace {

/// Classes, standard identifiers and constdefs are the same in every state.
bool is_constant(const Program& program, Ident x) {
  return x != this_name && !AstUtil::vd_of_field(program, x);
}

/// One call, seen from its caller.
class Call {
 public:
  Call(const Site& site, const ProcCall& call)
      : site_(site),
        call_(call),
        header_(AstUtil::get_callee_hdr(call)),
        callee_(AstUtil::must_find_sm(call.module, site.program)),
        name_(AstUtil::c_name(callee_.name, header_.name).str()),
        definitions_(Vcgen::get_relevant_defs(site.module, site.program)),
        invariants_(boundary_invariants(site.program, site.module, header_)) {
    if (header_.formals.size() != call.args.size())
      throw Failure("List.combine: Argument mismatch calling " + name_);
    read_contract();
    add_claimed_effects();
    if (!is_own())
      add_foreign_effects();
    else if (header_.is_public)
      add_public_effects();
    else
      add_private_effects();
  }

  /// What the call may change, apart from its result.
  const Idents& havocked() const { return havocked_; }

  Desugared desugar() const {
    Desugared result = {{AstUtil::mk_assert(precondition(), name_ + "_Precondition")},
                        saved_copies()};
    Commands& commands = result.commands;
    for (const auto& [x, copy] : result.copies)
      commands.push_back(AstUtil::mk_assign(copy, mk_var(x)));
    commands.push_back(AstUtil::mk_havoc(mk_vars(havocked_)));
    if (call_.result) commands.push_back(AstUtil::mk_havoc({mk_var(*call_.result)}));
    commands.push_back(AstUtil::mk_assume(postcondition(result.copies), name_ + "_Postcondition"));
    return result;
  }

 private:
  bool is_own() const { return callee_.name == site_.module.name; }

  Forms callee_invariants() const {
    return Util::map(callee_.invariants,
                     [](const Invariant& invariant) { return Specs::good_looking_inv(invariant); });
  }

  /// Does `f` depend on one of the variables, by name or through a definition?
  bool depends_on(Form f, const Idents& vars) const {
    return contains_any_var(f, Vcgen::defined_affected_by(vars, definitions_));
  }

  void read_contract() {
    // A class sees its own encapsulated and hidden objects, so it gets only the frames that the
    // callee proves.
    const FrameOptions options = is_own() ? proved_frames(header_) : FrameOptions{};
    const Modifies modifies =
        split_mod(site_.program, callee_.name, modified_items(header_.contract), options);
    const Form monotone = mk_subseteq(mk_var(oldname(alloc_set_name)), alloc_set_var());
    ensured_ = smk_and(Util::concat(Forms{header_.contract.postcondition.formula},
                                    callee_invariants(), Forms{monotone}, modifies.frames));
    declared_ = exposed_ = modifies.names;
    havocked_ = Util::concat(Idents{alloc_set_name}, declared_);
  }

  /// Beside what it declares, a callee may change whatever its frame condition is silent about.
  void also_havoc(const Idents& vars) {
    havocked_.insert(havocked_.end() - std::ssize(declared_), vars.begin(), vars.end());
  }

  void also_ensure(Form fact) { ensured_ = smk_and({ensured_, fact}); }

  /// The callee has proved that it keeps the defined variables that it does not declare.
  void keep_undeclared(const Definitions& definitions) {
    const Idents changing = Vcgen::defined_affected_by(declared_, definitions_);
    for (const Definition& d : definitions)
      if (!Util::contains(changing, d.name)) also_ensure(mk_def(d.name, mk_var(oldname(d.name))));
  }

  /// No contract tells whether the callee goes on to the claimant of a variable. Only the class
  /// that declares the variable is trusted not to.
  void add_claimed_effects() {
    const Idents claimed = claimed_elsewhere(site_.program, site_.module);
    if (claimed.empty()) return;
    const Idents observed = Util::filter(
        Util::difference(claimed, owned_state(site_.program, site_.module)),
        [&](Ident x) { return AstUtil::module_of(x) != callee_.name && is_relied_on(x); });
    also_havoc(observed);
    Util::append(exposed_, observed);

    const Idents affected =
        Util::difference(Vcgen::defined_affected_by(observed, definitions_), claimed);
    for (const SpecModule& module : site_.program.specs)
      keep_undeclared(Util::filter(
          module.vardefs, [&](const Definition& d) { return Util::contains(affected, d.name); }));
  }

  void add_public_effects() {
    // The callee may write hidden arrays. So may a public caller, who need not care unless it
    // looks.
    if (!site_.proc || !site_.proc->header.is_public || is_relied_on(array_state_name))
      also_havoc({array_state_name});
    also_havoc(AstUtil::names_of(AstUtil::get_rep_vars(site_.module, site_.program)));
    also_havoc(owned_state(site_.program, site_.module));

    // The caller owes the same frames as the callee, and could not prove them otherwise.
    const Idents changing = Vcgen::defined_affected_by(havocked_, definitions_);
    const Idents framed = Util::concat(Idents{array_state_name}, AstUtil::names_of(callee_.vars));
    for (Ident x : Util::difference(Util::intersect(framed, changing), declared_))
      if (x != alloc_set_name) also_ensure(public_preservation(site_.program, callee_.name, x));

    // Where no invariant or definition mentions the hidden set, the caller may as well keep its old
    // members.
    const Ident hidden = hidden_set_of(callee_.name);
    if (!is_specified_with(hidden))
      also_ensure(mk_subseteq(mk_var(oldname(hidden)), mk_var(hidden)));
  }

  /// The state in question is out of the clients' sight. If the contract says nothing about it, its
  /// old value serves as well as the new one.
  void add_private_effects() {
    const Ident hidden = hidden_set_of(callee_.name);
    if (depends_on(ensured_, {hidden})) also_havoc({hidden});

    for (const ImplModule* owned : AstUtil::impl_modules_claimed_by(site_.module, site_.program)) {
      const auto belongs = [&](Ident x) { return AstUtil::module_of(x) == owned->name; };
      const Idents silent = silent_vars(site_.program, *owned);
      const auto is_seen = [&](Ident x) { return !belongs(x) && is_mentioned(x); };
      if (std::ranges::any_of(declared_, belongs) || contains_any_var(ensured_, silent) ||
          std::ranges::any_of(silent, is_seen))
        havoc_representation(*owned);
    }
  }

  void add_foreign_effects() {
    const ImplModule* callee = AstUtil::find_im(callee_.name, site_.program);
    if (!callee) return;
    const Idents observed = Util::filter(silent_vars(site_.program, *callee), [&](Ident x) {
      return AstUtil::module_of(x) != callee_.name && !Util::contains(havocked_, x) &&
             (is_mentioned(x) || is_specified_with(x));
    });
    Util::append(exposed_, observed);
    if (callee->owner == site_.module.name)
      havoc_representation(*callee);
    else
      also_havoc(observed);
  }

  /// Does an invariant or a private definition of the caller's class mention `x`?
  bool is_specified_with(Ident x) const {
    const ImplModule& module = site_.module;
    const auto mentions = [&](const auto& item) { return contains_var(item.formula, x); };
    return std::ranges::any_of(module.invariants, mentions) ||
           std::ranges::any_of(module.vardefs, mentions) ||
           std::ranges::any_of(Vcgen::get_concretization(site_.program, module), mentions);
  }

  /// Does the call's contract or the calling procedure mention `x`?
  bool is_mentioned(Ident x) const {
    bool found = contains_var(ensured_, x);
    if (found || !site_.proc) return found;
    const auto look = [&](Form f) { found = found || contains_var(f, x); };
    look(site_.proc->header.contract.postcondition.formula);
    for (Form item : modified_items(site_.proc->header.contract)) look(item);
    AstUtil::for_each_formula(site_.proc->body, look);
    for (const ProcCall* other : AstUtil::find_all<ProcCall>(site_.proc->body)) {
      look(other->header->contract.precondition.formula);
      look(other->header->contract.postcondition.formula);
    }
    return found;
  }

  /// Could the caller's proof depend on the value of `x`, by name or through a definition?
  bool is_relied_on(Ident x) const {
    return std::ranges::any_of(Vcgen::defined_affected_by({x}, definitions_), [&](Ident y) {
      const auto mentions = [&](const auto& invariant) {
        return contains_var(invariant.formula, y);
      };
      return Util::contains(declared_, y) || is_mentioned(y) || is_specified_with(y) ||
             std::ranges::any_of(invariants_, mentions);
    });
  }

  /// The owner of a module knows how its public variables are defined from its private ones, so
  /// these must change with them.
  void havoc_representation(const ImplModule& owned) {
    also_havoc(silent_vars(site_.program, owned));
    keep_undeclared(Vcgen::get_concretization(site_.program, owned));
  }

  SubstMap bind_formals(const Forms& args) const {
    SubstMap binding;
    for (std::size_t i = 0; i < args.size(); ++i) {
      binding.push_back({header_.formals[i].name, args[i]});
      binding.push_back({oldname(header_.formals[i].name), args[i]});
    }
    return binding;
  }

  /// Another class does not rely on a constructor's private invariants, so they need not hold of
  /// `this` yet.
  Form around_call(const BoundaryInvariant& invariant) const {
    const bool unfinished = site_.proc && site_.proc->header.is_constructor && !is_own() &&
                            invariant.group == Group::Private &&
                            invariant.module == site_.module.name;
    return unfinished ? except_object(invariant.formula, this_var(), definitions_)
                      : invariant.formula;
  }

  /// An invariant of the callee's class as the callee assumes it.
  Form on_entry(Form invariant) const {
    return header_.is_constructor ? except_object(invariant, call_.args.front(), definitions_)
                                  : invariant;
  }

  Form precondition() const {
    Forms required = {subst(bind_formals(call_.args), header_.contract.precondition.formula)};
    for (Form invariant : callee_invariants()) required.push_back(on_entry(invariant));
    Forms conjuncts = {smk_and(required)};
    for (const BoundaryInvariant& invariant : invariants_)
      conjuncts.push_back(invariant.module == callee_.name ? on_entry(invariant.formula)
                                                           : around_call(invariant));
    return mk_and(conjuncts);
  }

  /// The variables whose old values the postcondition needs: those that it names, and those in the
  /// arguments that the call overwrites.
  std::vector<SavedCopy> saved_copies() const {
    Idents saved;
    for (Ident x : fv(ensured_))
      if (is_oldname(x) && !AstUtil::find_var(unoldname(x), header_.formals) &&
          !is_constant(site_.program, unoldname(x)))
        saved.push_back(unoldname(x));
    for (Form arg : call_.args)
      for (Ident x : fv(arg))
        if ((x == call_.result || Util::contains(havocked_, x)) && !Util::contains(saved, x))
          saved.push_back(x);

    const bool initial = std::exchange(desugar_only_init, false);
    return Util::map(saved, [&](Ident x) {
      return SavedCopy{x, initial ? Ident(x.str() + init_suffix) : Util::fresh_name(x)};
    });
  }

  /// The callee's postcondition in the caller's terms.
  Form instantiated_ensures(const std::vector<SavedCopy>& copies) const {
    SubstMap before;
    for (const auto& [x, copy] : copies)
      if (x == call_.result || Util::contains(havocked_, x)) before.push_back({x, mk_var(copy)});
    SubstMap binding =
        bind_formals(Util::map(call_.args, [&](Form arg) { return subst(before, arg); }));
    for (const auto& [x, copy] : copies) binding.push_back({oldname(x), mk_var(copy)});
    if (call_.result) binding.push_back({result_name, mk_var(*call_.result)});
    // The first binding of a name counts, so these reach the constants only.
    for (Ident x : fv(ensured_))
      if (is_oldname(x)) binding.push_back({x, mk_var(unoldname(x))});

    const Form ensures = subst(binding, ensured_);
    const Idents left = Util::filter(fv(ensures), [&](Ident x) {
      return is_oldname(x) && std::ranges::none_of(call_.args, [&](Form arg) {
               return arg.free_names().contains(x);
             });
    });
    if (!left.empty()) {
      Util::voice().warn(header_.contract.postcondition.place,
                         "Error disambiguating old references [{}]", Util::Quote(join_names(left)));
    }
    return ensures;
  }

  /// The variables that a callee of another class changes without knowing it, through a definition
  /// that is private to the caller.
  Idents unseen_changes() const {
    return Util::filter(Vcgen::defined_affected_by(exposed_, definitions_), [&](Ident x) {
      const std::optional<Ident> module = AstUtil::module_of(x);
      if (!module || module == callee_.name || !AstUtil::find_definition(x, definitions_))
        return false;
      const SpecModule& spec = AstUtil::must_find_sm(*module, site_.program);
      return !AstUtil::find_definition(x, spec.vardefs);
    });
  }

  /// A callee proves the public invariants and those of its own class, as far as it can see. The
  /// others hold afterwards only if it cannot have touched them.
  bool survives(const BoundaryInvariant& invariant) const {
    if (is_own()) return true;
    const bool is_proved = invariant.group == Group::Public || invariant.module == callee_.name;
    return !depends_on(invariant.formula, is_proved ? unseen_changes() : exposed_);
  }

  Form postcondition(const std::vector<SavedCopy>& copies) const {
    Forms conjuncts = {instantiated_ensures(copies)};
    for (const BoundaryInvariant& invariant : invariants_)
      if (survives(invariant)) conjuncts.push_back(around_call(invariant));
    return mk_and(conjuncts);
  }

  const Site& site_;
  const ProcCall& call_;
  const ProcHeader& header_;
  const SpecModule& callee_;
  const std::string name_;
  const Definitions definitions_;
  const std::vector<BoundaryInvariant> invariants_;

  /// What the callee guarantees, in its own terms.
  Form ensured_;
  /// The variables of its modifies clause.
  Idents declared_;
  /// Those, and the other changing variables that the caller can name.
  Idents exposed_;
  /// Ends with `declared_`.
  Idents havocked_;
};

}  // namespace

Desugared desugar_procedure_call(const Site& site, const ProcCall& call) {
  return Call(site, call).desugar();
}

Idents changed_vars_of(const Site& site, const Command& c) {
  Idents changed = modified_vars_of(c);
  for (const ProcCall* call : AstUtil::find_all<ProcCall>(c)) {
    changed = Util::union_of(Util::remove_dups(Call(site, *call).havocked()), changed);
    if (call->result) changed = Util::set_add(*call->result, std::move(changed));
  }
  return changed;
}

void pr_map(const SubstMap& substitution) {
  Debug::msg("Substitution:\n  ");
  Util::Voice& voice = Util::voice();
  for (const auto& [x, f] : substitution)
    voice.amsg(fmt::format("{} --> {} ", x, PrintForm::wr_form(f)));
  voice.amsg("\n");
}

}  // namespace vanto::Sast
