// Reading the lemmas that an Isabelle theory proves, as far as their text surely says what was
// proved. The theory is lexed as Isabelle lexes it, and read command by command as long as each
// command is one that Vanto reads; the first other command ends the reading, since it may change
// what every later statement means.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/messages.h"

namespace vanto::Vclemmas {

/// A lemma as the theory states it.
struct Lemma {
  std::string name;  ///< empty where the lemma has none
  std::string statement;
  int line = 1;  ///< where the lemma begins
  /// The line of the first step that may skip a goal, in its proof or in that of an earlier lemma
  /// of the theory, which its proof may use, if there is one: then nobody proved it. A step may
  /// skip a goal where it says `sorry` or `\<proof>`, or calls `cheat_tac`, the tactic that they
  /// run; where it runs a text of ML, which may do the same, as `ML_prf`, `ML_val` and the methods
  /// `tactic` and `raw_tactic` do; and where it trusts code compiled to ML, as `eval`,
  /// `normalization` and `smt_oracle` do. A long name counts as its last part: `Pure.tactic`.
  std::optional<int> sorry_line;
};

/// Where and why the reading ended before the end of the theory.
struct Stop {
  int line = 1;
  Util::Words why;  ///< a sentence without its full stop, quoting what was read there
};

/// The lemmas of a theory, or why none of them is read.
struct TheoryLemmas {
  std::vector<Lemma> lemmas;
  std::optional<Util::Words> unread;  ///< why the whole theory is left out
  std::optional<Stop> stop;           ///< where the lemmas after those read begin
};

/// The lemmas and theorems of `theory`, each `lemma "..."` or `lemma name: "..."` with its proof:
/// `using` and `unfolding` facts, then `by` one or two methods, `.`, `..`, `sorry`, `apply`
/// methods up to `done`, or a `proof` block up to its `qed`. A proof that `oops` abandons proves
/// nothing. A theory must import the bare `Vanto` alone, in `theory T imports Vanto begin` or the
/// pending theory's own header; a text without a header is read as the body of one. Comments nest;
/// `text` and the section commands hold no lemmas. The reading stops at the first other command
/// and at any other form of a lemma or its proof, such as attributes or an unknown method.
TheoryLemmas find_lemmas(std::string_view theory);

}  // namespace vanto::Vclemmas
