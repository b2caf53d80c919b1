/*
 * Stores escape types in lists ordered by first binding, fills them from the declarations and the
 * calling context, and gives the rest of the analysis one view of fields and locals. Reads and
 * writes through `Maps` resolve a name in the same way, locals first, so an update lands on the
 * entry that was read. The fixed-point loops compare whole maps, entry order included, so code
 * that changes a map for a while must leave the remaining entries as they were.
 */
#include "analyses/instantiation/maps.h"

#include "analyses/instantiation/declarations.h"
#include "analyses/instantiation/trace.h"
#include "form/builders.h"
#include "form/match.h"
#include "form/old_state.h"
#include "form/print_form.h"
#include "form/substitution.h"
#include "util/format.h"
#include "util/fresh_names.h"
#include "util/lists.h"

namespace vanto::Static {

using namespace Ast;
using namespace FormUtil;

namespace {

EscType mk_initial_value(const Program& program, Ident module, const VarDecl& decl) {
  // A variable of the class itself is confined if it is private. One declared elsewhere must be an
  // instance field and be claimed by the class, so a static variable of another class starts
  // escaped.
  const bool own = mname_of_field(decl) == module;
  if (decl.name == array_state_name) return EscType::array_state();
  const bool confined =
      own ? is_private_var_decl(program, decl) : decl.field && is_owned_by(program, module, decl);
  return initial_value_of_field(program, decl, confined ? Tval::Unesc : Tval::Esc);
}

/// The name under which `x` has its entry. A Java local may itself be called `old_x`.
Ident key_of(const Maps& maps, Ident x) { return maps.locals.find(x) ? x : current_name(x); }

}  // namespace

const EscType* EscMap::find(Ident x) const {
  const auto it = Util::find_binding(x, entries_);
  return it == entries_.end() ? nullptr : &it->second;
}

const EscType& EscMap::at(Ident x) const {
  if (const EscType* t = find(x)) return *t;
  throw NotFound();
}

void EscMap::set(Ident x, EscType t) {
  // Overwrites in place instead of erasing and appending: map equality depends on the order, and a
  // rewritten but equal entry must not look like a change.
  if (const auto it = Util::find_binding(x, entries_); it != entries_.end())
    it->second = std::move(t);
  else
    entries_.emplace_back(x, std::move(t));
}

void EscMap::erase(Ident x) {
  std::erase_if(entries_, [&](const auto& entry) { return entry.first == x; });
}

void print_analysis_state(const EscMap& map) {
  trace([&] {
    std::string text;
    for (const auto& [x, t] : map) text += fmt::format("** [{} : {}]\n", x, string_of_esc_type(t));
    return text + "\n";
  });
}

EscMap initialize_fields(const Program& program, const ImplModule& module) {
  EscMap fields;
  for (const VarDecl& decl : collect_all_fields(program))
    fields.set(decl.name, mk_initial_value(program, module.name, decl));
  return fields;
}

EscMap initialize_locals(const Program& program, const ProcDef& proc, const Context& context) {
  // Called only where a result is needed, so a method without one may come with a context that has
  // none.
  const auto result = [&] {
    if (!context.result) throw Failure("[util] tried to deoptionify None");
    return *context.result;
  };
  const VarDecls& formals = proc.header.formals;
  if (formals.size() != context.args.size())
    throw InvalidArgument("initialize_locals: wrong number of arguments");

  EscMap locals;
  for (const VarDecl& decl : proc.locals) {
    locals.set(decl.name, decl.name == result_name
                              ? result()
                              : initial_value_of_local(program, Tval::Unesc, decl));
  }
  // Runs after the locals, so for a formal that is also listed there the type from the context
  // wins.
  for (std::size_t i = 0; i < formals.size(); ++i) locals.set(formals[i].name, context.args[i]);
  // `final_context` reads the result from this map, so it needs an entry even if the method does
  // not list it among its locals.
  if (has_result(proc.header) && !locals.find(result_name)) locals.set(result_name, result());
  return locals;
}

void set_field_result(EscMap& fields, Ident x, EscType t) {
  if (!fields.find(x)) throw Failure(fmt::format("Could not find field mapping for {}\n", x));
  fields.set(x, std::move(t));
}

EscType Maps::get_result(Ident x) const {
  x = key_of(*this, x);
  const EscType* t = locals.find(x);
  if (!t) t = fields.find(x);
  if (!t) throw Failure(fmt::format("Could not find result for {}\n", x));
  trace([&] { return fmt::format("{} : {}\n", x, string_of_esc_type(*t)); });
  return *t;
}

void Maps::set_result(Ident x, const EscType& t) {
  x = key_of(*this, x);
  const bool local = locals.find(x) != nullptr;
  // `EscMap::set` would quietly add an unknown name, and to the field map at that, so the name
  // must exist beforehand.
  if (!local && !fields.find(x)) throw Failure(fmt::format("Could not find mapping for {}\n", x));
  EscType stored = local ? t : remove_returned(t);
  trace([&] { return fmt::format("{} := {}\n", x, string_of_esc_type(stored)); });
  (local ? locals : fields).set(x, std::move(stored));
}

void Maps::update_result_of_form(Form f, const EscType& t) {
  const Form bare = skip_types(f);
  if (bare.is_const()) return;
  if (!bare.is_var())
    throw Failure("Unexpected form in update_result_of_form: " + PrintForm::wr_form(f) + "\n");
  // Taking the meet with the present type keeps an entry from rising. Because of `key_of`,
  // lowering `old_x` lowers `x`, unless a local is itself called `old_x`.
  set_result(bare.name(), min_esc_type(get_result(bare.name()), t));
}

BoundVariables::BoundVariables(Maps& maps, Tval state, Form binder) : locals_(maps.locals) {
  SubstMap renaming;
  for (const auto& [name, type] : binder.vars()) {
    // A name taken by a local must not be reused, as the destructor would then erase that local's
    // entry; one taken by a field would hide the field within the body.
    const bool taken = maps.locals.find(name) || maps.fields.find(name);
    names_.push_back(taken ? Util::fresh_name(name) : name);
    types_.push_back(initial_value_of_type(state, type));
    locals_.set(names_.back(), types_.back());
    if (taken) renaming.push_back({name, mk_var(names_.back())});
  }
  body_ = subst(renaming, binder.body());
}

BoundVariables::~BoundVariables() {
  // The names were new when they were added, so this removes just the binder's own entries. The
  // `Maps` given to the constructor must outlive this object.
  for (Ident name : names_) locals_.erase(name);
}

}  // namespace vanto::Static
