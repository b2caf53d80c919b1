/*
 * Computes which variables a command or a modifies clause may change, and builds the formulas
 * which say that the rest is unchanged. The clause goes through split_mod, which separates whole
 * variables from single fields and has FrameBuilder state a frame for each field. For a procedure
 * body, check_modifies takes the changed variables, adds those defined from them, drops the ones
 * that callers do not rely on, and asks for a preservation proof of whatever is left undeclared.
 * In all these formulas an old name stands for the state before the procedure or call, and a plain
 * name for the state after it.
 */
#include "ast/sast/frames.h"

#include <algorithm>
#include <unordered_set>

#include "ast/command_walk.h"
#include "ast/debug_lines.h"
#include "ast/definitions.h"
#include "ast/lookup.h"
#include "ast/program_tables.h"
#include "ast/variables.h"
#include "form/builders.h"
#include "form/decorations.h"
#include "form/match.h"
#include "form/old_state.h"
#include "form/print_form.h"
#include "form/simplifying_builders.h"
#include "form/type_builders.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/settings.h"

namespace vanto::Sast {

using namespace Ast;
using namespace FormUtil;
using PrintForm::wr_form;

namespace {

// As the object of an item, this stands for whatever was allocated since the old state, not for a
// variable.
constexpr char new_objects[] = "new";

Form old_var(Ident x) { return mk_var(oldname(x)); }

Form old_alloc() { return old_var(alloc_set_name); }

// Doubles as the name of the set of the class's objects, which the frames use for membership
// tests.
Ident class_of(Ident field) { return Util::unqualify_getting_module(field.str()); }

/// Builds the statements that a field, or the array state, is unchanged at most objects.
class FrameBuilder {
 public:
  /// The objects in `hidden`, if that is given, are left out.
  explicit FrameBuilder(std::optional<Ident> hidden) : hidden_(hidden) {}

  /// For the objects that existed before, but for `changed`.
  Form field_frame(Ident field, const Forms& changed) const {
    // With `x..next` as the only item, the result reads: every framedObj that is in the old
    // allocated set, in the class and not the old x has the same `next` as before.
    const Form o = mk_var("framedObj");
    Forms guard = {mk_elem(o, old_alloc()), mk_elem(o, mk_var(class_of(field))), visible(o)};
    // An item for `new` adds no condition, since the guard already leaves out objects that were
    // not allocated before.
    for (Form object : changed)
      if (!match(object, named(new_objects))) guard.push_back(other_than(o, object));
    return field_unchanged(field, o, guard);
  }

  /// For all arrays but `changed`.
  Form array_frame(const Forms& changed) const {
    const Form a = mk_var("framedArrObj"), i = mk_var("i");
    Forms guard = {mk_lteq(mk_int(0), i), mk_lt(i, mk_arrayLength(a)),
                   mk_elem(a, old_var(array_class_name)), visible(a)};
    // Here the guard does not ask for old allocation at the start, so `new` has to add it. Without
    // such an item, the frame covers recently made arrays as well.
    for (Form array : changed)
      guard.push_back(match(array, named(new_objects)) ? mk_elem(a, old_alloc())
                                                       : other_than(a, array));
    // After a havoc this may be all that mentions the two states, so it has to give their type.
    const Form element = mk_typedform(mk_arrayRead1(a, i), mk_object_type());
    // Compares only the elements at indices from 0 up to the length, as the guard bounds `i`.
    const Form same = mk_eq(element, mk_arrayRead(old_var(array_state_name), a, i));
    return mk_forall(a.name(), mk_object_type(),
                     mk_forall(i.name(), mk_int_type(), mk_impl(smk_and(guard), same)));
  }

  /// For all objects of the field's class, allocated or not, since callers take it as unchanged.
  Form field_preserved(Ident field) const {
    const Form o = mk_var("framedObj");
    return field_unchanged(field, o, {mk_elem(o, old_var(class_of(field))), visible(o)});
  }

 private:
  // Tests the hidden set as it is in the later state, not its old value. With no set given the
  // condition is true and drops out of the meaning of the guard.
  Form visible(Form o) const { return hidden_ ? mk_not(mk_elem(o, mk_var(*hidden_))) : mk_true(); }

  // The object of an item is evaluated in the old state: if a procedure declares `x..next` and
  // then reassigns x, the permission still belongs to the object that x was at first.
  static Form other_than(Form o, Form changed) {
    return mk_not(mk_eq(o, make_old_and_transform(changed, {})));
  }

  static Form field_unchanged(Ident field, Form o, const Forms& guard) {
    const Form same = mk_eq(mk_fieldRead(mk_var(field), o), mk_fieldRead(old_var(field), o));
    return mk_forall(o.name(), mk_object_type(), mk_impl(smk_and(guard), same));
  }

  // Unset means that hidden objects are framed like the others.
  std::optional<Ident> hidden_;
};

/// A field with the objects at which it may change.
struct FieldItems {
  // Either a field or the array state, which is treated as a field of arrays.
  Ident field;
  Forms objects;
};

/// Gathers by field the items that are fields of objects, but for those whose field is among the
/// `whole` variables. Resolution has told of every other item, which says nothing here.
std::vector<FieldItems> field_items(const Forms& items, const Idents& whole) {
  // One entry for each field is essential. Separate frames for `x..f` and `y..f` would each claim
  // that the other object is unchanged; together they must yield one frame that exempts both x and
  // y.
  std::vector<FieldItems> fields;
  for (Form item : items) {
    Ident field;
    Form object;
    // The pattern expects an item without type annotations, which split_mod strips beforehand. A
    // field that may change wholly is skipped, because a frame for it would take back that
    // permission.
    if (!match(item, op(FieldRead, var(&field), &object)) || Util::contains(whole, field)) continue;
    debug([&] { return fmt::format("Modifies reading {}\n", field); });
    auto it = std::ranges::find(fields, field, &FieldItems::field);
    // The insertion can reallocate the vector, so the iterator is replaced by the one returned.
    if (it == fields.end()) it = fields.insert(it, {field, {}});
    // Objects are put in front, so they end up in the reverse of the clause's order.
    it->objects.insert(it->objects.begin(), object);
  }
  return fields;
}

bool is_encapsulated(const Program& program, Ident module, const FieldItems& items) {
  // Contracts can speak of the array in a public field, encapsulated or not.
  const auto exposes = [](const VarDecl& v) {
    return v.java_type && v.encap != Specs::Encap::None;
  };
  if (items.field == array_state_name)
    return std::ranges::none_of(AstUtil::must_find_sm(module, program).vars, exposes);
  // A field qualifies only if it is declared with an encapsulation, belongs to this very module
  // and has `this` among its changed objects.
  const VarDecl* decl = AstUtil::vd_of_field(program, items.field);
  return decl && decl->encap != Specs::Encap::None && class_of(items.field) == module &&
         Util::contains(items.objects, this_var());
}

// Plain variables are compared as a whole. Fields and the array state get a quantified statement
// instead, so that the builder can leave out hidden objects.
Form preservation(const Program& program, const FrameBuilder& builder, Ident x) {
  Form preserved = mk_eq(mk_var(x), old_var(x));
  if (x == array_state_name || AstUtil::is_field(x, program)) {
    preserved = x == array_state_name ? builder.array_frame({}) : builder.field_preserved(x);
    debug([&] { return "Field mod post formula: " + wr_form(preserved); });
  }
  return mk_comment(x.str() + "_preserved_", preserved);
}

/// `modified`, and the variables in the module's sight that are defined from them.
Idents with_dependents(const Program& program, const ImplModule& module, const Idents& modified) {
  const auto accessible = [&] {
    return AstUtil::names_of(AstUtil::accessible_specvars(program, module.name));
  };
  debug([&] {
    const auto dependencies = AstUtil::rtrancl_support_of_all(program, module.name, accessible());
    return "Dependencies:\n" + AstUtil::string_of_defdeps(dependencies) + "\n";
  });
  // A definition such as `content = f next` makes content change along with next, though no
  // command assigns it. Names that are already in `modified` are removed so that they do not come
  // twice.
  const Idents dependents = Util::difference(
      Vcgen::defined_affected_by(modified, Vcgen::get_relevant_defs(module, program)), modified);
  if (dependents.empty()) return modified;
  const auto is_accessible = [&](Ident x) {
    return AstUtil::is_accessible(program, module.name, x);
  };
  // Dependents outside the module's sight are dropped, but `modified` itself is kept unfiltered.
  return Util::concat(modified, Util::remove_dups(Util::filter(dependents, is_accessible)));
}

/// The variables whose change the callers of the procedure would have to know of.
Idents observable_changes(const Program& program, const ImplModule& module, const ProcDef& proc,
                          const ProcHeader& header, const Idents& modified) {
  const Ident procedure = AstUtil::c_name(module.name, header.name);
  const NameSet locals(AstUtil::names_of(proc.locals));
  // Locals go first, before dependents are sought, as they do not outlive the procedure.
  const Idents globals = Util::filter(modified, [&](Ident x) { return !locals.contains(x); });
  Debug::lmsg(4, [&] {
    return fmt::format("Modified variables in body of {}:\n  {}\n", procedure, join_names(globals));
  });

  const Idents affected = with_dependents(program, module, globals);
  debug([&] {
    return fmt::format("Ultimately modified variables in body of {}:\n  {}\n", procedure,
                       join_names(affected));
  });
  // No caller relies on another class's claimed variable, unless it is written here or declared.
  const Idents unreliable =
      Util::difference(claimed_elsewhere(program, module), modified_vars_of(proc.body));
  // The subtraction above uses the variables changed by the body as written. A claimed variable
  // that only the wider `modified` list brings in is therefore exempt, while one that the body
  // assigns or a callee's clause names is not.
  const Idents exempt = Util::concat(owned_state(program, module), unreliable);
  // Representation variables are skipped for public procedures only; a private one still answers
  // for them.
  return Util::filter(Util::difference(affected, exempt), [&](Ident x) {
    return !header.is_public || !AstUtil::is_rep_var(x, module, program);
  });
}

}  // namespace

// For example, `x` yields `x`, `o..f` yields `f` whatever the object, and an array element yields
// the whole array state. An empty result is possible, so callers cannot count on a name.
Idents mod_upper_bound(Form item) {
  const Form bare = skip_types(item);
  if (Ident x; match(bare, either(var(&x), op(FieldRead, through_types(var(&x)), _)))) return {x};
  if (bare.op() == ArrayRead) return {array_state_name};
  return {};
}

// Contrary to mod_upper_bound, this ignores `o..f`, since such an item leaves the field unchanged
// at other objects.
Idents mod_lower_bound(const Forms& items) {
  Idents names;
  for (Form item : items) {
    if (Ident x; match(item, through_types(var(&x))))
      names.push_back(x);
    else
      debug([&] { return "Threw away mod clause item " + wr_form(item) + "\n"; });
  }
  return Util::reversed(names);
}

Idents modified_vars_of(const Command& c) {
  Idents found;
  // Duplicates are dropped at their first sighting and the list is reversed at the end, so the
  // order follows the first occurrence of each name.
  std::unordered_set<Ident> seen;
  const auto add = [&](const Idents& names) {
    for (Ident x : names)
      if (seen.insert(x).second) found.push_back(x);
  };
  const auto add_items = [&](const Forms& items) {
    for (Form item : items) add(mod_upper_bound(item));
  };
  AstUtil::for_each_command(c, [&](const Command& sub) {
    if (const auto* assign = sub.as<VarAssign>()) add({assign->target.name});
    // Allocation changes two things: the target variable and the set of allocated objects.
    if (const auto* alloc = sub.as<Alloc>()) add({alloc->target.name, alloc_set_name});
    if (const auto* alloc = sub.as<ArrayAlloc>()) add({alloc->target.name, alloc_set_name});
    if (const auto* havoc = sub.as<Havoc>()) add_items(havoc->regions);
    if (const auto* call = sub.as<ProcCall>()) {
      // A call without a resolved header or a modifies clause contributes nothing here beyond a
      // debug message.
      if (call->header && call->header->contract.modifies)
        add_items(Specs::formulas(*call->header->contract.modifies));
      else
        debug([&] {
          return fmt::format("Could not find modifies clause for {}.{}", call->module, call->name);
        });
    }
  });
  return Util::reversed(found);
}

Ident hidden_set_of(Ident module) { return AstUtil::c_name(module, hidden_name); }

// Private procedures never get the exception for hidden objects, and public ones only while the
// hidden policy is on.
FrameOptions proved_frames(const ProcHeader& header) {
  return {.elide_encapsulated = header.encap,
          .except_hidden = CmdLine::hidden_policy && header.is_public};
}

Modifies split_mod(const Program& program, Ident module, const Forms& typed_items,
                   FrameOptions options) {
  const Forms items = Util::map(typed_items, [](Form item) { return strip_types(item); });
  Modifies modifies;
  // Whole variables are gathered first because field_items consults them: the items `f` and `x..f`
  // together give the name f and no frame.
  for (Form item : items)
    if (item.is_var()) modifies.names = Util::set_add(item.name(), modifies.names);

  const std::vector<FieldItems> fields = field_items(items, modifies.names);
  const Idents field_names = Util::map(fields, [](const FieldItems& f) { return f.field; });
  debug([&] { return "Fields in split_mod: " + join_names(field_names); });
  // Partly changed fields count as declared too; their frames below limit where they may change.
  modifies.names = Util::concat(Util::reversed(field_names), modifies.names);

  const FrameBuilder builder(options.except_hidden ? std::optional(hidden_set_of(module))
                                                   : std::nullopt);
  for (const FieldItems& f : fields) {
    const bool is_array = f.field == array_state_name;
    const Form frame =
        is_array ? builder.array_frame(f.objects) : builder.field_frame(f.field, f.objects);
    const bool elided = options.elide_encapsulated && is_encapsulated(program, module, f);
    debug([&] {
      if (elided) return "Eliding: " + wr_form(frame);
      return fmt::format("{} mod post formula: {}", is_array ? "Array" : "Field", wr_form(frame));
    });
    // An elided frame is replaced by true, which leaves nothing to prove while the list keeps one
    // entry for each field.
    modifies.frames.push_back(elided ? mk_true() : frame);
  }
  return modifies;
}

Idents silent_vars(const Program& program, const ImplModule& module) {
  return Util::filter(AstUtil::names_of(AstUtil::get_rep_vars(module, program)),
                      [&](Ident x) { return AstUtil::is_rep_var(x, module, program); });
}

// Applies silent_vars to each claimed module in turn, so the owner's own representation variables
// are not included.
Idents owned_state(const Program& program, const ImplModule& owner) {
  Idents state;
  for (const ImplModule* claimed : AstUtil::impl_modules_claimed_by(owner, program))
    Util::append(state, silent_vars(program, *claimed));
  return state;
}

Idents claimed_elsewhere(const Program& program, const ImplModule& module) {
  // An absent claimant is never an insider. This matters when the module has no owner, as two
  // empty optionals would otherwise compare equal.
  const auto is_insider = [&](std::optional<Ident> claimant) {
    return claimant && (claimant == module.name || claimant == module.owner);
  };
  Idents claimed;
  for (const Mapping* mapping : AstUtil::tables(program).claiming) {
    if (mapping->impl->name == module.name) continue;
    const std::optional<Ident> class_owner = mapping->impl->owner;
    for (const VarDecl& decl : mapping->spec->vars) {
      // A readonly field is owned by its own class, which has to declare its changes.
      const auto owner = decl.owner == mapping->spec->name ? std::nullopt : decl.owner;
      // A claim may come from the variable itself or from its class, and one insider among them is
      // enough to leave the variable out. If a class is claimed by A, its variables are listed for
      // an unrelated module B, but neither for A nor for a module that A owns.
      if ((owner || class_owner) && !is_insider(owner) && !is_insider(class_owner))
        claimed.push_back(decl.name);
    }
  }
  return claimed;
}

// Always excepts the hidden set, whatever the hidden policy says, as check_modifies does when it
// proves preservation for a public procedure.
Form public_preservation(const Program& program, Ident module, Ident x) {
  return preservation(program, FrameBuilder(hidden_set_of(module)), x);
}

Forms check_modifies(const Program& program, const ImplModule& module, const ProcDef& proc,
                     const ProcHeader& header, const Idents& modified) {
  const Idents changed = observable_changes(program, module, proc, header, modified);

  // Stays empty if there is no modifies clause, so the changed variables then count as undeclared,
  // apart from the three built-in names.
  Modifies modifies;
  if (header.contract.modifies)
    modifies = split_mod(program, module.name, Specs::formulas(*header.contract.modifies),
                         proved_frames(header));
  const Ident hidden = hidden_set_of(module.name);
  // The result, the hidden set and the allocated set may change without being named in a clause.
  const Idents declared = Util::concat(Idents{result_name, hidden, alloc_set_name}, modifies.names);
  debug([&] { return "Mod clause is: " + join_names(declared) + "\n"; });

  // Undeclared changes are no error: the message only reports them, and the loop below turns each
  // into a proof obligation. A procedure that sets x and later restores it can still pass.
  const Idents undeclared = Util::difference(changed, declared);
  Util::voice().msg([&]() -> std::string {
    if (undeclared.empty()) return "No undeclared modified vars.";
    return fmt::format(
        "Syntactically modified variables: [{}] are not declared in the body of {}.{}. "
        "Vanto will try to prove their objects are new or semantically same.\n",
        join_names(undeclared), module.name, header.name);
  });

  const FrameBuilder builder(header.is_public ? std::optional(hidden) : std::nullopt);
  // These join the frames that split_mod made, so the caller gets one list with both kinds of
  // obligation.
  for (Ident x : undeclared) modifies.frames.push_back(preservation(program, builder, x));
  return modifies.frames;
}

}  // namespace vanto::Sast
