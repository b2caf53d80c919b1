// Reading the lemmas that an Isabelle theory proves, as far as their text surely says what was
// proved. Whatever else the theory holds is left out, which may lose a lemma but never changes one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vanto::Vclemmas {

/// A lemma as the theory states it.
struct Lemma {
  std::string name;  ///< empty where the lemma has none
  std::string statement;
  int line = 1;  ///< where the lemma begins
  /// The line of a `sorry` in its proof or in that of an earlier lemma of the theory, which its
  /// proof may use, if there is one: then nobody proved it.
  std::optional<int> sorry_line;
};

/// The lemmas of a theory, or why none of them is read.
struct TheoryLemmas {
  std::vector<Lemma> lemmas;
  std::optional<std::string> unread;  ///< why the whole theory is left out
};

/// The lemmas and theorems of `theory`: `lemma "..."` or `lemma name: "..."`, directly followed by
/// a proof that `oops` does not abandon. A theory must import the bare `Vanto` alone, in
/// `theory T imports Vanto begin` or the pending theory's own header; a text without a header is
/// read as the body of one. Comments nest; strings, cartouches and the bodies of `text` and the
/// section commands are no lemmas. A lemma with attributes, under `(in ...)` or with anything
/// between its statement and its proof is left out, yet its proof may be used by a later one. The
/// reading stops at the first other command, such as `definition`, `notation` or `locale`, and at a
/// proof whose end is not sure.
TheoryLemmas find_lemmas(std::string_view theory);

}  // namespace vanto::Vclemmas
