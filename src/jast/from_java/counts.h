// How many constructs of each kind the conversion has met; `-printcounts` shows them.
#pragma once

#include <map>
#include <string>

#include "util/ident.h"

namespace vanto::Javajast {

enum class Counted {
  Statement,  ///< classes, fields and methods count as statements too
  Method,
  Specvar,
  LocalSpecvar,
  Invariant,
  LoopInvariant,
  Note,
  NoteWithHints,  ///< these count as `Note` too
  Localize,
  Assuming,
  Mp,
  PickAny,
  Instantiate,
  Witness,
  PickWitness,
  Cases,
  Induct,
  ShowedCase,
  Contradict,
  FalseIntro,
};

class Counts {
 public:
  /// Counts one construct, unless it stands in one of the library's classes.
  void add(Ident class_name, Counted kind);
  int operator[](Counted kind) const;

  /// The statements that are trusted without proof, in whatever class.
  int assumptions = 0;

 private:
  std::map<Counted, int> counts_;
};

/// A list with one line for each kind, then the same numbers as a row of a LaTeX table.
std::string string_of_counts(const Counts& counts);

}  // namespace vanto::Javajast
