/*
 * Builds the text of specification items from fragments, reading its arguments and keeping no
 * state. Optional clauses come from small helpers that give either an empty string or text with
 * its own leading space, so the printers append them untested. The statement printers share one
 * routine for a formula with its label. Contracts, specification variables and definitions end in
 * a semicolon; the other items are returned without one.
 */
#include "specs/print_spec.h"

#include "form/print_form.h"
#include "util/format.h"
#include "util/strings.h"

namespace vanto {
namespace {

using PrintForm::quoted_form;

std::string quoted_forms(const Forms& forms, const char* separator) {
  return Util::join(separator, forms, quoted_form);
}

// The hints a and b with the separator ", " give " from a, b"; an empty list gives no `from` at
// all.
std::string from_clause(const Specs::Hints& from, const char* separator) {
  return from.empty() ? "" : " from " + Util::join(separator, from);
}

std::string such_that_clause(const std::optional<Specs::AnnotForm>& such_that) {
  return such_that ? " suchThat " + Specs::wr_annot_form(*such_that) : "";
}

// `heading` must bring its own trailing space. Each definition has its own semicolon, so
// `separator` stands only between them: with an empty one, two come out as "a == b";"c == d";.
std::string definitions(const char* heading, const Specs::Definitions& defs,
                        const char* separator) {
  return heading + Util::join(separator, defs, [](const Specs::Definition& def) {
           // Not `quoted_form`, because these quotes enclose the name and the `==` as well.
           return fmt::format("\"{} == {}\";", def.name, PrintForm::wr_form(def.formula));
         });
}

}  // namespace

namespace Specs {

// Without a label the colon goes too, leaving just the formula.
std::string wr_annot_form(const AnnotForm& form) {
  return (form.label.empty() ? "" : form.label + ": ") + quoted_form(form.formula);
}

std::string wr_assert(const Assert& item) {
  return "assert " + wr_annot_form(item.form) + from_clause(item.from, ", ");
}

std::string wr_noteThat(const NoteThat& item) {
  std::string text = "noteThat " + wr_annot_form(item.form) + from_clause(item.from, ", ");
  if (!item.for_such.empty()) text += fmt::format(" forSuch {}", fmt::join(item.for_such, ","));
  return text;
}

std::string wr_pickAny(const TypedIdents& vars, const std::optional<AnnotForm>& such_that) {
  return "pickAny " + PrintForm::wr_bindings(vars) + such_that_clause(such_that);
}

std::string wr_induct(const Induct& item) {
  return "induct " + wr_annot_form(item.form) + " over " + PrintForm::wr_binding(item.var);
}

std::string wr_instantiate(const Instantiate& item) {
  return "instantiate " + wr_annot_form(item.form) + " with " + quoted_forms(item.terms, ",");
}

std::string wr_havoc(const Havoc& item) {
  return "havoc " + quoted_forms(item.regions, ", ") + such_that_clause(item.such_that);
}

std::string wr_witness(const Witness& item) {
  return fmt::format("witness {} for {}{}", quoted_forms(item.terms, ", "),
                     wr_annot_form(item.form), from_clause(item.from, ","));
}

std::string wr_cases(const Cases& item) {
  return fmt::format("cases {} for {}{}", quoted_forms(item.cases, ","), wr_annot_form(item.form),
                     from_clause(item.from, ","));
}

std::string wr_showedcase(const ShowedCase& item) {
  return fmt::format("showedCase {} of {}{}", item.number, wr_annot_form(item.form),
                     from_clause(item.from, ","));
}

}  // namespace Specs

namespace PrintSpec {

using Specs::Definitions;

std::optional<std::string> print_contract(const Specs::Contract& contract) {
  std::vector<std::string> lines;
  if (contract.precondition)
    lines.push_back("  requires " + quoted_form(contract.precondition->formula));
  // Presence counts, not content: a `modifies` list that is present but empty still gives its
  // line.
  if (contract.modifies)
    lines.push_back("  modifies " + quoted_forms(Specs::formulas(*contract.modifies), ", "));
  if (contract.postcondition)
    lines.push_back("  ensures " + quoted_form(contract.postcondition->formula));
  if (lines.empty()) return std::nullopt;
  // One semicolon closes the whole contract: with `requires` and `ensures`, only the `ensures`
  // line ends in it.
  return Util::join("\n", lines) + ";\n";
}

// Whatever is not public is printed as private. The flags `ghost` and `encap` do not show in the
// text.
std::string p_specvar(const Specs::AbstVarDecl& var) {
  return fmt::format("{} {}specvar {} :: \"{}\"{};", var.is_public ? "public" : "private",
                     var.instance ? "" : "static ", var.name, PrintForm::wr_type(var.type),
                     var.init ? " = " + quoted_form(var.init->formula) : "");
}

// Later definitions each start a new line here, while the other three printers of definitions run
// them together.
std::string p_vardefs(const Definitions& defs) {
  return definitions("private vardefs ", defs, "\n");
}

std::string p_pubvardefs(const Definitions& defs) {
  return definitions("public vardefs ", defs, "");
}

std::string p_constdefs(const Definitions& defs) {
  return definitions("private constdefs ", defs, "");
}

std::string p_pubconstdefs(const Definitions& defs) {
  return definitions("public constdefs ", defs, "");
}

// Each optional word, and the quoted name, brings its own trailing space, so an absent one leaves
// no gap: a private, ensured invariant without a name begins "private ensured invariant " and goes
// on with the formula.
std::string p_invariant(const Specs::Invariant& invariant) {
  return fmt::format("{} {}{}invariant {}{}", invariant.is_public ? "public" : "private",
                     invariant.ensured ? "ensured " : "", invariant.encap ? "encap " : "",
                     invariant.name.empty() ? "" : '"' + invariant.name + "\" ",
                     quoted_form(invariant.formula));
}

std::string p_aoperation(const Specs::Aoperation& operation) {
  return fmt::format("{}({})", operation.name,
                     Util::join(", ", operation.args, PrintForm::wr_form));
}

std::string p_hide_objs(Form objects) { return "hide objects " + quoted_form(objects); }

std::string p_claim_locs(Form locations) { return "claim locations " + quoted_form(locations); }

}  // namespace PrintSpec
}  // namespace vanto
