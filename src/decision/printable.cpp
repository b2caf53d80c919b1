#include "decision/printable.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "decision/isabelle/theory_vocabulary.h"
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

/// A variable whose name our parser or Isabelle reads as a word of its syntax, or that the printer
/// writes for a constant of the theory, is renamed apart. Vanto's own predicates keep their names.
NameTable make_name_table() {
  std::vector<std::string_view> reserved;
  for (const TheoryName& name : theory_vocabulary())
    if (!is_theory_predicate(name.name)) reserved.push_back(name.name);
  NameTable names(reserved);
  for (const TheoryName& name : theory_vocabulary())
    if (is_theory_predicate(name.name)) names.spell(name.name);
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
  // Isabelle knows no type `universe`, which the printer writes for a type that is not known, so
  // such a type is left out.
  MemoisedWalk rename([&](Form f, auto& recur) -> Form {
    if (f.is_var()) return mk_var(spell(f.name()));
    if (f.is_const(StringConst)) return mk_string(escape_quotes(f.string_value()));
    if (f.is_typed() && f.type().has_universe()) return recur(f.inner());
    if (!f.is_binder()) return map_children(f, recur);
    TypedIdents vars = f.vars();
    for (TypedIdent& x : vars) {
      x.name = spell(x.name);
      if (x.type.has_universe()) x.type = Type::universe();
    }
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
  std::erase_if(names, is_theory_predicate);
  return names;
}

std::string bound_statement(const Sequent& s, std::string_view printed) {
  return bound_statement(variables_of(s), printed);
}

std::string bound_statement(const Idents& names, std::string_view printed) {
  if (names.empty()) return std::string(printed);
  return fmt::format("!!{}. {}", Util::join(" ", names, [](Ident x) { return x.str(); }), printed);
}

}  // namespace vanto::Decider
