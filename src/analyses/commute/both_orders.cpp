/*
 * Runs two code sections symbolically, as A (a, then b) and as B (b, then a), and asks the decider
 * whether the final states agree. object_sections_commute builds and desugars both sequences,
 * takes the strongest postcondition of each and has the collected assertions checked.
 * equivalent_final then renames the variables of the two results apart and proves that both copies
 * of each name given with -commute are equal, provided that the initial values and the arguments
 * were. Failed assertions cause only a warning; the answer rests on these equalities and on a
 * premise that is not contradictory.
 */
#include "analyses/commute/both_orders.h"

#include "analyses/commute/debug_lines.h"
#include "analyses/commute/sections.h"
#include "analyses/inference/strongest_postcondition.h"
#include "ast/command_builders.h"
#include "ast/lookup.h"
#include "ast/print_ast.h"
#include "ast/sast/calls.h"
#include "ast/sast/sast.h"
#include "decision/decider.h"
#include "form/builders.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/print_form.h"
#include "form/simplifying_builders.h"
#include "form/type_builders.h"
#include "util/format.h"
#include "util/fresh_names.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/settings.h"

namespace vanto::Commute {

using namespace Ast;
using namespace FormUtil;
using PrintForm::short_string_of_form;

namespace {

void debug_formula(int level, const char* title, Form f) {
  debug(level, [&] { return title + short_string_of_form(f) + "\n\n"; });
}

std::string paragraphs(const Forms& fs) { return Util::join("\n\n", fs, PrintAst::pf); }

/// The number of the formulas that are not proved. `what` is a plural, one letter longer than its
/// singular.
int prove(std::string_view what, const Forms& formulas) {
  if (debug_is_on()) Decider::clear_stats();
  debug(1, "\n!!! Entering prove. !!!\n");
  debug(2, [&] { return fmt::format("There is {} {} to prove.\n", formulas.size(), what); });
  int failures = 0;
  // A failure does not end the loop, so the count covers all the formulas.
  for (Form f : formulas) {
    const bool proved = Decider::valid(f);
    debug(2, [&] {
      if (proved) return fmt::format("{} proved\n", what);
      return fmt::format("VERIFICATION FAILED on {}:\n{}\n\n", what.substr(0, what.size() - 1),
                         short_string_of_form(f));
    });
    failures += !proved;
  }
  if (debug_is_on()) Decider::print_stats(Decider::CountsAsMethod::No);
  return failures;
}

// Running the sections.

Command assume_not_null(Ident x) {
  return AstUtil::mk_assume(mk_neq(mk_var(x), mk_null()), "thisNotNull");
}

/// Two calls need not be on the same object, so one of them gets a receiver of its own.
CodeSection on_any_receiver(CodeSection section) {
  // Without `this` among the arguments there is no receiver to tell apart, and the section stays
  // as it is.
  if (!Util::contains(section.arguments, Ident(this_name))) return section;
  const Ident receiver = commute_id();
  // The argument list has to follow the renaming, because equivalent_final equates the two copies
  // of each argument listed. The new receiver is assumed to be non-null but not to differ from
  // `this`, so the proof covers two calls on one object as well as calls on two.
  std::ranges::replace(section.arguments, Ident(this_name), receiver);
  const Command renamed = rename_command({{this_name, mk_var(receiver)}}, section.command);
  return {AstUtil::smk_cmd_seq({assume_not_null(receiver), renamed}), section.arguments};
}

/// The simple form of `sequence` as code of the method's class. The first call saves the old values
/// under their `init` names.
Command desugar_order(const char* order, const MethodInfo& method, const Command& sequence) {
  Sast::desugar_only_init_set();
  Command simple = Sast::desugar_only(result_name, *method.program, *method.module, {}, sequence);
  Sast::desugar_only_init_uns();
  debug(2, [&] { return fmt::format("sequence {} {}", order, PrintAst::pr_command(sequence)); });
  debug(3, [&] {
    return fmt::format("desugared sequence {} {}", order, PrintAst::pr_command(simple));
  });
  return simple;
}

void check_assertions(const Forms& all_a, const Forms& all_b) {
  Util::Voice& voice = Util::voice();
  // Trivial assertions are dropped before the decider is asked, so the number of failures refers
  // to real ones.
  const auto is_real = [](Form f) { return !is_trivial(f); };
  const Forms a = Util::filter(all_a, is_real), b = Util::filter(all_b, is_real);
  debug(1, [&] {
    return fmt::format("There are {} and {} (possibly trivial) assertions.\n", all_a.size(),
                       all_b.size());
  });
  debug(1, [&] {
    return fmt::format("There are {} and {} real assertions.\n\n", a.size(), b.size());
  });
  debug(6, [&] { return "\nAssertions from sequence A: " + paragraphs(a) + "\n\n"; });
  debug(6, [&] { return "\nAssertions from sequence B: " + paragraphs(b) + "\n\n"; });

  if (Util::contains(CmdLine::ignore_asserts, "Commute"))
    return voice.amsg("Assertions ignored: no verification.\n");
  // Both lists are proved before the test, so that the warning has both numbers even if the first
  // list already failed.
  const int failed_a = prove("assertions", a);
  const int failed_b = prove("assertions", b);
  if (failed_a || failed_b)
    voice.warn_unplaced("Commute: {} and {} assertions failed", failed_a, failed_b);
}

// Comparing the final states.

Form mk_lv_eqs(Ident x) { return smk_eq(mk_var(orderA_id(x)), mk_var(orderB_id(x))); }

/// The copies of `field` agree on the objects of its class that are in both copies of `alloc`.
Form prepare_fld_eqs(Ident alloc, Ident field) {
  debug(2, "\n!!! Entering mk_*_fld_eqs. !!!\n");
  const Form o = mk_var("framedObj");
  // An object that only one order has allocated is not compared. The third set is the class of the
  // field, C for C.f. It is the same for both orders, as equivalent_final leaves class names
  // unrenamed.
  const Form is_compared =
      mk_and({mk_elem(o, mk_var(orderA_id(alloc))), mk_elem(o, mk_var(orderB_id(alloc))),
              mk_elem(o, mk_var(Util::unqualify_getting_module(field.str())))});
  const Form agree =
      mk_eq(mk_fieldRead(mk_var(orderA_id(field)), o), mk_fieldRead(mk_var(orderB_id(field)), o));
  return mk_forall(o.name(), mk_object_type(), smk_impl(is_compared, agree));
}

/// The names given with -commute, by kind.
struct Finals {
  Idents fields;
  Idents vars;

  explicit Finals(const Program& program) {
    // The split decides the form of the comparison: a variable is compared directly, a field
    // object by object.
    for (Ident x : commute_names()) (AstUtil::is_field(x, program) ? fields : vars).push_back(x);
  }

  /// That the two orders agree on them, in the state where each variable `x` is called `name(x)`.
  Forms agree(const NameFunction& name) const {
    // `name` is applied before the renaming by order. With init, this equates the A and B copies
    // of init(x); with the identity, those of x itself. The allocation set goes through `name`
    // too, so the objects compared are those allocated in that same state.
    Forms equations = Util::map(vars, [&](Ident x) { return mk_lv_eqs(name(x)); });
    for (Ident f : fields) equations.push_back(prepare_fld_eqs(name(alloc_set_name), name(f)));
    return equations;
  }
};

void debug_variables(const Finals& finals, const Idents& arguments, const Idents& in_a,
                     const Idents& in_b) {
  // The sets computed below serve the debug output alone.
  if (!debug_is_on()) return;
  const Idents globals = Util::concat(Idents{alloc_set_name, array_class_name},
                                      Util::union_of(commute_names(), arguments));
  print_ident_list(1, "total vars", Util::union_of(in_a, in_b));
  print_ident_list(1, "local vars",
                   Util::concat(Util::map(Util::difference(in_a, globals), orderA_id),
                                Util::map(Util::difference(in_b, globals), orderB_id)));
  print_ident_list(1, "global vars", globals);
  print_ident_list(1, "finals", commute_names());
  print_ident_list(1, "final flds", finals.fields);
  print_ident_list(1, "final vars", finals.vars);
}

/// The label explains the decider's report of a failure, which is the good outcome here.
bool is_contradictory(Form premise) {
  // A premise that the decider cannot show to imply False counts as free of contradiction.
  return Decider::valid(mk_comment("sanity check, meant to fail", smk_impl(premise, mk_false())));
}

/// In debug mode, a contradiction ends the run.
void sanity_check(Form premise) {
  debug(1, "Starting sanity check...\n");
  const Form check = mk_comment("sanity check", smk_impl(premise, mk_false()));
  debug(5, [&] { return short_string_of_form(check); });
  if (Decider::valid(check)) {
    debug(1, [&] {
      return "Failed sanity check with formula:\n\n" + short_string_of_form(check) + "\n";
    });
    // From a contradictory premise every goal follows, so proving the goals would say nothing
    // about the two orders.
    Util::voice().fail("equivalent_final: proved false");
  }
  debug(1, "Sanity Check succeeded!\n");
}

bool equivalent_final(const Program& program, const Idents& arguments, Form post_a, Form post_b) {
  debug(1, "\n!!! Entering equivalent_final. !!!\n");
  print_ident_list(1, "calls_args (= calls arguments)", arguments);
  debug_formula(4, "postcondition of execution A: ", post_a);
  debug_formula(4, "postcondition of execution B: ", post_b);

  const Idents classes = AstUtil::get_class_names(program);
  // Class names are taken out before the renaming, so that both postconditions and prepare_fld_eqs
  // speak of the same sets of objects. The other free variables need a copy for each order: with
  // shared names, the premise would force the two final states to be equal.
  const Idents in_a = Util::difference(fv(post_a), classes);
  const Idents in_b = Util::difference(fv(post_b), classes);
  // If x is free in both postconditions, final_a speaks of orderA_id(x) and final_b of
  // orderB_id(x).
  const Form final_a = subst(mk_rename_map(in_a, orderA_id), post_a);
  const Form final_b = subst(mk_rename_map(in_b, orderB_id), post_b);

  const Finals finals(program);
  // The agreement on the init names is what links the two executions. Without it, the A and B
  // copies would have nothing in common but the arguments, and a variable that both orders leave
  // alone could not be proved equal.
  const Form premise = smk_and(
      Util::concat(finals.agree(init), Util::map(arguments, mk_lv_eqs), Forms{final_a, final_b}));
  // There is one goal for each name, so a failure can be traced to the variable or field that
  // differs.
  const Forms goals =
      Util::map(finals.agree(std::identity()), [&](Form same) { return smk_impl(premise, same); });

  debug_variables(finals, arguments, in_a, in_b);
  debug_formula(4, "final_formula_A: ", final_a);
  debug_formula(4, "final_formula_B: ", final_b);
  debug_formula(5, "formulae lhs: ", premise);
  // In debug mode a contradictory premise ends the run before the goals are tried, so the return
  // statement need not ask again. Otherwise the question comes last, and only once all the goals
  // are proved.
  if (debug_is_on()) sanity_check(premise);
  debug(5, [&] { return "final formulae:\n" + paragraphs(goals) + "\n"; });

  // The premise takes the preconditions for granted, proved or not. If one order cannot meet them,
  // the goals hold for no better reason than that.
  return prove("formulae", goals) == 0 && (debug_is_on() || !is_contradictory(premise));
}

}  // namespace

Idents commute_names() { return {CmdLine::commute_fields.begin(), CmdLine::commute_fields.end()}; }

bool is_trivial(Form f) { return skip_decorations(f) == mk_true(); }

bool object_sections_commute(const MethodInfo& a, const MethodInfo& b) {
  debug(1, "\n!!! Entering object_sections_commute. !!!\n");
  // Each section is extracted once and used in both orders. Its names have to be the same in A and
  // B, since equivalent_final pairs the two copies of an argument by name.
  const CodeSection code_a = extract_code(a, Util::fresh_name);
  // The two methods can be the same one, as first_commutes also pairs a method with itself. The
  // separate receiver is then what keeps the proof from being limited to repeated calls on one
  // object.
  const CodeSection code_b = on_any_receiver(extract_code(b, Util::fresh_name));
  const Command start = assume_not_null(this_name);
  const Command order_a =
      desugar_order("A", a, AstUtil::smk_cmd_seq({start, code_a.command, code_b.command}));
  // Order B starts with the section of `b` and is therefore desugared as code of b's class. Both
  // orders begin with the same assumption about `this`.
  const Command order_b =
      desugar_order("B", b, AstUtil::smk_cmd_seq({start, code_b.command, code_a.command}));

  debug(2, "Computing strongest postconditions...");
  // Both executions start from True with no obligations, so nothing is assumed about the initial
  // state at this stage. What the two initial states have in common is added by equivalent_final.
  const auto after_a = Strongest_postcondition::sp_noloops({mk_true(), {}}, order_a);
  const auto after_b = Strongest_postcondition::sp_noloops({mk_true(), {}}, order_b);
  debug(2, "  done\n");

  check_assertions(after_a.obligations, after_b.obligations);
  return equivalent_final(*a.program, Util::concat(code_a.arguments, code_b.arguments),
                          after_a.formula, after_b.formula);
}

}  // namespace vanto::Commute
