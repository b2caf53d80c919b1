/*
 * Reads off a command what its loops test and change, and derives candidate comparisons from that.
 * Loop depth and modified variables come from a recursion over the children that passes over proof
 * statements, while the functions built on `steps_of` fail on such a statement.
 * `get_loop_variables` traces a test back through the pre-body, and `changing_loop_variables`
 * keeps those that are also modified. `make_loop_variable_comparisons` draws on both kinds of
 * function, and on the types of the variables, to pair what the loop changes with what it leaves
 * alone.
 */
#include "analyses/inference/loop_analysis.h"

#include <algorithm>

#include "analyses/inference/dependencies.h"
#include "analyses/inference/environment.h"
#include "analyses/inference/steps.h"
#include "ast/command_variables.h"
#include "ast/command_walk.h"
#include "ast/print_ast.h"
#include "form/builders.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/old_state.h"
#include "form/print_form.h"
#include "form/type_builders.h"
#include "form/walk.h"
#include "util/lists.h"
#include "util/strings.h"

namespace vanto::LoopInvariantInference {

using namespace Ast;
using namespace FormUtil;
using PrintForm::wr_form;

namespace {

constexpr ConstValue comparison_ops[] = {Lt, Gt, LtEq, GtEq};

bool is_comparison(Form f) { return Util::contains(comparison_ops, f.op()); }

// With `AfterPreBody` the formulas of a pre-body come before the test that they prepare, and those
// of the post-body after it.
Forms forms_in(const Command& c, std::string_view operation) {
  Forms forms;
  for (const Command* step : steps_of(c, LoopTest::AfterPreBody, operation))
    Util::append(forms, formulas_of(*step));
  return forms;
}

std::string spaced(const Idents& names) {
  return Util::join("", names, [](Ident x) { return x.str() + " "; });
}

std::string indented(const Forms& fs) {
  return Util::join("", fs, [](Form f) { return "\t" + wr_form(f) + "\n"; });
}

/// The variable that a comparison is about; an annotated one is preferred.
std::optional<Ident> compared_variable(Form f) {
  // `op_commuted` accepts the variable on either side, so `i < n` and `0 < i` both yield `i`. A
  // comparison without a bare variable, such as `a + 1 < b + 1`, yields nothing.
  Ident x;
  if (is_comparison(f) &&
      match(f, either(op_commuted(f.op(), typed(var(&x)), _), op_commuted(f.op(), var(&x), _))))
    return x;
  return std::nullopt;
}

// Turns comparisons found in the code into candidates. The two lists must not overlap, or a
// variable could be compared with itself.
struct ComparisonMaker {
  TypedIdents modified;
  TypedIdents unchanged;

  /// `found`, with the comparisons that those in `f` suggest in front.
  Forms collect(Forms found, Form f) const {
    // The descent stops at a comparison that has a variable of its own; any other operator is
    // searched through its arguments. Results are put in front of `found` without removing
    // repetitions, so a variable compared twice in the code contributes its candidates twice.
    f = skip_types(f);
    if (const std::optional<Ident> x = compared_variable(f)) {
      Util::voice().amsg("MATCHED: " + wr_form(f) + "\n");
      return Util::concat(comparisons_of(*x), found);
    }
    if (f.op() != NoOp)
      for (Form arg : f.args()) found = collect(std::move(found), arg);
    return found;
  }

  Forms comparisons_of(Ident x) const {
    // A variable missing from `modified` has no type here and yields nothing, which keeps out
    // comparisons between two unchanged variables. If the loop changes the integer `i` and leaves
    // the integers `n` and `k` and a boolean alone, the result is eight comparisons: four of `i`
    // with `n`, then four with `k`.
    const std::optional<Type> type = lookup_type(modified, x);
    if (!type) return {};
    const Idents partners =
        names_of(Util::filter(unchanged, [&](const TypedIdent& v) { return v.type == *type; }));
    Util::voice().amsg("COMPARE WITH: " + spaced(partners) + "\n\n");
    Forms comparisons;
    for (Ident partner : partners)
      for (ConstValue op : comparison_ops)
        comparisons.push_back(Form::app(op, {mk_var(x), mk_var(partner)}));
    return comparisons;
  }
};

}  // namespace

std::vector<const Command*> get_loops(const Command& c) {
  return Util::filter(steps_of(c, LoopTest::First, "get_loops"),
                      [](const Command* step) { return step->is<Loop>(); });
}

// Loops side by side do not add up: two in sequence give 1, one inside another gives 2.
int get_loop_depth(const Command& c) {
  if (AstUtil::is_proof_statement(c)) return 0;
  int depth = 0;
  for (const Command* child : AstUtil::children(c)) depth = std::max(depth, get_loop_depth(*child));
  return c.is<Loop>() ? depth + 1 : depth;
}

// The cache is keyed by the address of a loop, so it may be used only while the commands stay in
// place and unchanged. The answer for a loop includes the loops nested in its post-body, which get
// entries of their own on the way.
Idents get_modified_variables(const Command& c, ModifiedCache& cache) {
  if (const std::optional<Ident> x = AstUtil::receiver_of_value(c)) return {*x};
  if (AstUtil::is_proof_statement(c)) return {};
  if (const auto* loop = c.as<Loop>()) {
    if (!cache.contains(loop)) cache.emplace(loop, get_modified_variables(*loop->post_body, cache));
    return cache.at(loop);
  }
  Idents modified;
  for (const Command* child : AstUtil::children(c))
    modified = Util::union_of(get_modified_variables(*child, cache), modified);
  return modified;
}

Forms find_forms_in_command(const Command& c) { return forms_in(c, "find_forms_in_command"); }

Forms get_code_forms(const Command& c) {
  return Util::remove_dups(forms_in(c, "get_code_forms_rec"));
}

Idents free_variables(Idents names, const Command& c) {
  for (const Command* step : steps_of(c, LoopTest::AfterPreBody, "free_variables")) {
    if (const std::optional<Ident> x = AstUtil::receiver_of_value(*step))
      names = Util::union_of(names, {*x});
    if (const std::optional<TypedIdent> x = AstUtil::allocated_variable(*step))
      names = Util::union_of(names, {x->name});
    for (Form f : AstUtil::evaluated_at_top(*step)) names = Util::union_of(names, fv(f));
  }
  return names;
}

Forms get_unique_boolean_formulas(Forms found, Form f) {
  f = skip_types(f);
  if (is_comparison(f)) return Util::set_add(f, std::move(found));
  if (f.op() != NoOp)
    for (Form arg : f.args()) found = get_unique_boolean_formulas(std::move(found), arg);
  return found;
}

// An equation with a variable on one side ends the descent and gives one name, even if both sides
// are variables. Other forms are searched through their children.
Idents get_candidates_for_substitution(Idents names, Form f) {
  if (Ident x; match(f, op_commuted(Eq, var(&x), _))) return Util::set_add(x, std::move(names));
  for_each_child(
      f, [&](Form child) { names = get_candidates_for_substitution(std::move(names), child); });
  return names;
}

// Labels and annotations on the test are ignored, but a compound test throws. With `t := i < n` in
// the pre-body, the test `t` leads back to `i` and `n`.
Idents get_loop_variables(const Loop& loop) {
  const Form test = skip_decorations(loop.condition);
  if (!test.is_var())
    throw InferenceFailure("get_loop_variables should not get:\n" + wr_form(test));
  const DependencyTable table = local_dependencies(*loop.pre_body);
  table.print_depend_tbl();
  return table.get_dep(test.name(), *loop.pre_body);
}

// Of `i` and `n` in the test `i < n`, only `i` is left when the loop does not assign `n`.
Idents changing_loop_variables(const Idents& modified, const Loop& loop) {
  return Util::intersect(get_loop_variables(loop), modified);
}

void report_loop_variables(const Loop& loop) {
  Util::Voice& voice = Util::voice();
  voice.amsg("Inferring loop invariant for:\n\t" + PrintAst::pr_command(loop) + "\n");
  for (Ident x : get_loop_variables(loop)) voice.amsg("loop variable: " + x.str() + "\n");
}

Forms make_loop_variable_comparisons(const TypedIdents& variables, const Loop& loop,
                                     const std::vector<const Loop*>& enclosing) {
  // The walks take a `Command`, so the loop is copied into one. The cache then refers to that copy
  // and must not outlive it.
  const Command whole = loop;
  ModifiedCache cache;
  const Idents modified = get_modified_variables(whole, cache);
  const Idents own = changing_loop_variables(modified, loop);
  Idents outer;
  // The variables of the enclosing loops are held against what this loop modifies, not against
  // what the enclosing ones do. `own` and `outer` go into the report alone, yet a compound test in
  // any of these loops still throws.
  for (const Loop* around : enclosing)
    Util::append(outer, changing_loop_variables(modified, *around));

  ComparisonMaker maker;
  // Each typed variable lands in exactly one list. A modified variable that is absent from
  // `variables` lands in neither and so gets no comparisons.
  for (const TypedIdent& v : variables)
    (Util::contains(modified, v.name) ? maker.modified : maker.unchanged).push_back(v);
  Util::Voice& voice = Util::voice();
  voice.amsg("LOOP VARIABLES: " + spaced(own) + "\nOUTER LOOP VARIABLES: " + spaced(outer) +
             "\nUNMODIFIED VARIABLES: " + spaced(names_of(maker.unchanged)) +
             "\nMODIFIED VARIABLES: " + spaced(modified) + "\n\n" + wr_form(loop.condition) + "\n");

  const Forms forms = find_forms_in_command(whole);
  Forms unique, comparisons;
  // `unique` is only printed; the candidates come from `collect`, which sees every formula of the
  // loop, its test and nested loops included.
  for (Form f : forms) {
    unique = get_unique_boolean_formulas(std::move(unique), f);
    comparisons = maker.collect(std::move(comparisons), f);
  }
  voice.amsg("FORMS:\n" + indented(forms) + "UNIQUE:\n" + indented(unique) + "\nCOMPARISONS:\n" +
             indented(comparisons));
  return comparisons;
}

Form make_eq_to_old(Ident x) { return mk_def(x, mk_var(oldname(x))); }

const ProcHeader& get_callee_header(const ProcCall& call) {
  if (!call.header) throw InferenceFailure("get_callee_header: not found for " + call.name.str());
  return *call.header;
}

std::string string_of_command(const Command& c) {
  if (const auto* test = c.as<If>()) return "if: " + wr_form(test->condition) + "\n";
  if (const auto* loop = c.as<Loop>()) return "loop: " + wr_form(loop->condition) + "\n";
  return PrintAst::pr_command(c);
}

}  // namespace vanto::LoopInvariantInference
