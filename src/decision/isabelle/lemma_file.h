// The lemma file: facts that the user has proved elsewhere, and that are trusted. A sequent is
// valid if one of them implies it by a syntactic test. A lemma counts only where it is written as
// Vanto prints what it reads in it, as the pending theory writes it: its variables are the names
// that it binds by `!!x y.`, and its other names are Isabelle's constants.
#pragma once

#include <string>
#include <string_view>

#include "form/sequent.h"

namespace vanto::Vclemmas {

/// Adds the lemmas of `<run_name>-lemmas.thy`, if the working directory has that file, to those of
/// the earlier runs.
void init(const std::string& run_name);

/// Does a lemma imply `s`?
bool known_fact(const Sequent& s);

/// Ends the run that `init` began: tells of each lemma of its file that proved none of its
/// sequents, or whose search for a match was cut at its bound, with its place. This is no
/// warning, and changes no verdict.
void stop();

/// The lemmas that proved a sequent of any run, yet rest on a `sorry`, each counted once wherever
/// it was read: a success holds only modulo them, as Vanto checks no proof.
int sorry_lemmas_used();

/// Which lemmas have proved a sequent or had their search cut, for a forked copy to tell the
/// verifier that forked it, which has the same lemmas; and the same taken over there.
std::string packed_uses();
void add_packed_uses(std::string_view packed);

}  // namespace vanto::Vclemmas
