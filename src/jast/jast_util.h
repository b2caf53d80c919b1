// Lookups in the Java-level tree, the types of values, and their texts for messages. The first
// match wins. A `must_` function, or one that cannot answer "none", fails with a message; so does a
// walk up a superclass chain that meets an unknown class or a cycle.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "jast/jast.h"

namespace vanto::JastUtil {

/// An `if` whose condition calls this name is a nondeterministic choice.
inline constexpr const char* choose_name = "CHOOSE";

// Classes and interfaces

const Jast::ClassDecl* get_class(const Jast::Program& program, Ident name);
const Jast::ClassDecl& must_get_class(const Jast::Program& program, Ident name);
const Jast::InterfaceDecl* get_interface(const Jast::Program& program, Ident name);

/// The class and then those of its superclasses that the program has, nearest first.
std::vector<const Jast::ClassDecl*> known_ancestry(const Jast::Program& program,
                                                   const Jast::ClassDecl& cls);

/// What the subtype relation of the program has found of whether the class or interface `from` is
/// `to` or below it, while its classes and interfaces stay as they are; `learn_below` tells it.
std::optional<bool> known_below(const Jast::Program& program, Ident from, Ident to);
void learn_below(const Jast::Program& program, Ident from, Ident to, bool is_below);

/// Each class with the class that claims it.
std::vector<std::pair<Ident, std::optional<Ident>>> get_inheritance(const Jast::Program& program);

// Variables and fields

const Jast::VarDecl* find_var(const Jast::VarDecls& vars, Ident name);
/// Among the class's own static fields.
const Jast::VarDecl* find_static_var(const Jast::ClassDecl& cls, Ident name);
/// Among the class's own instance fields.
std::optional<Jast::FieldRef> find_field(const Jast::ClassDecl& cls, Ident name);
/// Among the instance fields of the class and its superclasses.
std::optional<Jast::FieldRef> get_field(const Jast::Program& program, const Jast::ClassDecl& cls,
                                        Ident name);

// Methods

const Jast::MethodDecl* find_method(Ident name, const std::vector<Jast::MethodDecl>& methods);
/// Among the methods of the class and its superclasses.
const Jast::MethodDecl* get_method(const Jast::Program& program, const Jast::ClassDecl& cls,
                                   Ident name);
/// The nearest class, from `class_name` upwards, that declares the method.
Ident find_declared_class_for(Ident method, Ident class_name, const Jast::Program& program);
/// Of one of the class's own methods.
bool is_private_method(const Jast::ClassDecl& cls, Ident method);
/// The class that declares the method of that name which `cls` has, if that method is static.
const Jast::ClassDecl* static_method_owner(const Jast::Program& program, const Jast::ClassDecl& cls,
                                           Ident method);
/// Appends the method; fails if that would overload its name, with a message at `place`, where it
/// was declared.
void add_distinct(const Util::Place& place, Ident class_name, Jast::MethodDecl method,
                  std::vector<Jast::MethodDecl>& methods);

// Types of values

/// Fails for an `OtherLit`.
Jast::Typ get_literal_type(const Jast::Literal& literal);
Jast::Typ get_simpval_typ(const Jast::SimpleValue& value);
/// The class of the value: "Array" for any array. Fails for a dotted type name.
Ident get_simpval_typ_name(const Jast::SimpleValue& value);

// Texts for messages; names and types have `Syntax::to_string`.

std::string print_vd(const Jast::VarDecl& var);
std::string print_lval(const Jast::Lval& lval);
std::string print_lit(const Jast::Literal& literal);
std::string print_simpval(const Jast::SimpleValue& value);

}  // namespace vanto::JastUtil
