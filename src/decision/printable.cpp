#include "decision/printable.h"

#include "form/builders.h"
#include "form/free_variables.h"
#include "form/special_predicates.h"
#include "form/type_reconstruct.h"
#include "form/walk.h"
#include "util/format.h"
#include "util/name_table.h"
#include "util/strings.h"

namespace vanto::Decider {
namespace {

using namespace FormUtil;

/// The words that would give a variable a meaning, in our syntax or in Isabelle.
NameTable make_name_table() {
  return NameTable({"True",      "False",     "null",       "UNIV",        "Un",      "Int",
                    "div",       "mod",       "intless",    "intplus",     "intdiv",  "intmod",
                    "fieldRead", "arrayRead", "fieldWrite", "arrayWrite",  "comment", "old",
                    "objlocs",   "rtrancl",   "undefined",  "cardinality", "top",     "bot"});
}

std::string escape_quotes(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    if (c == '\'' || c == '"' || c == '\\' || c == '#') {
      escaped += fmt::format("#{:x}", int{c});
    } else {
      escaped += c;
    }
  }
  return escaped;
}

}  // namespace

Sequent make_printable(const Sequent& s) {
  NameTable names = make_name_table();
  for (const char* word : {pointsto_name, rtrancl_pt_name, trancl_pt_name}) names.spell(word);
  const auto spell = [&](Ident x) -> Ident {
    const std::string usual = Util::replace_dot_with_uscore(x.str());
    if (is_printed_operator(usual)) names.reserve(usual);
    return names.spell({.name = x.str(), .usual = usual, .initial = NameTable::Initial::Any});
  };
  MemoisedWalk rename([&](Form f, auto& recur) -> Form {
    if (f.is_var()) return mk_var(spell(f.name()));
    if (f.is_const(StringConst)) return mk_string(escape_quotes(f.string_value()));
    if (!f.is_binder()) return map_children(f, recur);
    TypedIdents vars = f.vars();
    for (TypedIdent& x : vars) x.name = spell(x.name);
    return Form::binder(f.binder_kind(), vars, recur(f.body()));
  });
  return map_sequent(s, rename);
}

Sequent without_types(const Sequent& s) {
  return strip_sq_types(map_sequent(s, TypeReconstruct::disambiguate));
}

Sequent without_reachability(Sequent s) {
  std::erase_if(s.assumptions, [](Form f) { return contains_var(f, rtrancl_pt_name); });
  return s;
}

bool is_printed_operator(Ident x) {
  const std::string& name = x.str();
  for (std::string_view stem : {"cardeq", "cardleq", "cardgeq"}) {
    if (name.starts_with(stem) && name.find_first_not_of("0123456789", stem.size()) == name.npos) {
      return true;
    }
  }
  return name == "inttimes" || name == "handleDisjoint";
}

}  // namespace vanto::Decider
