/*
 * Replaces set comprehensions by set variables and, for formulas, also builds an approximation in
 * which the affected atoms are gone. `formula` descends through the connectives and tracks
 * polarity, `term` searches the atoms for cardinality operators, and `name_comprehensions` does
 * the replacement below those. All three share the caller's map from comprehensions to variables,
 * which grows during the walk; the result with variables has its meaning only together with that
 * map. A part without replacements comes back unchanged, and the public functions detect by
 * comparison that there was nothing to do.
 */
#include "form/counted_comprehensions.h"

#include "form/accessors.h"
#include "form/builders.h"
#include "form/large_formulas.h"
#include "form/match.h"
#include "form/print_form.h"
#include "form/simplifying_builders.h"
#include "form/type_builders.h"
#include "util/errors.h"
#include "util/fresh_names.h"

namespace vanto::LargeFormUtils {

using namespace FormUtil;

namespace {

/// `f` with `fn` applied under its annotation, or to its head and then to its arguments from the
/// last to the first. Other formulas stay.
Form map_parts(Form f, const auto& fn) {
  if (f.is_typed()) return Form::typed(fn(f.inner()), f.type());
  // Binders stay closed: a comprehension below one may mention its bound variables, which a set
  // variable outside cannot depend on.
  if (!f.is_app()) return f;
  const Form head = fn(f.head());
  Forms args = f.args();
  for (auto arg = args.rbegin(); arg != args.rend(); ++arg) *arg = fn(*arg);
  return Form::app(head, args);
}

/// Each operation gives its argument back if there is nothing to replace.
class Extraction {
 public:
  explicit Extraction(ComprehensionMap& sets) : sets_(sets) {}

  Form name_comprehensions(Form f) {
    if (!f.contains(Comprehension)) return f;
    // The map is keyed by the formula under the annotation, so annotated and bare uses of a
    // comprehension look up the same entry.
    if (f.is_typed() && f.inner().is_binder(Comprehension)) {
      return mk_typedvar(variable_for(f.inner(), f.type()).name, f.type());
    }
    if (!f.is_binder(Comprehension))
      return map_parts(f, [&](Form part) { return name_comprehensions(part); });
    const Types types = types_of(f.vars());
    if (types.empty()) return mk_emptyset();
    // Without an annotation, a comprehension is named only if the map has it already or its
    // variable types pass the finiteness test. Otherwise it stays in place.
    if (!sets_.contains(f) && !is_finite_type_list(types)) return f;
    // One bound variable of type `int` gives a set of `int`; two variables, `int` and `bool`, give
    // a set of pairs.
    const TypedIdent set =
        variable_for(f, mk_set_type(types.size() == 1 ? types.front() : Type::prod(types)));
    return mk_typedvar(set.name, set.type);
  }

  Form term(Form t) {
    if (!t.contains(Comprehension)) return t;
    const bool counts =
        t.op() == Card || t.op() == Cardeq || t.op() == Cardleq || t.op() == Cardgeq;
    // Only below a cardinality operator are comprehensions named. In `card({x. p}) = 2` the walk
    // passes the equation, reaches `card` and yields `card(S) = 2`, while `y : {x. p}` is left
    // alone.
    return counts ? name_comprehensions(t) : term_parts(t);
  }

  // An assumption may only be weakened and a goal only strengthened, so that a proof of the
  // approximation also proves the original. Polarity therefore flips under a negation and in the
  // premise of an implication.
  Extracted<Form> formula(Form f, Polarity polarity) {
    Form a, b, c;
    if (f.is_typed()) return annotated(f, polarity);
    if (!f.is_app()) return {f, f};
    if (match(f, either(op_args(And), op_args(Or), op_args(MetaAnd), op_args(Comment), op_args(Old),
                        op_args(BoolConst)))) {
      const auto [exact, approximate] = formulas(f.args(), polarity);
      return {Form::app(f.head(), exact), Form::app(f.head(), approximate)};
    }
    if (match(f, op(Not, &a))) {
      const auto [exact, approximate] = formula(a, opposite(polarity));
      // Returns `f` itself, as `smk_not` might simplify and make an untouched formula look
      // changed.
      if (exact == a) return {f, f};
      return {smk_not(exact), smk_not(approximate)};
    }
    if (match(f, either(op(Impl, &a, &b), op(MetaImpl, &a, &b)))) {
      const Extracted<Form> premise = formula(a, opposite(polarity));
      return join(f.op(), premise, formula(b, polarity));
    }
    const bool is_equation = match(f, either(op(Eq, &a, &b), op(MetaEq, &a, &b)));
    // The two sides of an equivalence occur in both polarities, so it is split into two
    // implications, each approximated on its own. An equation is treated this way only if both
    // sides are recognisably boolean; otherwise it is an atom.
    if (is_equation ? is_bool_form(a) && is_bool_form(b) : match(f, op(Iff, &a, &b))) {
      const Extracted<Form> forth = formula(mk_impl(a, b), polarity);
      // If one direction is unchanged, neither side had anything to replace, and the original is
      // kept instead of the split.
      if (forth.with_variables == mk_impl(a, b)) return {f, f};
      return join(And, forth, formula(mk_impl(b, a), polarity));
    }
    if (match(f, op(Ite, &c, &a, &b))) {
      // The condition occurs in both polarities as well, hence the two guarded cases. They replace
      // the `Ite` only if something in them changed.
      const Form cases = mk_and({mk_impl(c, a), mk_impl(mk_not(c), b)});
      const Extracted<Form> result = formula(cases, polarity);
      return result.with_variables == cases ? Extracted<Form>{f, f} : result;
    }
    const Form atom = term_parts(f);
    if (atom == f) return {f, f};
    // A changed atom becomes true in an assumption and false in a goal. For the assumption
    // `~(card({x. p}) = 2)` the atom has goal polarity and becomes false, so its negation holds
    // and assumes nothing. A changed `MetaEq` comes back as `Eq`.
    return {is_equation ? Form::app(Eq, atom.args()) : atom,
            mk_bool(polarity == Polarity::Assumption)};
  }

  /// From the last formula to the first.
  Extracted<Forms> formulas(const Forms& fs, Polarity polarity) {
    Extracted<Forms> result = {fs, fs};
    for (std::size_t i = fs.size(); i-- > 0;) {
      const auto [exact, approximate] = formula(fs[i], polarity);
      result.with_variables[i] = exact;
      result.approximation[i] = approximate;
    }
    return result;
  }

 private:
  // `type` matters for a new entry only; a known comprehension keeps the variable and type of its
  // first use.
  TypedIdent variable_for(Form comprehension, Type type) {
    const auto known = sets_.find(comprehension);
    if (known != sets_.end()) return known->second;
    return sets_[comprehension] = {Util::fresh_name("S"), type};
  }

  Form term_parts(Form t) {
    return map_parts(t, [&](Form part) { return term(part); });
  }

  Extracted<Form> annotated(Form f, Polarity polarity) {
    if (f.type() != mk_bool_type()) {
      throw Failure("A formula should be boolean, but it is not:\n" + PrintForm::wr_form(f) +
                    ".\n");
    }
    const auto [exact, approximate] = formula(f.inner(), polarity);
    return {Form::typed(exact, f.type()), Form::typed(approximate, f.type())};
  }

  static Extracted<Form> join(ConstValue op, const Extracted<Form>& a, const Extracted<Form>& b) {
    return {Form::app(op, {a.with_variables, b.with_variables}),
            Form::app(op, {a.approximation, b.approximation})};
  }

  ComprehensionMap& sets_;
};

std::optional<Form> if_changed(Form before, Form after) {
  return after == before ? std::nullopt : std::optional(after);
}

}  // namespace

// Names comprehensions wherever they occur outside other binders, counted or not, unlike the
// extraction functions below.
std::optional<Form> convert_comprehensions_to_vars(Form f, ComprehensionMap& sets) {
  return if_changed(f, Extraction(sets).name_comprehensions(f));
}

std::optional<Form> extract_cardinalities_of_comprehensions_of_term(Form term,
                                                                    ComprehensionMap& sets) {
  return if_changed(term, Extraction(sets).term(term));
}

std::optional<Extracted<Form>> extract_cardinalities_of_comprehensions_of_formula(
    Form f, Polarity polarity, ComprehensionMap& sets) {
  const Extracted<Form> result = Extraction(sets).formula(f, polarity);
  // Comparing one half is enough, because an untouched formula is returned in both.
  if (result.with_variables == f) return std::nullopt;
  return result;
}

std::optional<ExtractedSequent> extract_cardinalities_of_comprehensions_of_sequent(
    const Sequent& s) {
  ExtractedSequent result;
  // One extraction serves the assumptions and the goal, so a set counted in both gets one
  // variable. `card({x. p}) = 2 |- card({x. p}) > 0` becomes `card(S) = 2 |- card(S) > 0`, and its
  // approximation is `True |- False`.
  Extraction extraction(result.sets);
  const Extracted<Forms> assumptions = extraction.formulas(s.assumptions, Polarity::Assumption);
  const Extracted<Form> goal = extraction.formula(s.goal, Polarity::Goal);
  result.with_variables = {assumptions.with_variables, goal.with_variables};
  result.approximation = {assumptions.approximation, goal.approximation};
  if (result.with_variables == s) return std::nullopt;
  return result;
}

}  // namespace vanto::LargeFormUtils
