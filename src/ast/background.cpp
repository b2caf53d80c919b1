/*
 * Puts facts about the program in front of a proof obligation, as premises of implications. The
 * free invariants of other modules stand outermost; inside come the class hierarchy, allocation,
 * the types of fields and static variables, and the owner tokens, as far as the settings ask for
 * them. The hierarchy is cut down to the classes that the obligation, its context or the typing
 * facts mention, so formulas assumed elsewhere have to be passed as context to have their classes
 * covered.
 */
#include "ast/background.h"

#include <algorithm>

#include "ast/lookup.h"
#include "ast/program_tables.h"
#include "form/builders.h"
#include "form/print_form.h"
#include "form/simplifying_builders.h"
#include "form/special_predicates.h"
#include "form/type_builders.h"
#include "util/debug.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/settings.h"
#include "util/strings.h"

namespace vanto::Background {

using namespace Ast;
using namespace FormUtil;

namespace {

bool is_primitive(Ident type) { return type == "int" || type == "boolean"; }

/// Calls `fn(a, b)` for each `a` that stands before a `b`, from the last such pair to the first.
template <class T>
void for_each_pair(const std::vector<T>& items, auto fn) {
  // For `a, b, c` the calls are `(b, c)`, `(a, c)`, `(a, b)`. The test comes before the decrement,
  // so an empty list makes no call.
  for (std::size_t i = items.size(); i-- > 0;)
    for (std::size_t j = items.size() - 1; j > i; --j) fn(items[i], items[j]);
}

/// A class or an interface.
struct Ancestry {
  Form objects;
  bool is_interface;
  /// Its own name, and those of the classes that it extends, directly or not.
  Idents names;
};

// The module's own name comes first, and may_share_objects relies on that. A superclass without a
// specification module ends the walk, and its name is not taken.
Ancestry ancestry_of(const SpecModule& module, const Program& program) {
  Idents names;
  // The front end refuses a cycle of superclasses; the bound only ends the walk if one were here.
  // Asking whether a name is met already would make the walk quadratic in the depth.
  for (const SpecModule* next = &module; next && names.size() <= program.specs.size();
       next = next->superclass ? AstUtil::find_sm(*next->superclass, program) : nullptr)
    names.push_back(next->name);
  return {mk_var(module.name), module.is_interface, names};
}

// A class has at most one superclass, so two classes overlap only if one extends the other,
// whereas objects of any class may implement an interface. With `B` and `C` both extending `A`,
// `B` and `C` share only null, while `A` and `B` get no such fact.
bool may_share_objects(const Ancestry& a, const Ancestry& b) {
  return a.is_interface || b.is_interface || Util::contains(a.names, b.names.front()) ||
         Util::contains(b.names, a.names.front());
}

/// For each level of `array` whose elements are objects, that all of them are of their class.
Forms element_facts(Form array, const ArrayType& type) {
  Forms facts;
  TypedIdents indices;
  Form element = array;
  // For `Node[][]`, with nesting 1, level 0 says that each `a[i0]` is in `Array`, and level 1 that
  // each `a[i0][i1]` is in `Node`. For `int[][]` only level 0 gives a fact.
  for (int level = 0; level <= type.nesting; ++level) {
    const Ident index = fmt::format("i{}", level);
    indices.push_back({index, mk_int_type()});
    element = mk_arrayRead1(element, mk_var(index));
    const Ident element_class = level < type.nesting ? Ident(array_class_name) : type.base;
    if (!is_primitive(element_class))
      facts.push_back(mk_foralls(indices, mk_elem(element, mk_var(element_class))));
  }
  return facts;
}

Form field_type_fact(const FieldRecord& field) {
  const Form f = mk_var(field.name), sources = mk_var(field.declaring_class), x = mk_var("x");
  Forms facts{mk_comment("field_pointsto", mk_points_to(sources, f, mk_var(field.type)))};
  if (field.array_base) {
    // The field is a map over all objects, but its declared type binds only those of the declaring
    // class, hence the guard on `x`.
    for (Form fact : element_facts(mk_fieldRead(f, x), *field.array_base)) {
      facts.push_back(mk_comment("array_pointsto", mk_forall(x.name(), mk_object_type(),
                                                             smk_impl(mk_elem(x, sources), fact))));
    }
  }
  return smk_and(facts);
}

Form static_type_fact(const StaticVarRecord& variable) {
  const Form s = mk_var(variable.name);
  Forms facts{mk_elem(s, mk_var(variable.type))};
  if (variable.array_base) Util::append(facts, element_facts(s, *variable.array_base));
  return smk_and(Util::map(facts, [](Form fact) { return mk_comment("static_pointsto", fact); }));
}

Forms free_invariants_outside(const Program& program, Ident module) {
  Forms facts;
  for (const SpecModule* other : AstUtil::tables(program).with_invariants) {
    // Free invariants are for the other modules to assume, so the module's own are not given to
    // it.
    if (other->name == module) continue;
    for (const Invariant& invariant : other->free_invariants)
      facts.push_back(mk_comment("FreeInv " + invariant.name, invariant.formula));
  }
  return facts;
}

/// A name for a bound variable that does not capture `x`.
Ident bound_name(Ident usual, Ident x) { return usual == x ? Ident(x.str() + '0') : usual; }

/// The hierarchy of the `modules`, in program order.
Forms class_hierarchy(const Program& program, const std::vector<const SpecModule*>& modules) {
  // `Object` takes no part in the pairs: it overlaps with every class, and the first fact below
  // puts all objects in it.
  std::vector<Ancestry> classes;
  for (const SpecModule* module : modules)
    if (module->name != root_class_name) classes.push_back(ancestry_of(*module, program));
  Debug::msg([&] {
    return "CLASS HIERARCHY OF: " +
           Util::join(" ", classes, [](const Ancestry& c) { return c.names.front().str(); });
  });

  const Form x = mk_var("xObj"), only_null = mk_singleton(mk_null());
  Forms facts{mk_forall(x.name(), mk_object_type(), mk_elem(x, mk_var(root_class_name)))};
  for_each_pair(classes, [&](const Ancestry& a, const Ancestry& b) {
    if (!may_share_objects(a, b)) facts.push_back(mk_eq(mk_cap(a.objects, b.objects), only_null));
  });
  // The equation for a pair puts null in both of its classes, but a pair with an interface never
  // gets one.
  for (const Ancestry& c : classes)
    if (c.is_interface) facts.push_back(mk_elem(mk_null(), c.objects));

  Debug::msg([&] { return "CLASS HIERARCHY RESULT: " + PrintForm::wr_form_list(", ", facts); });
  return facts;
}

/// The hierarchy is quadratic in the number of classes, and the facts about a class that occurs
/// nowhere else are of no use. `Array` and `module` always take part, so that each class is in some
/// pair, and with that known to have null.
Forms relevant_hierarchy(const Program& program, Ident module, Form obligation) {
  const NameSet& names = obligation.free_names();
  // The typing facts bring in further classes: an obligation that mentions only `C.f` also needs
  // the hierarchy of `C` and of the type of `f`.
  Forms mentions = get_points_to(program, names);
  for (const StaticVarRecord& variable : program.static_vars)
    if (names.contains(variable.name)) mentions.push_back(static_type_fact(variable));
  const NameSet& types = mk_and(mentions).free_names();
  // The classes are found by name, and not by a walk of all classes for each obligation.
  std::vector<std::size_t> positions;
  const auto add = [&](Ident c) {
    if (const std::optional<std::size_t> position = program.specs.position(c))
      positions.push_back(*position);
  };
  add(module);
  add(array_class_name);
  std::ranges::for_each(names, add);
  std::ranges::for_each(types, add);
  // Sorting brings duplicates together for `unique`, and restores the program order that
  // class_hierarchy expects.
  std::ranges::sort(positions);
  const auto [last, end] = std::ranges::unique(positions);
  positions.erase(last, end);
  return class_hierarchy(program, Util::map(positions, [&](std::size_t position) {
                           return &program.specs[position];
                         }));
}

Forms allocation_facts(const Program& program, Ident module, const NameSet& relevant) {
  // Null has to count as allocated. Otherwise the last fact below would apply to it and say that
  // no field is ever null, against get_null_derefs.
  Forms facts{mk_elem(mk_null(), alloc_set_var())};
  for (Ident s : get_static_vars(program, module))
    facts.push_back(mk_elem(mk_var(s), alloc_set_var()));
  Util::append(facts, get_points_to(program, relevant));
  facts.push_back(get_unalloc_lonely(program));
  return facts;
}

}  // namespace

Form add_background_form(const Program& program, Ident module, Form f, Form context) {
  const Form invariants = smk_and(free_invariants_outside(program, module));
  // The invariants serve twice: as a premise, and as context, so that classes that only they
  // mention enter the hierarchy.
  return smk_impl(invariants, add_heap_facts(program, module, f, mk_and({context, invariants})));
}

Form add_heap_facts(const Program& program, Ident module, Form f, Form context) {
  // `context` only widens the choice of classes; it does not become a premise here.
  const Forms hierarchy = relevant_hierarchy(program, module, mk_and({f, context}));
  Forms facts;
  if (CmdLine::background) {
    facts = Util::concat(get_null_derefs(program), hierarchy,
                         allocation_facts(program, module, f.free_names()));
  }
  // Added whatever the settings are, whereas the token axioms need both flags.
  Util::append(facts, get_global_type_info(program));
  if (CmdLine::background && CmdLine::class_tokens) Util::append(facts, get_token_axioms(program));
  return smk_impl(smk_and(facts), f);
}

Forms get_alloc_conditions(const Program& program, Ident module, const NameSet& relevant) {
  // Takes the hierarchy of all classes; `relevant` narrows only the field types.
  return Util::concat(mk_class_hierarchy(program), allocation_facts(program, module, relevant));
}

Forms mk_class_hierarchy(const Program& program) {
  return class_hierarchy(
      program, Util::map(program.specs, [](const SpecModule& module) { return &module; }));
}

Forms get_points_to(const Program& program, const NameSet& relevant) {
  Forms facts;
  for (const FieldRecord& field : program.ref_fields)
    if (relevant.contains(field.name)) facts.push_back(field_type_fact(field));
  return facts;
}

Forms get_global_type_info(const Program& program) {
  return Util::map(program.static_vars, static_type_fact);
}

Forms get_null_derefs(const Program& program) {
  // Fields are maps over all objects, null included, so reading one at null needs a value too.
  return Util::map(get_ref_fields(program),
                   [](Ident f) { return mk_eq(mk_fieldRead(mk_var(f), mk_null()), mk_null()); });
}

Forms get_token_axioms(const Program& program) {
  Forms facts;
  const Idents owners = Util::concat(Idents{no_owner_name}, AstUtil::get_class_names(program));
  for_each_pair(owners, [&](Ident a, Ident b) {
    // A name listed twice would give a token that differs from itself, a false premise from which
    // any obligation follows.
    if (a == b) return;
    facts.push_back(mk_neq(mk_typedform(AstUtil::mk_class_token(a), mk_object_type()),
                           AstUtil::mk_class_token(b)));
  });
  Debug::msg([&] { return "token axiom result: " + PrintForm::wr_form_list(", ", facts); });
  return facts;
}

Form get_unalloc_lonely_xid(const Program& program, Ident x) {
  // With `x` named `y`, the first becomes `y0`, and the others keep their names.
  const TypedIdent y{bound_name("y", x), mk_object_type()}, z{bound_name("z", x), mk_object_type()};
  const TypedIdent i{bound_name("i", x), mk_int_type()}, j{bound_name("j", x), mk_int_type()};
  const Form lonely = mk_var(x);
  const Forms fields = mk_vars(get_ref_fields(program));

  // First, nothing refers to the object: no field, array cell or static variable holds it. Then,
  // after its owner, it refers to nothing itself: its fields and cells are null.
  Forms facts;
  for (Form f : fields)
    facts.push_back(mk_foralls({y}, mk_neq(mk_fieldRead(f, mk_var(y.name)), lonely)));
  facts.push_back(
      mk_foralls({z, i}, mk_neq(mk_arrayRead1(mk_var(z.name), mk_var(i.name)), lonely)));
  for (Ident s : get_static_refs(program)) facts.push_back(mk_neq(mk_var(s), lonely));
  if (CmdLine::class_tokens)
    facts.push_back(mk_eq(AstUtil::mk_owner_of(lonely), AstUtil::no_owner_token()));
  for (Form f : fields) facts.push_back(mk_eq(mk_fieldRead(f, lonely), mk_null()));
  facts.push_back(mk_foralls({j}, mk_eq(mk_arrayRead1(lonely, mk_var(j.name)), mk_null())));
  return smk_and(facts);
}

Form get_unalloc_lonely(const Program& program) {
  const Ident x = "x";
  const Form unallocated = mk_not(mk_elem(mk_var(x), alloc_set_var()));
  return mk_comment(
      "unalloc_lonely",
      smk_forall(x, mk_object_type(), smk_impl(unallocated, get_unalloc_lonely_xid(program, x))));
}

Idents get_ref_fields(const Program& program) {
  return Util::map(program.ref_fields, [](const FieldRecord& field) { return field.name; });
}

Idents get_static_refs(const Program& program) {
  return Util::map(program.static_vars, [](const StaticVarRecord& s) { return s.name; });
}

Idents get_static_vars(const Program& program, Ident module) {
  // Goes by the qualifier: `C.s` belongs to `C`.
  return Util::filter(get_static_refs(program),
                      [&](Ident s) { return AstUtil::module_of(s) == module; });
}

}  // namespace vanto::Background
