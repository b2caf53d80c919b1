// Specification items as text, without comment delimiters. The text is for people: not all of it
// can be parsed again.
#pragma once

#include <optional>
#include <string>

#include "specs/specs.h"

namespace vanto::Specs {

// Statements, without a final semicolon.
std::string wr_annot_form(const AnnotForm& form);
std::string wr_assert(const Assert& item);
std::string wr_noteThat(const NoteThat& item);
/// Serves for `pickWitness` too.
std::string wr_pickAny(const TypedIdents& vars, const std::optional<AnnotForm>& such_that);
std::string wr_induct(const Induct& item);
std::string wr_instantiate(const Instantiate& item);
std::string wr_havoc(const Havoc& item);
std::string wr_witness(const Witness& item);
std::string wr_cases(const Cases& item);
std::string wr_showedcase(const ShowedCase& item);

}  // namespace vanto::Specs

namespace vanto::PrintSpec {

/// One line for each clause; nothing for a contract without clauses.
std::optional<std::string> print_contract(const Specs::Contract& contract);
std::string p_specvar(const Specs::AbstVarDecl& var);
std::string p_vardefs(const Specs::Definitions& defs);
std::string p_pubvardefs(const Specs::Definitions& defs);
std::string p_constdefs(const Specs::Definitions& defs);
std::string p_pubconstdefs(const Specs::Definitions& defs);
std::string p_invariant(const Specs::Invariant& invariant);
std::string p_aoperation(const Specs::Aoperation& operation);
std::string p_hide_objs(Form objects);
std::string p_claim_locs(Form locations);

}  // namespace vanto::PrintSpec
