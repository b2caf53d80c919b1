// The words that a sequent must avoid on its way to SMT-LIB 2: those of the language, and the
// prefixes of the symbols that stand for set operators.
#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "form/large_formulas.h"
#include "form/sequent.h"

namespace vanto::Smt2Translate {

inline constexpr std::string_view SMTLIB2_reserved_words[] = {
    // clang-format off
    "par", "NUMERAL", "DECIMAL", "STRING", "_", "!", "as", "let", "forall", "exists",
    "set-logic", "set-option", "set-info", "declare-sort", "define-sort", "declare-fun",
    "define-fun", "push", "pop", "assert", "check-sat", "get-assertions", "get-proof",
    "get-unsat-core", "get-value", "get-assignment", "get-option", "get-info", "exit",
    "select", "store", "false", "true", "and", "or", "not", "Int", "Bool", "distinct", "ite",
    // clang-format on
};

namespace Prefix {
inline constexpr std::string_view memberOf = "memberOf_";
inline constexpr std::string_view sizeOfSupport = "sizeOfSupport_";
inline constexpr std::string_view sizeIsExactly = "sizeOfSupportIsExactlyConstant_";
inline constexpr std::string_view sizeIsAtMost = "sizeOfSupportIsAtMostConstant_";
inline constexpr std::string_view sizeIsAtLeast = "sizeOfSupportIsAtLeastConstant_";
inline constexpr std::string_view represents = "represents_";
inline constexpr std::string_view isAFiniteSet = "isAFiniteSet_";
inline constexpr std::string_view emptySet = "emptySet_";
inline constexpr std::string_view universalSet = "universalSet_";
inline constexpr std::string_view disjoint = "disjoint_";
inline constexpr std::string_view cardEq = "cardEq_";
inline constexpr std::string_view cardLEq = "cardLEq_";
inline constexpr std::string_view cardGEq = "cardGEq_";
inline constexpr std::string_view union_ = "union_";
inline constexpr std::string_view intersection = "intersection_";
inline constexpr std::string_view diff = "diff_";
inline constexpr std::string_view subsetEq = "subsetEq_";
inline constexpr std::string_view strictSubset = "strictSubset_";
inline constexpr std::string_view finiteSet = "finiteSet_";
}  // namespace Prefix

/// All but the three that compare a size with a constant.
inline constexpr std::string_view SMTLIB2_reserved_prefixes[] = {
    Prefix::memberOf, Prefix::sizeOfSupport, Prefix::represents,   Prefix::isAFiniteSet,
    Prefix::emptySet, Prefix::universalSet,  Prefix::disjoint,     Prefix::cardEq,
    Prefix::cardLEq,  Prefix::cardGEq,       Prefix::union_,       Prefix::intersection,
    Prefix::diff,     Prefix::subsetEq,      Prefix::strictSubset, Prefix::finiteSet,
};

/// A fresh replacement for a reserved word or a word with a reserved prefix; else nothing.
std::optional<Ident> sanitize_word_for_SMTLIB2(Ident word);

/// Replaces such words among the free and the bound variables.
std::pair<LargeFormUtils::mapVarType, Sequent> sanitize_sequent_for_SMTLIB2(
    const LargeFormUtils::mapVarType& env, const Sequent& sequent);

}  // namespace vanto::Smt2Translate
