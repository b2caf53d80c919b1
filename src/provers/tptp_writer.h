// First-order problems in the TPTP language.
#pragma once

#include <string>

#include "provers/first_order.h"
#include "util/name_table.h"

namespace vanto::TptpPrettyPrinter {

/// The provers that read TPTP, each in a dialect of its own.
enum class Prover { E, Vampire, Paradox, OldParadox };

/// Writes one problem, in which no two symbols are spelled alike.
class Writer {
 public:
  explicit Writer(Prover prover);

  /// The whole file; under "SortGuards" it states the sort of every function and constant.
  std::string file(const Common::Options& options, Form original,
                   const FirstOrder::Problem& problem);
  /// The axioms, hypotheses and goal alone.
  std::string formulas(const FirstOrder::Problem& problem);

  std::string tptp_pretty_print(const FolTranslation::Formula& f);

 private:
  std::string axioms(const FirstOrder::Problem& problem);
  std::string sort_axioms(const FirstOrder::Signature& signature);
  std::string sequent(const FirstOrder::Problem& problem);
  std::string statement(std::string_view name, std::string_view role, std::string_view text) const;

  std::string truth(bool value);
  std::string junction(const FolTranslation::Formulas& members, const char* sign);
  std::string quantified(const char* sign, const FolTranslation::Variables& vars, std::string body);
  std::string predicate(Ident name, std::size_t arity);
  std::string term(const FolTranslation::Term& t);
  std::string arguments(const FolTranslation::Terms& args);

  Prover prover_;
  NameTable names_;
};

}  // namespace vanto::TptpPrettyPrinter
