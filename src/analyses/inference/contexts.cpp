/*
 * Walks formulas for field accesses, groups the accessed objects by field, and uses the groups to
 * join classes of expressions. Collecting comes first and can add many formulas to one map, which
 * the merging then reads. A separate walk turns a command into plain formulas.
 */
#include "analyses/inference/contexts.h"

#include "analyses/inference/steps.h"
#include "form/builders.h"
#include "form/match.h"
#include "form/print_form.h"
#include "form/walk.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"

namespace vanto::LoopInvariantInference {

using namespace Ast;

void add_to_context_map(ContextMap& map, const Context& context, const Expr& e) {
  if (const auto known = Util::find_binding(context, map); known != map.end())
    known->second = Util::set_add(e, std::move(known->second));
  else
    map.push_back({context, {e}});
}

void collect_contexts(const Scope& scope, ContextMap& map, Form f) {
  Form field, object;
  const auto access = [&](ConstValue c, auto... value) {
    return op(c, through_types(&field), through_types(&object), value...);
  };
  // The children are visited even after a match, so nested accesses count too: `x.f.g` records
  // `x.f` under `g` and then `x` under `f`.
  if (match(f, either(access(FieldRead), access(FieldWrite, _))))
    add_to_context_map(map, {Context::Kind::HasField, field}, expr_of_form(scope, object));
  // An object that mentions a bound variable must carry its binding, or it would pass for a free
  // variable of the same name.
  const Scope inner = f.is_binder() ? current_scope(scope, f.vars()) : scope;
  for_each_child(f, [&](Form child) { collect_contexts(inner, map, child); });
}

void incorporate_context(EquivClasses& classes, const ContextMap& map) {
  // A context with a single expression changes nothing, as `make_all_equivalent` wants at least
  // two.
  for (const auto& [context, exprs] : map) classes.make_all_equivalent(exprs);
}

Forms reduce_to_formulas(const Command& c) {
  Forms formulas;
  for (const Command* step : steps_of(c, LoopTest::First, "reduce_to_formulas")) {
    const Forms own = formulas_of(*step);
    // An assignment must have at least one formula, its value, for `front` to be valid. Other
    // formulas are taken over as they are, but those of an array allocation only if there is
    // exactly one.
    if (const std::optional<Ident> x = assigned_variable(*step))
      formulas.push_back(FormUtil::mk_def(*x, own.front()));
    else if (!step->is<ArrayAlloc>() || own.size() == 1)
      Util::append(formulas, own);
  }
  return formulas;
}

void print_context(const Context& context) {
  const std::string kind = context.kind == Context::Kind::ElementOf ? "elementOf:"
                           : context.kind == Context::Kind::HasField
                               ? "hasField"
                               : fmt::format("argument {} of:", context.position);
  Util::voice().amsg(kind + " " + PrintForm::wr_form(context.form) + "\n");
}

void print_context_map(const ContextMap& map) {
  Util::Voice& voice = Util::voice();
  for (const auto& [context, exprs] : map) {
    print_context(context);
    for (const Expr& e : exprs) voice.amsg(string_of_expr(e) + "\n");
    voice.amsg("\n");
  }
}

}  // namespace vanto::LoopInvariantInference
