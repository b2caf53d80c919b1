// How Isabelle groups the operators that our reader shares with it, as HOL, Pure and lib/Vanto.thy
// declare them. A lemma proved in Isabelle says what Isabelle reads in it, so the reader groups a
// lemma's text by this table, and does not read a text whose operator the table lacks.
#pragma once

#include <span>
#include <string_view>

namespace vanto::IsabelleFixity {

enum class Kind {
  Infix,    ///< between two operands; `::` too, whose right operand is a type
  Prefix,   ///< before its operand, as `~`, and the binders, `if` and `let` before their last one
  Postfix,  ///< after its operand
};

/// In Isabelle's grammar, an operator makes a term of its priority from operands of at least the
/// least priorities given; a greater priority binds more tightly.
struct Fixity {
  std::string_view spelling;
  Kind kind;
  int left;  ///< the least priority of the operand before it; 0 if it has none
  int priority;
  int right;                     ///< of the operand after it, or of the last one; 0 if it has none
  std::string_view declaration;  ///< how and where it is declared
};

/// Of a name, a number or a text in brackets, which no operator makes.
inline constexpr int atom_priority = 1000;
/// Of an application `f x`, whose parts are atoms.
inline constexpr int application_priority = 999;
/// Of a function update `f(x := v)`, whose function is an atom: Fun's
/// `"_Update" :: "'a => updbinds => 'a" ("_/'((_)')" [1000, 0] 900)`.
inline constexpr int update_priority = 900;

std::span<const Fixity> operators();

/// The operator of this spelling and kind, if the table has it.
const Fixity* find(std::string_view spelling, Kind kind);

}  // namespace vanto::IsabelleFixity
