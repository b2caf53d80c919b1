// Reading formulas and types from text. An error in the text is a counted warning, preceded for a
// syntax error by a report that marks the place. Parses share no state, so they may nest.
#pragma once

#include <optional>
#include <string_view>

#include "form/form.h"
#include "util/messages.h"

namespace vanto::ParseForm {

/// Whose rules group the operators of a text and say what its names mean.
enum class Notation {
  Vanto,     ///< ours, in which Vanto prints and the specifications are written
  Isabelle,  ///< that of lemmas proved in Isabelle, as far as it differs from ours: where the
             ///< two group a text apart, Isabelle's grouping holds, and `card` is a count in the
             ///< natural numbers, which stands for our cardinality only where it is compared
             ///< with a numeral or another count
};

/// The formula, or nothing after a warning. Whoever compares what was read (lemmas, cache keys)
/// must use this, so that two texts never match merely because neither parses. Where the text
/// was written in a file, `locate` names the place of an offset in it for the warning.
std::optional<Form> try_parse_formula(std::string_view text, Notation notation = Notation::Vanto,
                                      const Util::Locate& locate = {});

/// The formula, or after a warning a placeholder.
Form parse_formula(std::string_view text, const Util::Locate& locate = {});

/// What stands for a formula that cannot be read: the variable `unparsableFormula`, numbered from
/// the second time on, so that one broken formula never proves another.
Form placeholder();
/// Does `name` name a placeholder? Its text has been told of when it was made, so that nothing
/// need tell of it again; a warning has then been counted in the run.
bool is_placeholder(Ident name);

/// The type, or the unit type after a warning about a character that starts no token. A syntax
/// error is reported without a warning and thrown as `SyntaxError`.
Type parse_type(std::string_view text, const Util::Locate& locate = {});

/// The syntax has no lists of formulas, so this warns and gives the empty list, or throws
/// `SyntaxError` like `parse_type`.
Forms parse_formula_list(std::string_view text, const Util::Locate& locate = {});

/// Prints `text` with a mark at `offset`, where its parser gave up, after the place of the text if
/// one is given and the `heading`, which may say what the parser expected there, and throws
/// `SyntaxError`.
[[noreturn]] void parse_error(std::string_view text, std::size_t offset,
                              const Util::Place& place = {},
                              const Util::Words& heading = Util::Words("Parse error:"));

}  // namespace vanto::ParseForm
