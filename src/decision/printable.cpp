#include "decision/printable.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "form/builders.h"
#include "form/free_variables.h"
#include "form/parse_form.h"
#include "form/special_predicates.h"
#include "form/type_reconstruct.h"
#include "form/walk.h"
#include "util/format.h"
#include "util/name_table.h"
#include "util/strings.h"

namespace vanto::Decider {
namespace {

using namespace FormUtil;

/// The words of our syntax, which the parser reads as something other than a variable.
constexpr std::string_view keywords[] = {
    "True",       "False",       "null", "UNIV",    "arrayRead", "arrayWrite", "fieldRead",
    "fieldWrite", "ALL",         "EX",   "let",     "in",        "if",         "then",
    "else",       "comment",     "Un",   "Int",     "div",       "mod",        "card",
    "Card",       "cardinality", "old",  "objlocs", "rtrancl",   "unit",       "int",
    "bool",       "array",       "set",  "list",    "obj",       "zf"};

/// Words of Isabelle's syntax that name variables in programs. Where one is bound, Isabelle cannot
/// read the statement; renaming it apart keeps the statement provable.
constexpr std::string_view isabelle_words[] = {"o",   "O",     "dvd",      "op", "of", "SOME",
                                               "THE", "LEAST", "GREATEST", "UN", "INT"};

/// The names that Vanto.thy declares and the printer writes. A variable of any other name of HOL
/// is bound where it is printed, so that it needs no renaming.
constexpr std::string_view theory_names[] = {
    "comment",    "equivalent", "seteq",      "intless",     "intplus",    "inttimes",
    "intdiv",     "intmod",     "setminus",   "cardinality", "null",       "old",
    "objlocs",    "tree",       "ptree",      "fieldRead",   "fieldWrite", "arrayRead",
    "arrayWrite", "pointsto",   "rtrancl_pt", "trancl_pt"};

/// Vanto's own predicates, which mean what the theory defines.
constexpr std::string_view predicates[] = {pointsto_name, rtrancl_pt_name, trancl_pt_name,
                                           tree_name, ptree_name};

/// A variable whose name our parser or Isabelle reads as a word of its syntax, or that the printer
/// writes for a constant of the theory, is renamed apart.
NameTable make_name_table() {
  std::vector<std::string_view> reserved(std::begin(keywords), std::end(keywords));
  reserved.insert(reserved.end(), std::begin(isabelle_words), std::end(isabelle_words));
  for (std::string_view name : theory_names) {
    if (std::ranges::find(predicates, name) == std::end(predicates)) reserved.push_back(name);
  }
  NameTable names(reserved);
  for (std::string_view predicate : predicates) names.spell(predicate);
  return names;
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

Idents variables_of(const Sequent& s) {
  Idents names = fv(form_of_sequent(s));
  std::erase_if(names, [](Ident x) {
    return std::ranges::find(predicates, x.str()) != std::end(predicates);
  });
  return names;
}

std::string bound_statement(const Sequent& s, std::string_view printed) {
  const Idents names = variables_of(s);
  if (names.empty()) return std::string(printed);
  return fmt::format("!!{}. {}", Util::join(" ", names, [](Ident x) { return x.str(); }), printed);
}

const TypeEnv& theory_constants() {
  static const TypeEnv constants = [] {
    TypeEnv env = special_predicate_env();
    env.push_back({trancl_pt_name, rtrancl_pt_type()});
    env.push_back(
        {pointsto_name, ParseForm::parse_type("obj set => (obj => obj) => obj set => bool")});
    env.push_back({"inttimes", ParseForm::parse_type("int => int => int")});
    // The bounds that Vanto.thy defines; a larger one is a name of no meaning there.
    for (std::string_view stem : {"cardeq", "cardleq", "cardgeq"}) {
      for (int bound = 0; bound <= 2; ++bound)
        env.push_back({fmt::format("{}{}", stem, bound), ParseForm::parse_type("'a set => bool")});
    }
    return env;
  }();
  return constants;
}

bool is_theory_name(Ident x) {
  return std::ranges::find(theory_names, x.str()) != std::end(theory_names) ||
         is_printed_operator(x);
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
