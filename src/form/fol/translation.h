// The translation of a sequent into sorted first-order logic. It approximates: if the translated
// goal follows from the axioms and the translated hypotheses, the sequent is valid.
#pragma once

#include <vector>

#include "form/fol/final_form.h"
#include "form/fol/formula.h"
#include "form/sequent.h"
#include "util/common.h"

namespace vanto::FolTranslation {

/// A final formula, and what it came from.
struct Translated {
  Form source;
  Formula formula;
};

struct Translation {
  Formulas axioms;
  std::vector<Translated> hypotheses;
  Translated goal;
  SymbolSorts symbols;
};

/// Reads the options "TranslationMode", which is required, "Simplifications" and "SortGuards". A
/// variable that has the name of a sort predicate or of another symbol of the translation is
/// renamed. Whatever goes wrong is printed, and then thrown as a `Failure`.
Translation fol_of_form(const Common::Options& options, const Sequent& sequent);

/// The translation as a sequent of the specification logic, with the axioms as first assumptions.
Sequent awful_hack(const Sequent& sequent, const Common::Options& options);

/// Hides cardinalities, reachability, trees and images behind uninterpreted symbols.
Sequent remove_rtrancl_card(const Sequent& sequent);

}  // namespace vanto::FolTranslation
