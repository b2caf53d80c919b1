// Reading the lemmas that an Isabelle theory proves, as far as their text surely says what was
// proved. The theory is split into Isabelle's tokens, and read command by command as long as each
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
  /// The line of a step that nobody made in its proof or in that of an earlier lemma of the
  /// theory, which its proof may use, if there is one: then nobody proved it. Such a step says
  /// `sorry` or `\<proof>`, also just after the proof's end, or runs a command of ML; or it names a
  /// method that Isabelle's table does not hold to be checked, at any depth, or an attribute that
  /// its table does not hold, or sets an option that bears on trust.
  std::optional<int> sorry_line;
};

/// Where and why the reading ended before the end of the theory.
struct Stop {
  int line = 1;
  Util::Words why;     ///< a sentence without its full stop, quoting what was read there
  Util::Words remedy;  ///< what to write in its place, a sentence without its full stop
};

/// The lemmas of a theory, or why none of them is read.
struct TheoryLemmas {
  std::vector<Lemma> lemmas;
  std::optional<Util::Words> unread;  ///< why the whole theory is left out
  std::optional<Stop> stop;           ///< where the lemmas after those read begin
};

/// The lemmas and theorems of `theory`, each `lemma "..."` or `lemma name: "..."`, maybe with
/// attributes that only declare it, as `[simp]`, and with its proof: `using`, `unfolding` and the
/// like, then `by` one or two methods, `.`, `..`, `sorry`, `apply` methods up to `done`, or a
/// `proof` block up to its `qed`. A proof that `oops` abandons proves nothing. A theory must import
/// the bare `Vanto` alone, in `theory T imports Vanto begin` or the pending theory's own header; a
/// text without a header is read as the body of one. The theory is split into tokens and commands
/// as Isabelle splits it, with the keywords of Pure and HOL; `text` and the section commands hold
/// no lemmas. The reading stops at the first other command, and at any other form of a lemma or
/// its proof, such as an attribute that changes the lemma.
TheoryLemmas find_lemmas(std::string_view theory);

}  // namespace vanto::Vclemmas
