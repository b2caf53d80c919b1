// First-order problems in DFG, the input language of SPASS.
#pragma once

#include <string>

#include "provers/first_order.h"
#include "util/name_table.h"

namespace vanto::SpassPrettyPrinter {

/// Writes one problem, in which no two symbols are spelled alike. Under "SpassSortGuards", or if a
/// quantifier ranges over truth values, variables and symbols are declared with their sorts.
class Writer {
 public:
  explicit Writer(const Common::Options& options);

  std::string file(Form original, const FirstOrder::Problem& problem);

  std::string spass_pretty_print(const FolTranslation::Formula& f);

 private:
  std::string symbols(const FirstOrder::Signature& signature);
  std::string declarations(const FirstOrder::Signature& signature);
  std::string formulae(const FirstOrder::Problem& problem);

  std::string junction(const char* connective, const FolTranslation::Formulas& members);
  std::string quantified(const char* quantifier, const FolTranslation::Formula& f);
  std::string term(const FolTranslation::Term& t);
  std::string applied(std::string head, const FolTranslation::Terms& args);

  std::string upper_name(Ident name, std::string_view role);
  std::string predicate_name(FirstOrder::Symbol symbol);
  std::string function_name(const FolTranslation::Term& t);

  bool with_sorts_;
  NameTable names_;
};

}  // namespace vanto::SpassPrettyPrinter
