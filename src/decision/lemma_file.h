// The lemma file: facts that the user has proved elsewhere, and that are trusted. A sequent is
// valid if one of them implies it by a syntactic test. A lemma counts only where it is written as
// Vanto prints what it reads in it, as the pending theory writes it: its variables are the names
// that it binds by `!!x y.`, and its other names are Isabelle's constants.
#pragma once

#include <string>

#include "form/sequent.h"

namespace vanto::Vclemmas {

/// Adds the lemmas of `<run_name>-lemmas.thy`, if the working directory has that file, to those of
/// the earlier runs.
void init(const std::string& run_name);

/// Does a lemma imply `s`?
bool known_fact(const Sequent& s);

}  // namespace vanto::Vclemmas
