// Sequents and proof obligations: what the provers are asked.
#pragma once

#include <string>

#include "form/form.h"
#include "util/common.h"

namespace vanto {

/// The claim that the assumptions together imply the goal.
struct Sequent {
  Forms assumptions;
  Form goal;
  friend bool operator==(const Sequent&, const Sequent&) = default;
};

/// A formula to prove, with where it comes from and what it checks.
struct Obligation {
  Common::SourcePos pos;
  std::string name;
  Form form;
};

struct SqObligation {
  Common::SourcePos pos;
  std::string name;
  Sequent sequent;
};

namespace FormUtil {

/// Follows the chain of implications, and splits each premise at its conjunctions and at negated
/// disjunctions and implications. A label in a premise goes to every assumption under it, and a
/// label on the chain goes to the goal.
Sequent sequent_of_form(Form f);
/// `assumptions ==> goal`, or the goal alone if there are none.
Form form_of_sequent(const Sequent& s);

/// `s` with `fn` applied to each assumption in order, and then to the goal.
template <class Fn>
Sequent map_sequent(Sequent s, Fn&& fn) {
  for (Form& assumption : s.assumptions) assumption = fn(assumption);
  s.goal = fn(s.goal);
  return s;
}

/// `strip_types` of every formula.
Sequent strip_sq_types(const Sequent& s);

// With no position and no name.
Obligation form_to_oblig(Form f);
SqObligation form_to_sqob(Form f);

std::string string_of_sequent(const Sequent& s);
std::string short_string_of_sequent(const Sequent& s);
/// `[C.m, place] : name`.
std::string name_of_oblig(const Obligation& ob);
/// That, and the formula on the next line.
std::string string_of_oblig(const Obligation& ob);
std::string short_string_of_oblig(const Obligation& ob);

}  // namespace FormUtil
}  // namespace vanto
