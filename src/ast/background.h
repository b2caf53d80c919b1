// The facts about the heap that hold in every state and that no program states: classes share no
// object but null, variables hold objects of their types, nothing refers to an unallocated object.
#pragma once

#include "ast/ast.h"

namespace vanto::Background {

/// `f`, an obligation of class `module`, under all of the facts and the free invariants of the
/// other modules. `-nobackground` leaves only those invariants and the types of the static
/// variables. The hierarchy covers only the classes that matter to `f` or to `context`, which is
/// whatever else the obligation is going to say.
Form add_background_form(const Ast::Program& program, Ident module, Form f, Form context = {});
/// The same without the free invariants.
Form add_heap_facts(const Ast::Program& program, Ident module, Form f, Form context = {});

/// The class hierarchy, that null and the module's static variables are allocated, the types of the
/// fields among `relevant`, and that unallocated objects are isolated.
Forms get_alloc_conditions(const Ast::Program& program, Ident module, const NameSet& relevant);

/// Every object is an `Object`, and two classes share only null unless one extends the other.
/// Any class may implement an interface, so of an interface it is only known that it has null.
Forms mk_class_hierarchy(const Ast::Program& program);
/// The types of the reference fields among `relevant`, and of their elements.
Forms get_points_to(const Ast::Program& program, const NameSet& relevant);
/// The types of the static variables, and of their elements.
Forms get_global_type_info(const Ast::Program& program);
/// The reference fields of null are null.
Forms get_null_derefs(const Ast::Program& program);
/// Class tokens differ from each other.
Forms get_token_axioms(const Ast::Program& program);

/// Nothing refers to the object in the variable `x`, and it refers to nothing.
Form get_unalloc_lonely_xid(const Ast::Program& program, Ident x);
/// That holds of every unallocated object.
Form get_unalloc_lonely(const Ast::Program& program);

Idents get_ref_fields(const Ast::Program& program);
/// The static variables that hold objects: all of them, and those of one class.
Idents get_static_refs(const Ast::Program& program);
Idents get_static_vars(const Ast::Program& program, Ident module);

}  // namespace vanto::Background
