/*
 * Rewrites one basic command as a short list of simpler ones, chiefly havoc, assume, assert and
 * assignment. The dispatcher chooses by the command's type: procedure calls go to the call
 * desugaring, and kinds without a case of their own pass through unchanged. Both kinds of
 * allocation share one helper, so they update the allocated set alike. Order within a list
 * matters, since an assume may use only what was havocked or asserted before it.
 */
#include "ast/sast/basic_commands.h"

#include "ast/background.h"
#include "ast/command_builders.h"
#include "ast/debug_lines.h"
#include "ast/print_ast.h"
#include "form/builders.h"
#include "form/match.h"
#include "form/print_form.h"
#include "form/simplifying_builders.h"
#include "form/type_builders.h"
#include "util/fresh_names.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/overloaded.h"
#include "util/settings.h"

namespace vanto::Sast {

using namespace Ast;
using namespace AstUtil;
using namespace FormUtil;

namespace {

/// `x` becomes a new object of `class_name`, of which `more` holds as well.
Commands allocation(Ident x, Ident class_name, const Forms& more, const std::string& label) {
  const Form object = mk_var(x);
  const Forms fresh = {mk_neq(object, mk_null()), mk_notelem(object, alloc_set_var()),
                       mk_elem(object, mk_var(class_name))};
  // The assume must come before the assignment, because it says that x lies outside the allocated
  // set. Once x has been added that would be false, and everything after it would hold vacuously.
  return {mk_havoc({object}), mk_assume(smk_and(Util::concat(fresh, more)), label),
          mk_assign(alloc_set_name, alloc_with(x))};
}

Commands desugar_alloc(const Program& program, const Alloc& alloc) {
  const Ident x = alloc.target.name;
  return allocation(x, alloc.class_name, {Background::get_unalloc_lonely_xid(program, x)},
                    "AllocatedObject");
}

Commands desugar_array_alloc(const Site& site, const ArrayAlloc& alloc) {
  const std::optional<Form> length = array_length_of(alloc, site.place());
  // Without a dimension there is no length to state, so the command yields an empty list after the
  // warning.
  if (!length) return {};
  const Ident x = alloc.target.name;
  // The bound index must not capture a variable of the length. With length `nli + 1`, a binder
  // also called `nli` would turn the upper bound into `nli < nli + 1`, which no index fails.
  const Ident index = length->free_names().contains("nli") ? Util::fresh_name("nli") : "nli";
  const Form array = mk_var(x), i = mk_var(index);
  // For length 3 this covers indices 0, 1 and 2; for length 0 it says nothing.
  const Form all_null = mk_forall(index, mk_int_type(),
                                  mk_impl(mk_and({mk_lteq(mk_int(0), i), mk_lt(i, *length)}),
                                          mk_eq(mk_arrayRead1(array, i), mk_null())));
  return allocation(x, array_class_name,
                    {mk_eq(mk_arrayLength(array), *length),
                     Background::get_unalloc_lonely_xid(site.program, x), all_null},
                    "AllocatedArrayObject");
}

Commands desugar_havoc(const Site& site, const Havoc& havoc) {
  TypedIdents targets;
  for (Form region : havoc.regions)
    for (Ident x : region_to_id(region, site.place())) targets.push_back({x, Type::universe()});

  // The condition is left out of the new havoc because the assume below carries it.
  Commands commands = {mkbasic(Havoc{havoc.regions, havoc.label, std::nullopt, havoc.ephemeral})};
  if (havoc.such_that) {
    // Some value must meet the condition, or the assume would be false and make every later goal
    // provable: `0 < x & x < 0` fails here. The targets are bound, so the values just havocked
    // play no part.
    commands.push_back(mk_assert(Form::binder(Exists, targets, havoc.such_that->formula),
                                 "HavocFeasible" + (havoc.label.empty() ? "" : "_" + havoc.label)));
    commands.push_back(mk_assume(havoc.such_that->formula, havoc.label));
  }
  return commands;
}

Commands desugar_instantiate(const Instantiate& command) {
  const std::optional<Form> instance = instance_of(command);
  if (!instance) {
    Util::voice().warn(command.place, "Not enough quantified variables in:\n{}\n",
                       Util::Quote(PrintAst::pr_basic_cmd(command)));
  }
  // When there is no instance, the assume merely repeats the asserted formula.
  return {mk_assert(command.formula, command.label),
          mk_assume(instance.value_or(command.formula), command.label)};
}

Commands desugar_mp(const Mp& mp) {
  Form premise, conclusion;
  if (!match(mp.formula, through_decorations(op(Impl, &premise, &conclusion)))) {
    Util::voice().warn(mp.place, "Arguments to 'mp' must have form 'p --> q':\n{}\n",
                       Util::Quote(PrintAst::pr_basic_cmd(mp)));
    // With `true` as premise and the whole formula as conclusion, the assume adds nothing beyond
    // the first assert.
    premise = mk_true();
    conclusion = skip_decorations(mp.formula);
  }
  // The conclusion may be assumed only after both the implication and its premise are asserted.
  return {mk_assert(mp.formula, mp.label), mk_assert(premise, mp.label),
          mk_assume(conclusion, mp.label)};
}

}  // namespace

Desugared desugar_basic(const Site& site, const BasicCommand& command) {
  debug([&] { return "desugar_basic: " + PrintAst::pr_basic_cmd(command); });
  // Calls are handled apart because their result also carries saved copies; the other cases fill
  // in only the commands.
  if (const auto* call = std::get_if<ProcCall>(&command))
    return desugar_procedure_call(site, *call);

  const bool proofs = CmdLine::proof_statements;
  return {
      std::visit(Overloaded{
                     [](const Skip&) { return Commands{}; },
                     [&](const Havoc& havoc) { return desugar_havoc(site, havoc); },
                     [&](const Alloc& alloc) { return desugar_alloc(site.program, alloc); },
                     [&](const ArrayAlloc& alloc) { return desugar_array_alloc(site, alloc); },
                     [&](const NoteThat& note) {
                       // With proof statements off, nothing is asserted, so the fact must not be
                       // assumed either.
                       if (!proofs) return Commands{};
                       return Commands{mkbasic(Assert{note}), mk_assume(note.formula, note.label)};
                     },
                     [&](const Instantiate& c) {
                       return proofs ? desugar_instantiate(c) : Commands{mk_skip()};
                     },
                     [&](const Mp& mp) { return proofs ? desugar_mp(mp) : Commands{mk_skip()}; },
                     [&](const auto&) { return Commands{mkbasic(command)}; },
                 },
                 command)};
}

Idents region_to_id(Form region, const Util::Place& where) {
  if (Ident x; match(region, through_types(var(&x)))) return {x};
  Util::voice().warn(where,
                     "sast.region_to_id: havoc of complex regions not supported, but got '{}'\n",
                     Util::Quote(PrintForm::short_string_of_form(region)));
  return {};
}

std::optional<Form> array_length_of(const ArrayAlloc& alloc, const Util::Place& where) {
  if (alloc.dimensions.empty()) {
    Util::voice().warn(where, "vcgen.wp_array_alloc: array with no dimensions");
    return std::nullopt;
  }
  // Extra dimensions only cause a warning: for dimensions 3 and 4 the length is 3.
  if (alloc.dimensions.size() > 1)
    Util::voice().warn(where, "vcgen.wp_array_alloc: multidim array");
  return alloc.dimensions.front();
}

Form alloc_with(Ident x) { return mk_cup(alloc_set_var(), mk_singleton(mk_var(x))); }

}  // namespace vanto::Sast
