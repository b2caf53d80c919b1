// The object variables, the table, and lists of predicates.
#include "fenwa/predicates.h"

#include <charconv>
#include <deque>

#include "form/alpha_equality.h"
#include "form/builders.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/old_state.h"
#include "form/print_form.h"
#include "form/type_builders.h"
#include "form/type_reconstruct.h"
#include "form/unlambda.h"
#include "util/debug.h"
#include "util/lists.h"

namespace vanto::FenwaPred {
namespace {

using namespace FormUtil;

constexpr std::string_view free_prefix = "v";
constexpr std::string_view bound_prefix = "v_";
constexpr std::string_view pred_prefix = "p__";

Ident var_name(std::string_view prefix, int i) { return std::string(prefix) + std::to_string(i); }

/// The number from which `var_name` makes this name.
std::optional<int> var_index(std::string_view prefix, Ident name) {
  const std::string& text = name.str();
  if (!text.starts_with(prefix)) return std::nullopt;
  // from_chars leaves -1 in place when there is no number or it is too large, which covers `v_0`
  // under the prefix `v`.
  int i = -1;
  std::from_chars(text.data() + prefix.size(), text.data() + text.size(), i);
  // Building the name again rejects spellings such as `v01` and `v1x`, from which 1 would be read.
  if (i < 0 || var_name(prefix, i) != name) return std::nullopt;
  return i;
}

Form as_object(Form f) { return mk_typedform(f, mk_object_type()); }

int tuple_width(Type set_type) {
  const Type element = set_type.args().front();
  return element.is(TypeKind::Prod) ? static_cast<int>(element.args().size()) : 1;
}

/// `def`, typed, as a comprehension or else as a formula without object variables.
TypeReconstruct::TypedFormula typed_definition(Form def) {
  const auto [form, env] = TypeReconstruct::reconstruct_types({}, expand_old_markers(def));
  const Type type = TypeReconstruct::get_type(env, form);
  Form set = skip_types(form);
  if (is_object_type(type)) {
    // An object term t becomes {v0. t = v0}.
    set = equation_def(0, form);
  } else if (set.is_binder(Comprehension) && std::ssize(set.vars()) == tuple_width(type)) {
    const auto elements = Util::map(set.vars(), [](TypedIdent v) {
      // Variables whose type reconstruction left open are taken to be objects.
      return TypeReconstruct::is_monomorphic(v.type) ? v : TypedIdent{v.name, mk_object_type()};
    });
    set = Form::binder(Comprehension, elements, set.body());
  } else if (is_set_type(type)) {
    // Any other set S is spelled out as {v0. v0 : S}, or with a tuple of variables for a relation.
    // This includes a comprehension that binds one variable to whole pairs, because its variable
    // count differs from the tuple width.
    const Forms objects = mk_vars(free_var_list(tuple_width(type)));
    set = set_of(0, mk_elem(objects.size() == 1 ? objects.front() : mk_tuple(objects), form));
  } else {
    set = set_of(0, form);
  }
  // A rebuilt definition has new variables and operators, so types are reconstructed once more.
  if (set == form) return {form, env};
  return TypeReconstruct::reconstruct_types({}, set);
}

/// Fills in the definition and all that follows from it.
void define(PredDecl& p, Form def) {
  // From {x. x ~= null} come the definition {v_0. v_0 ~= null}, the form `v0 ~= null` and arity 1.
  // The definition is closed, whereas the form has the object variables free, ready for
  // unification and entailment tests.
  const auto [typed_def, env] = typed_definition(def);
  p.pred_env = env;
  p.pred_def = p.pred_form = typed_def;
  // A definition without object variables is its own form, and the arity is left as it was.
  if (!typed_def.is_binder(Comprehension)) return;

  TypedIdents bound;
  SubstMap to_bound, to_free;
  for (const auto& [name, type] : typed_def.vars()) {
    bound.push_back({var_name(bound_prefix, p.pred_arity), type});
    to_bound.push_back({name, mk_var(bound.back().name)});
    // The arity is counted up here, after the bound name has used it, so v_0 and v0 get the same
    // number.
    to_free.push_back({name, as_object(free_var(p.pred_arity++))});
  }
  p.pred_def = unlambda(Form::binder(Comprehension, bound, subst(to_bound, typed_def.body())));
  p.pred_form = unlambda(subst(to_free, typed_def.body()), Membership::Expand);
  // Object variables that the body does not mention are left out, though they count towards the
  // arity.
  p.pred_vars = Util::intersect(fv(p.pred_form), free_var_list(p.pred_arity));

  Form term;
  const bool is_equation =
      match(p.pred_form, through_decorations(op(Eq, &term, through_types(free_var(0)))));
  // The equation must have v0 on its right, as equation_def builds it, and a term free of object
  // variables: `x = v0` gives the singleton term x, but `v0 = v0` gives none.
  if (p.pred_arity == 1 && is_equation && object_arity(term) == 0)
    p.singleton_term = skip_types(term);
}

PredDecl mk_pred_decl(Ident name, Form def, const PredProps& props) {
  PredDecl p{.pred_name = name, .pred_props = props};
  define(p, def);
  // The number is drawn after the definition has been typed, so an exception there leaves none
  // unused. The numbers must stay in step with the positions in the table, because get_pred_decl
  // uses them as indices.
  p.pred_index = Bf::new_var();
  return p;
}

Ident prefixed(std::string_view name) { return std::string(pred_prefix).append(name); }

std::deque<PredDecl> initial_table() {
  // Variable numbering starts afresh so that null, the first entry, gets the first number.
  Bf::reset();
  return {mk_pred_decl(prefixed(PrintForm::null_name), mk_null(), {.is_const = true})};
}

/// Indexed by number.
std::deque<PredDecl>& table() {
  // Adding at the end of a deque leaves references to its elements valid, so pointers obtained
  // from a search survive later additions, though not the removal of their entry by reset.
  static std::deque<PredDecl> preds = initial_table();
  return preds;
}

// Works on a copy: the caller sees the merged properties, while the entry in the table keeps its
// own.
PredDecl with_props(PredDecl p, const PredProps& more) {
  p.pred_props = merge_props(p.pred_props, more);
  return p;
}

}  // namespace

bool inherits_to(ProgramPoint pp, const PredDecl& p) {
  return Util::contains(p.pred_props.inherit_to, pp);
}

TypedIdent get_ident(const PredDecl& p) {
  if (!is_variable(p)) throw NotFound();
  return {p.singleton_term->name(), mk_object_type()};
}

Ident free_var_name(int i) { return var_name(free_prefix, i); }
Form free_var(int i) { return mk_var(free_var_name(i)); }
TypedIdent typed_free_var(int i) { return {free_var_name(i), mk_object_type()}; }
Idents free_var_list(int n) { return names_of(typed_free_var_list(n)); }

TypedIdents typed_free_var_list(int n) {
  TypedIdents vars;
  for (int i = 0; i < n; ++i) vars.push_back(typed_free_var(i));
  return vars;
}

std::optional<int> free_var_index(Ident name) { return var_index(free_prefix, name); }

// One more than the highest index in use, so v2 alone gives 3, and a formula without object
// variables gives 0.
int object_arity(Form f) {
  int highest = -1;
  for (Ident name : f.free_names()) highest = std::max(highest, free_var_index(name).value_or(-1));
  return highest + 1;
}

bool is_reserved_name(Ident name) {
  return free_var_index(name) || var_index(bound_prefix, name) ||
         name.str().starts_with(pred_prefix);
}

Form set_of(int arity, Form body) {
  // Variables below the highest one are bound even if unused: a body with just v1 becomes {v0 v1.
  // ...}. With nothing to bind, the body is returned as it is.
  const TypedIdents vars = typed_free_var_list(std::max(arity, object_arity(body)));
  return vars.empty() ? body : Form::binder(Comprehension, vars, body);
}

Form equation_def(int i, Form term) { return set_of(i + 1, mk_eq(term, as_object(free_var(i)))); }

const PredDecl& null_decl() { return table().front(); }

void reset() {
  // The entry of null stays, so a variable has to be drawn for it again after the numbering
  // restarts. The empty cubes refer to the old numbers and must go too.
  table().resize(1);
  Bf::reset();
  Bf::new_var();  // that of null
  empty_cubes() = Bf::bottom();
}

PredDecl add_pred_decl(Ident name, Form def, const PredProps& props) {
  // A known name wins over `def`, which is then ignored.
  if (const PredDecl* known = search(name)) return with_props(*known, props);
  return table().emplace_back(mk_pred_decl(name, def, props));
}

PredDecl add_pred_by_def(Form def, const PredProps& props) {
  // reset() does not touch this counter, so a generated name is not handed out a second time after
  // it.
  static int anonymous_preds = 0;
  // The cheap lookup of `def` as given comes first; type reconstruction runs only if it fails.
  const PredDecl* known = get_pred_by_def(def);
  // The table has its definitions with the types that `def` may lack.
  if (!known) known = get_pred_by_def(typed_definition(def).form);
  if (known) return with_props(*known, props);
  const Ident name = var_name(pred_prefix, anonymous_preds++);
  Debug::print_msg(
      4, [&] { return "\nadd predicate: " + PrintForm::wr_form(mk_def(name, def)) + "\n"; });
  return add_pred_decl(name, def, props);
}

PredDecl add_var_pred_decl(ProgramPoint pp, TypedIdent x) {
  const PredProps props{.inherit_to = {pp}};
  const auto is_of_x = [&](const PredDecl& p) { return is_variable(p) && get_ident(p) == x; };
  // An object variable may already have a predicate under a generated name, so the search goes by
  // the term. get_ident reports an object type, so variables of other types do not match here.
  if (const PredDecl* known = find_preds(is_of_x)) return with_props(*known, props);

  const Form variable = mk_typedvar(x.name, x.type);
  if (is_object_type(x.type)) return add_pred_decl(prefixed(x.name.str()), variable, props);
  // Boolean and object set variables keep their own name without a prefix, which makes the
  // predicate its own definition.
  if (is_bool_type(x.type) || x.type == mk_objset_type())
    return add_pred_decl(x.name, variable, props);
  Util::voice().warn_unplaced("Pred.mk_var_pred: unsupported type {}",
                              Util::Quote(PrintForm::wr_type(x.type)));
  // For other types the predicate is simply `true`, which says nothing about the variable.
  return add_pred_decl(prefixed(x.name.str()), mk_true(), props);
}

PredProps merge_props(PredProps a, const PredProps& b) {
  // Only the inheritance points are united; the other properties are those of `a`.
  a.inherit_to = Util::union_of(a.inherit_to, b.inherit_to);
  return a;
}

const PredDecl* find_preds(const std::function<bool(const PredDecl&)>& test) {
  // Searches from the newest entry back, so the latest match is returned; the pointer leads into
  // the table itself.
  const auto it = std::find_if(table().rbegin(), table().rend(), test);
  return it == table().rend() ? nullptr : &*it;
}

const PredDecl* search(Ident name) {
  return find_preds([&](const PredDecl& p) { return p.pred_name == name; });
}

const PredDecl* get_pred_by_def(Form def) {
  // Old markers are expanded as in typed_definition, so that both sides compare alike. A formula
  // over v0, v1 and so on is found as well, through pred_form.
  const Form wanted = unlambda(expand_old_markers(def));
  return find_preds([&](const PredDecl& p) {
    return equal(p.pred_def, wanted) || equal(unlambda(p.pred_def, Membership::Expand), wanted) ||
           equal(p.pred_form, wanted);
  });
}

const PredDecl& pred_by_name(Ident name) {
  if (const PredDecl* p = search(name)) return *p;
  Util::voice().warn_unplaced("Could not find predicate '{}'", name);
  throw NotFound();
}

const PredDecl& unold_pred(const PredDecl& p) {
  if (!is_old(p)) throw NotFound();
  return pred_by_name(*p.pred_props.old_of);
}

const PredDecl& get_pred_decl(int index) {
  if (index < 0 || index >= std::ssize(table())) throw InvalidArgument("index out of bounds");
  return table()[index];
}

std::string get_pred_name(int index) { return get_pred_decl(index).pred_name.str(); }

// Returns a copy, so a caller can add predicates while it goes through the list.
Preds get_all_preds() { return Util::to_vector(table()); }

Bf::Numbers numbers_where(const std::function<bool(const PredDecl&)>& test) {
  Bf::Numbers numbers;
  for (const PredDecl& p : table())
    if (test(p)) numbers.push_back(p.pred_index);
  return numbers;
}

bool in_preds(const PredDecl& p, const Preds& preds) {
  return std::any_of(preds.begin(), preds.end(), [&](const PredDecl& q) { return eq_preds(p, q); });
}

Preds diff_preds(const Preds& a, const Preds& b) {
  return Util::filter(a, [&](const PredDecl& p) { return !in_preds(p, b); });
}

Preds sort_preds(Preds preds) {
  // Stability matters to union_preds: of two entries with the same number, the one from the first
  // list stays in front.
  std::stable_sort(preds.begin(), preds.end(), [](const PredDecl& a, const PredDecl& b) {
    return a.pred_index < b.pred_index;
  });
  return preds;
}

Preds union_preds(const Preds& a, const Preds& b) {
  Preds merged;
  // Sorting brings duplicates together, so comparing with the last merged entry is enough. Numbers
  // 3, 1 joined with 3, 2 give 1, 2, 3, where 3 is the first list's entry with the inheritance
  // points of both.
  for (PredDecl& p : sort_preds(Util::concat(a, b))) {
    if (merged.empty() || !eq_preds(merged.back(), p)) {
      merged.push_back(std::move(p));
    } else {
      merged.back().pred_props = merge_props(merged.back().pred_props, p.pred_props);
    }
  }
  return merged;
}

Bf::Numbers numbers_of(const Preds& preds) {
  return Util::map(preds, [](const PredDecl& p) { return p.pred_index; });
}

Bf::t& empty_cubes() {
  // Starts with no cube known to be empty; compute_empty_cubes adds to it through the returned
  // reference, and reset() clears it.
  static Bf::t cubes = Bf::bottom();
  return cubes;
}

}  // namespace vanto::FenwaPred
