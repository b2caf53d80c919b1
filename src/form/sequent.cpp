/*
 * Turns a formula into a sequent and back, and prints sequents and obligations. `sequent_of_form`
 * walks down the chain of implications and hands each premise to `split_premise`, which appends to
 * one shared list of assumptions. Labels are collected on the way down and put back around the
 * finished parts by `with_labels`.
 */
#include "form/sequent.h"

#include "form/builders.h"
#include "form/decorations.h"
#include "form/match.h"
#include "form/print_form.h"
#include "form/simplifying_builders.h"

namespace vanto::FormUtil {
namespace {

/// The texts of the labels around a formula, outermost first.
using Labels = std::vector<std::string_view>;

Form with_labels(const Labels& labels, Form f) {
  // Wrapping goes from the innermost label outwards, so the labels `a`, `b` give `a` around `b`
  // around `f`.
  for (auto label = labels.rbegin(); label != labels.rend(); ++label) f = mk_comment(*label, f);
  return f;
}

// `labels` is a stack shared by the whole recursion: each push is undone once the labelled part is
// split, so that its siblings do not inherit the label.
void split_premise(Form f, Labels& labels, Forms& assumptions) {
  const auto split = [&](Form part) { split_premise(part, labels, assumptions); };
  Form p, q;
  Forms disjuncts;
  if (is_labelled(f)) {
    labels.push_back(f.args()[0].string_value());
    split(f.args()[1]);
    labels.pop_back();
  } else if (f.op() == And || f.op() == MetaAnd) {
    for (Form conjunct : f.args()) split(conjunct);
  } else if (match(f, op(Not, op_args(Or, &disjuncts)))) {
    // The negated parts are split again. `~(a --> b | c)` yields `a`, `~b` and `~c`.
    for (Form disjunct : disjuncts) split(smk_not(disjunct));
  } else if (match(f, op(Not, op(Not, &p)))) {
    split(p);
  } else if (match(f, op(Not, op(Impl, &p, &q)))) {
    split(p);
    split(smk_not(q));
  } else {
    assumptions.push_back(with_labels(labels, f));
  }
}

}  // namespace

Sequent sequent_of_form(Form f) {
  Forms assumptions;
  Labels goal_labels;
  // Argument 1 is both the content of a label and the conclusion of an implication, so one step
  // serves both. `A & B ==> (C --> D)` gives the assumptions `A`, `B`, `C` and the goal `D`.
  for (f = skip_types(f);; f = skip_types(f.args()[1])) {
    if (is_labelled(f)) {
      goal_labels.push_back(f.args()[0].string_value());
    } else if (match(f, either(op(Impl, _, _), op(MetaImpl, _, _)))) {
      Labels labels;
      split_premise(f.args()[0], labels, assumptions);
    } else {
      return {std::move(assumptions), with_labels(goal_labels, f)};
    }
  }
}

Form form_of_sequent(const Sequent& s) {
  return s.assumptions.empty() ? s.goal : mk_metaimpl(smk_metaand(s.assumptions), s.goal);
}

Sequent strip_sq_types(const Sequent& s) { return map_sequent(s, strip_types); }

Obligation form_to_oblig(Form f) { return {Common::unknown_pos(), "", f}; }
// The formula becomes the goal as it stands; its implications are not turned into assumptions.
SqObligation form_to_sqob(Form f) { return {Common::unknown_pos(), "", {{}, f}}; }

std::string string_of_sequent(const Sequent& s) { return PrintForm::wr_form(form_of_sequent(s)); }

std::string short_string_of_sequent(const Sequent& s) {
  return PrintForm::short_string_of_form(form_of_sequent(s));
}

std::string name_of_oblig(const Obligation& ob) {
  return Common::string_of_pos(ob.pos) + " : " + ob.name;
}

std::string string_of_oblig(const Obligation& ob) {
  return name_of_oblig(ob) + " := \n" + PrintForm::wr_form(ob.form);
}

std::string short_string_of_oblig(const Obligation& ob) {
  return name_of_oblig(ob) + " := \n" + PrintForm::short_string_of_form(ob.form);
}

}  // namespace vanto::FormUtil
