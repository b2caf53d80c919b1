/*
 * Gathers free variables and their types into ordered sets and maps, combines such maps, and
 * classifies or attaches types. The typed collection walks each occurrence from left to right,
 * carrying the names bound so far, because a later occurrence may change the recorded type. Plain
 * name sets come straight from `free_names`.
 */
#include "form/large_formulas.h"

#include <algorithm>

#include "form/match.h"
#include "form/print_form.h"
#include "form/type_builders.h"
#include "form/walk.h"
#include "util/errors.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/strings.h"

namespace vanto::LargeFormUtils {

using PrintForm::wr_type;

namespace {

/// Calls `visit(name, annotation)` for each free occurrence of a variable, from left to right.
void for_each_free_occurrence(Form f, const Idents& bound, const auto& visit) {
  Ident name;
  // An annotated variable is taken whole, before the general descent could separate it from its
  // type. Under two annotations the descent strips the outer one first, so the inner type is
  // reported.
  if (match(f, either(var(&name), typed(var(&name))))) {
    if (!Util::contains(bound, name))
      visit(name, f.is_typed() ? std::optional(f.type()) : std::nullopt);
  } else if (f.is_binder()) {
    for_each_free_occurrence(f.body(), Util::concat(bound, FormUtil::names_of(f.vars())), visit);
  } else {
    for_each_child(f, [&](Form child) { for_each_free_occurrence(child, bound, visit); });
  }
}

}  // namespace

StringSet fv_set(Form f) { return {f.free_names().begin(), f.free_names().end()}; }

StringSet fv_set_of_formlist(const Forms& fs) {
  StringSet names;
  for (Form f : fs) names.merge(fv_set(f));
  return names;
}

bool isfree_var_in_formlist(Ident x, const Forms& fs) {
  return std::any_of(fs.begin(), fs.end(), [&](Form f) { return isfree_var(x, f); });
}

mapVarType typed_fv_set_of_formlist(const Forms& fs, const mapVarType& env) {
  mapVarType types;
  const auto record = [&](Ident name, std::optional<Type> annotation) {
    // An earlier annotated occurrence does not help a later bare one: each needs its own
    // annotation or an entry in `env`.
    if (!annotation && !env.contains(name)) {
      throw Failure(
          fmt::format("All free variables should be typed, but in the formula list [{}]the "
                      "variable {} is not typed.\n",
                      Util::join(" ; ", fs, PrintForm::wr_form), name));
    }
    // Assignment replaces the earlier type: if x is annotated int, then occurs bare while `env`
    // says bool, the result is bool.
    types[name] = annotation ? *annotation : env.at(name);
  };
  for (Form f : fs) for_each_free_occurrence(f, {}, record);
  return types;
}

NameSet fv_set_of_subst(const SubstMap& m) { return NameSet(FormUtil::fv_of_subst(m)); }

mapVarType mapVarType_of_list(const TypedIdents& entries) {
  mapVarType env;
  for (const auto& [name, type] : entries) env[name] = type;
  return env;
}

TypeEnv list_of_mapVarType(const mapVarType& env) {
  return Util::map(env, [](const auto& entry) { return TypedIdent{entry.first, entry.second}; });
}

std::string string_of_mapVarType(const mapVarType& env) {
  if (env.empty()) return "[]";
  return Util::join(",  ", env, [](const auto& entry) {
    return entry.first.str() + " :: " + wr_type(entry.second);
  });
}

mapVarType interMapVarType(const mapVarType& first, const mapVarType& second) {
  mapVarType common;
  // The order does not affect the map, only which conflict is reported: that of the greatest name.
  for (const auto& [name, type] : Util::reversed(list_of_mapVarType(first))) {
    const auto other = second.find(name);
    if (other == second.end()) continue;
    if (!FormUtil::equal_types(type, other->second)) {
      throw InvalidArgument(
          fmt::format("interMapVarType started on type environments in which the same variable {} "
                      "has two different types {} and {}.\n",
                      name, wr_type(type), wr_type(other->second)));
    }
    common.emplace(name, type);
  }
  return common;
}

mapVarType unionMapVarType(mapVarType first, const mapVarType& second) {
  // `insert` leaves names already present untouched, which gives `first` its precedence.
  first.insert(second.begin(), second.end());
  return first;
}

bool is_type_a_set_of(Type t, Type element) {
  // Looks at the constructor of `t` as it stands, whereas `is_objset_type` normalizes first.
  return t.is(TypeSet) && t.args().size() == 1 && FormUtil::equal_types(t.args().front(), element);
}

bool is_objset_type(Type t) { return FormUtil::normalize_type(t) == FormUtil::mk_objset_type(); }

bool is_finite_type(Type t) {
  if (t.is(TypeUnit) || t.is(TypeBool) || t.is(TypeObject)) return true;
  // A function type needs finite arguments and a finite result, so `obj => bool` passes and `int
  // => bool` fails. Recursion runs through `is_finite_type_list`, which holds for an empty list.
  if (t.is(TypeKind::Fun)) return is_finite_type_list(t.args()) && is_finite_type(t.result());
  const bool is_collection =
      t.is(TypeSet) || t.is(TypeList) || t.is(TypeArray) || t.is(TypeKind::Prod);
  return is_collection && is_finite_type_list(t.args());
}

bool is_finite_type_list(const Types& ts) {
  return std::all_of(ts.begin(), ts.end(), is_finite_type);
}

Form attach_type_if_not_attached(Form f, Type t) { return f.is_typed() ? f : Form::typed(f, t); }

Form overwritingly_attach_type(Form f, Type t) {
  // Only one annotation is removed; a second one beneath it stays inside the new one.
  return Form::typed(f.is_typed() ? f.inner() : f, t);
}

}  // namespace vanto::LargeFormUtils
