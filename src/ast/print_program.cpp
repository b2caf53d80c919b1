/*
 * Prints declarations, contracts, procedures, modules and whole programs by joining the texts of
 * their parts. `pr_program` goes down through modules and mappings to procedures, whose bodies are
 * left to `pr_command`. A second path, from `simplified_program` through `spr_impl`, prints only
 * procedures that are simplified and selected on the command line. The printers return strings and
 * change no state; callers must know whether a part already ends in a line break, since that
 * decides which separator joins it.
 */
#include "ast/print_ast.h"
#include "form/print_form.h"
#include "specs/print_spec.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/settings.h"
#include "util/strings.h"

namespace vanto::PrintAst {

using namespace Ast;
using fmt::format;

namespace {

// The order of the tests is the order in the brackets: a ghost field gives `ghost, field`. A plain
// variable gives an empty list, which `pr_var_decl` takes as the sign to print no brackets.
std::vector<std::string> attributes(const VarDecl& decl) {
  std::vector<std::string> texts;
  if (decl.abstract) texts.emplace_back("abstract");
  if (decl.ghost) texts.emplace_back("ghost");
  if (decl.field) texts.emplace_back("field");
  if (decl.definition) texts.push_back("== " + PrintForm::wr_form(*decl.definition));
  if (decl.java_type) texts.push_back("Java type " + decl.java_type->str());
  if (decl.array_base) texts.push_back("Array base type " + pr_array_type(*decl.array_base));
  if (decl.class_name) texts.push_back("class " + decl.class_name->str());
  if (decl.owner) texts.push_back("claimedby " + decl.owner->str());
  if (decl.encap != Specs::Encap::None)
    texts.emplace_back(decl.encap == Specs::Encap::Plus ? "encap+" : "encap");
  return texts;
}

std::string pr_decl_list(const VarDecls& decls) { return Util::join(", ", decls, pr_var_decl); }

// The separator is empty because `pr_gvar_decl` ends each declaration with its own line break.
std::string pr_gvar_decls(const VarDecls& decls, int depth = 0) {
  return Util::join("", decls, [&](const VarDecl& decl) { return pr_gvar_decl(decl, depth); });
}

std::string pr_definitions(const Definitions& definitions, int depth) {
  return Util::join("", definitions, [&](const Definition& definition) {
    return pr_line(format("{} == {};", definition.name, pf(definition.formula)), depth);
  });
}

std::string pr_constdefs(const Definitions& definitions) {
  return definitions.empty() ? "" : "constdefs\n" + pr_definitions(definitions, 0);
}

// Without invariants the title is left out as well, so a module shows no empty section.
std::string pr_invs(const char* title, const Invariants& invariants) {
  if (invariants.empty()) return "";
  return format("\n{}:\n{}\n\n\n", title, Util::join("\n\n", invariants, PrintSpec::p_invariant));
}

const char* visibility(const ProcHeader& header) { return header.is_public ? "public" : "private"; }

std::string pr_simplified_proc(Ident module, const ProcDef& proc) {
  const ProcHeader& header = proc.header;
  return format("{} proc {}.{}({}) : {}\nlocal vars\n{}\n{}", visibility(header), module,
                header.name, pr_decl_list(header.formals), PrintForm::wr_type(header.result_type),
                pr_decl_list(proc.locals), pr_command(proc.body));
}

}  // namespace

// Each call wraps one level and goes on with one less, until nesting 0 gives the bare base: base
// `T` with nesting 2 becomes `(array of (array of T))`. The nesting must not start below zero, or
// the recursion would miss its end.
std::string pr_array_type(const ArrayType& type) {
  if (type.nesting == 0) return type.base.str();
  return format("(array of {})", pr_array_type({type.base, type.nesting - 1}));
}

// An initial value `e` comes before the brackets and a definition inside them: `x : T == e [ghost,
// == d]`. The two can thus be told apart although both are written with `==`.
std::string pr_var_decl(const VarDecl& decl) {
  std::string text = format("{} : {}", decl.name, PrintForm::wr_type(decl.type));
  if (decl.init) text += " == " + pf(decl.init->formula);
  if (const auto texts = attributes(decl); !texts.empty())
    text += format(" [{}]", Util::join(", ", texts));
  return text;
}

std::string pr_gvar_decl(const VarDecl& decl, int depth) {
  return pr_line(format("var {};", pr_var_decl(decl)), depth);
}

// The definitions stand one step deeper than their heading, unlike those under `constdefs`, which
// stay at the margin.
std::string pr_vardefs(const Definitions& definitions, int depth) {
  if (definitions.empty()) return "";
  return pr_line("vardefs", depth) + pr_definitions(definitions, depth + 1);
}

// An unresolved contract is answered before its formulas are looked at, and without a final line
// break. A missing `modifies` prints no line, while one that is present but empty prints the
// keyword alone, so the two cases stay distinct.
std::string pr_contract(const Contract& contract) {
  if (!contract.resolved) return "(* SPEC UNRESOLVED *)";
  std::string text = format("requires {}\n", pf(contract.precondition.formula));
  if (contract.modifies)
    text += format("modifies {}\n", Util::join(", ", Specs::formulas(*contract.modifies), pf));
  return text + format("ensures {}\n", pf(contract.postcondition.formula));
}

std::string pr_proc_header_line(Ident module, const ProcHeader& header) {
  return format("{} procedure {} ({}) : {}\n", visibility(header),
                Util::qualify_if_needed(module.str(), header.name.str()),
                pr_decl_list(header.formals), PrintForm::wr_type(header.result_type));
}

std::string pr_proc_header(Ident module, const ProcHeader& header) {
  return pr_proc_header_line(module, header) + pr_contract(header.contract);
}

// A `Seq` prints its own braces. For another command they are added here and the command goes one
// step deeper, so the body is in one pair of braces either way.
std::string pr_proc_def(Ident module, const ProcDef& proc) {
  const std::string body =
      proc.body.is<Seq>() ? pr_command(proc.body) : "{\n" + pr_command(proc.body, 1) + "}\n";
  return format("{}local variables:\n{}{}\n{}\n", pr_proc_header(module, proc.header),
                pr_gvar_decls(proc.locals, 1), pr_vardefs(proc.vardefs, 1), body);
}

std::string pr_impl(const ImplModule& module) {
  const auto print_proc = [&](const ProcDef& proc) { return pr_proc_def(module.name, proc); };
  std::string text = format("impl module {}\n", module.name);
  if (module.owner) text += format("claimedby {}\n", *module.owner);
  text += pr_gvar_decls(module.vars) + '\n';
  text += pr_constdefs(module.constdefs) + pr_vardefs(module.vardefs);
  text += pr_invs("Invariants", module.invariants);
  text += Util::join("\n", module.procs, print_proc);
  return text + format("\nend impl module {}.\n", module.name);
}

// Procedures appear as headers with contracts, because a specification module holds no bodies.
// Free invariants get their own section, apart from the ordinary ones.
std::string pr_spec_module(const SpecModule& module) {
  const auto print_proc = [&](const ProcHeader& proc) { return pr_proc_header(module.name, proc); };
  std::string text = format("spec module {}\n", module.name) + pr_gvar_decls(module.vars);
  text += pr_constdefs(module.constdefs) + pr_vardefs(module.vardefs);
  text += pr_invs("Invariants", module.invariants);
  text += pr_invs("Free invariants", module.free_invariants);
  text += Util::join("\n", module.procs, print_proc);
  return text + format("\nend spec module {}.\n", module.name);
}

// Gives only the names of the two modules, whose contents `pr_program` prints in their own
// sections. Both pointers must be set.
std::string pr_map(const Mapping& mapping) {
  return format("refinement\nimpl {}\nspec {}\n\n{}\nend refinement.", mapping.impl->name,
                mapping.spec->name, pr_vardefs(mapping.vardefs));
}

// The raw string is a format string: its four `{}` take the joined texts in the order of the
// arguments, so a new section needs its argument at the same place. A literal brace in the banner
// would have to be doubled.
std::string pr_program(const Program& program) {
  return format(R"((*************************************************************)
(*                         BEGINPROGRAM                      *)
(*************************************************************)
(*                          Types                            *)
(*************************************************************)
{}
(*************************************************************)
(*                   Implementation Modules                  *)
(*************************************************************)
{}
(*************************************************************)
(*                   Specification Modules                   *)
(*************************************************************)
{}
(*************************************************************)
(*                      Refinement Conditions                *)
(*************************************************************)
{}

(* ENDPROGRAM *)
(*************************************************************)
)",
                Util::join("\n", program.type_defs, PrintForm::string_of_typedef),
                Util::join("\n", program.impls, pr_impl),
                Util::join("\n", program.specs, pr_spec_module),
                Util::join("\n", program.mappings, pr_map));
}

// A procedure must be both marked as simplified and listed in `CmdLine::methods` by module and
// name. If none is, the result is empty.
std::string spr_impl(const ImplModule& module) {
  std::string text;
  for (const ProcDef& proc : module.procs) {
    const Common::Member method{module.name.str(), proc.header.name.str()};
    if (proc.simplified && Util::contains(CmdLine::methods, method))
      text += pr_simplified_proc(module.name, proc);
  }
  return text;
}

// The banner goes out at once through `Util::voice()` and is not part of the returned text, so it
// appears even when no procedure was selected.
std::string simplified_program(const Program& program) {
  Util::voice().amsg("\n\n---...---...--- Printing simplified program ---...---...\n");
  return Util::join("", program.impls, spr_impl);
}

}  // namespace vanto::PrintAst
