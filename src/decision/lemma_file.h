// The lemma file: facts that the user has proved elsewhere, and that are trusted. A sequent is
// valid if one of them implies it by a syntactic test.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "form/sequent.h"

namespace vanto::Vclemmas {

/// Adds the lemmas of `<run_name>-lemmas.thy`, if the working directory has that file, to those of
/// the earlier runs.
void init(const std::string& run_name);

/// The quoted statements of `lemma "..."` and `lemma name: "..."` outside comments, in order,
/// but for those that Isar's `if`, `when`, `for` or `and` qualifies.
std::vector<std::string> find_lemmas(std::string_view theory);

/// Does a lemma imply `s`?
bool known_fact(const Sequent& s);

}  // namespace vanto::Vclemmas
