/*
 * Chooses the first predicates by carrying assertions backwards over the transitions and
 * collecting the variables that turn up in them. Depending on the options, it then adds sets of
 * objects reachable by a loop's iterator, and the objects that a transition havocs. The variable
 * predicates must come first, since the iterators are looked for among them. The precondition is
 * pruned last, when the predicates of the initial location are settled.
 */
#include "fenwa/setup/initial_predicates.h"

#include <algorithm>

#include "fenwa/formulas.h"
#include "fenwa/options.h"
#include "form/alpha_equality.h"
#include "form/builders.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/old_state.h"
#include "form/rewrite/rules.h"
#include "form/sequent.h"
#include "form/simplifying_builders.h"
#include "form/special_predicates.h"
#include "form/type_builders.h"
#include "util/fresh_names.h"
#include "util/lists.h"
#include "util/strings.h"

namespace vanto::FenwaProgram {

using namespace FormUtil;
using namespace FenwaPred;

namespace {

/// For each location, what must hold there for the assertions further on.
using AssertionMap = std::map<ProgramPoint, Forms>;

// Havoc and guard are included by turning the whole guarded command into basic commands, so
// variables of the guard can show up in the result.
Form pull_back(const Program& program, const GuardedCommand& gc, Form f) {
  return FenwaUtil::normalize_form(FenwaUtil::BoolLiterals::Keep,
                                   program.wp(gc_to_basic_commands(gc), f));
}

AssertionMap own_assertions(const Program& program) {
  AssertionMap map;
  for (const auto& [pp, location] : program.locations)
    for (const auto& [path, formula] : location.asserts)
      map[pp].push_back(TermRewrite::rewrite(Polarity::Goal, {TermRewrite::rewrite_tree()}, {},
                                             pull_back(program, path, formula))
                            .first);
  return map;
}

/// The variables of `f` that can have a predicate, but for those of its labelled assumptions only.
TypedIdents prog_vars(const Program& program, Form f) {
  Sequent s = sequent_of_form(f);
  // Labelled assumptions help a proof but are not what is to be shown, so their variables alone
  // give no reason for a predicate.
  std::erase_if(s.assumptions, is_labelled);
  TypedIdents vars;
  for (Ident x : fv(form_of_sequent(s))) {
    const std::optional<Type> type = lookup_type(program.env, x);
    if (!type || is_oldname(x) || x == "Object") continue;
    // A variable of another type, such as an integer, gets no predicate of its own.
    if (is_object_type(*type) || is_bool_type(*type) || *type == mk_objset_type())
      vars.push_back({x, *type});
  }
  return vars;
}

/// Does the location get a predicate that it did not have?
bool add_var_preds(Program& program, ProgramPoint pp, const Forms& formulas) {
  Preds& preds = get_location(program, pp).preds;
  const std::size_t known = preds.size();
  for (Form f : formulas)
    for (const TypedIdent& v : prog_vars(program, f))
      preds = union_preds(preds, {add_var_pred_decl(pp, v)});
  return preds.size() > known;
}

void derive_var_preds(Program& program) {
  // Works in rounds, each one transition further back. If `x ~= null` is asserted at a location
  // that `x := y` leads to, the first round adds `x` there, and the second adds `y` at the source.
  for (AssertionMap map = own_assertions(program); !map.empty();) {
    // The test itself adds the predicates. A location that gains none is not followed further
    // back, which also ends the loop on cycles: the variables come from the finite environment.
    std::erase_if(map, [&](const auto& e) { return !add_var_preds(program, e.first, e.second); });
    AssertionMap earlier;
    for (const auto& [pp, location] : program.locations)
      for (const auto& [gc, target] : location.transitions)
        if (map.contains(target))
          for (Form f : map.at(target)) earlier[pp].push_back(pull_back(program, gc, f));
    map = std::move(earlier);
  }
}

/// The fields along which the loops at this location advance `x`.
Forms advancing_fields(const Program& program, const Location& location, Form x) {
  Forms fields;
  for (const auto& [gc, target] : location.transitions) {
    Form field, object;
    // Looks at transitions from the location to itself: for a body with `x := next x`, the weakest
    // precondition of `x` is `next x`, so `next` is a field.
    if (target == location.pp &&
        match(program.wp(gc.commands, x), through_types(app(&field, &object))) &&
        !field.is_const() && equal(object, x))
      fields.push_back(field);
  }
  return fields;
}

/// The objects that `x` reaches along the fields.
Form iterator_def(Form x, const Forms& fields) {
  // For the fields `f` and `g` this builds the set of all `a` such that `x` reaches `a` by steps
  // from `a` to `b` with `f a = b` or `g a = b`. Zero steps count, so `x` is in the set. The first
  // name is bound twice: in `steps` it belongs to the lambda, in the last argument to the
  // comprehension.
  const TypedIdents ends = {{Util::fresh_name("x"), mk_object_type()},
                            {Util::fresh_name("x"), mk_object_type()}};
  const Form from = mk_var(ends[0].name), to = mk_var(ends[1].name);
  const Form steps =
      smk_or(Util::map(fields, [&](Form field) { return mk_eq(Form::app(field, {from}), to); }));
  const Form reached =
      Form::app(mk_var(rtrancl_pt_name), {Form::binder(Lambda, ends, steps), x, from});
  return Form::binder(Comprehension, {ends[0]}, reached);
}

void derive_iterators(const Program& program, Location& location) {
  Preds iterators;
  for (const PredDecl& pred : Util::filter(location.preds, is_variable)) {
    const TypedIdent v = get_ident(pred);
    const Form x = mk_typedvar(v.name, v.type);
    const Forms fields = advancing_fields(program, location, x);
    if (!fields.empty())
      iterators.push_back(add_pred_by_def(iterator_def(x, fields), {.inherit_to = {location.pp}}));
  }
  location.preds = union_preds(iterators, location.preds);
}

void derive_havoc_preds(Program& program, const Location& location) {
  for (const auto& [gc, target] : location.transitions) {
    Preds& preds = get_location(program, target).preds;
    // The predicate goes to the target, where the new value of the variable is first seen.
    for (const TypedIdent& v : gc.havoc)
      if (is_object_type(v.type)) preds = union_preds({add_var_pred_decl(target, v)}, preds);
  }
}

bool is_unused_type_fact(const Preds& preds, Form fact) {
  constexpr std::string_view suffix = "_type";
  std::string label;
  if (!match(fact, labelled(&label, _)) || !label.ends_with(suffix)) return false;
  // The label `tmp_1_type` gives the variable `tmp_1`. The fact is unused if that name contains
  // `tmp` and no predicate definition mentions the variable.
  const Ident x = label.substr(0, label.size() - suffix.size());
  return Util::substring("tmp", x.str()) && std::ranges::none_of(preds, [&](const PredDecl& p) {
           return contains_var(p.pred_def, x);
         });
}

}  // namespace

void derive_initial_predicates(Program& program) {
  derive_var_preds(program);
  for (auto& [pp, location] : program.locations) {
    if (FenwaOptions::iterator_preds) derive_iterators(program, location);
    if (FenwaOptions::abstract_final) derive_havoc_preds(program, location);
  }
  Forms facts = FenwaUtil::split_conjuncts(program.precondition);
  // Looks at the predicates of the initial location alone, as the precondition is what holds
  // there.
  std::erase_if(facts,
                [&](Form f) { return is_unused_type_fact(initial_location(program).preds, f); });
  program.precondition = smk_and(facts);
}

}  // namespace vanto::FenwaProgram
