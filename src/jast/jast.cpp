/*
 * Makes and recognises the receiver variable, and builds the class records that can take the place
 * of the library's root and array classes, as the command-line settings direct.
 */
#include "jast/jast.h"

#include "form/builders.h"
#include "form/type_builders.h"
#include "jast/jtype.h"
#include "util/settings.h"

namespace vanto::Jast {

using namespace FormUtil;

VarDecl this_var(Ident class_name) { return {this_name, Syntax::named_type(class_name.str())}; }

SimpleValue this_val(Ident class_name) { return VarValue{this_var(class_name)}; }

// Goes by the name alone, so the receiver of any class matches. Literals and assignable variables
// never do, as they are other alternatives of the variant.
bool is_this_val(const SimpleValue& value) {
  const auto* variable = std::get_if<VarValue>(&value);
  return variable && variable->var.name == this_name;
}

ClassDecl object_class() {
  ClassDecl cls{.name = object_name};
  if (CmdLine::class_tokens) cls.public_fields.push_back({"owner", Jtype::object_type()});
  // The allocation set starts as the singleton of null, so null counts as allocated from the
  // beginning.
  cls.static_specvars.push_back({.name = "alloc",
                                 .type = mk_objset_type(),
                                 .init = mk_singleton(mk_null()),
                                 .is_public = true,
                                 .ghost = true});
  return cls;
}

/// Agrees with lib/Array.java: the length is readonly but not encap, so that any class may read it.
ClassDecl array_class() {
  ClassDecl cls{.name = array_name};
  cls.public_fields.push_back(
      {.name = length_field_name, .type = Jtype::int_type(), .readonly = true});
  // Maps an integer index to an object for each array; it is a ghost variable, present only in
  // specifications.
  cls.instance_specvars.push_back({.name = array_state_field_name,
                                   .type = mk_map(mk_int_type(), mk_object_type()),
                                   .is_public = true,
                                   .instance = true,
                                   .ghost = true});
  return cls;
}

std::vector<ClassDecl> standard_classes() {
  if (!CmdLine::builtin_std) return {};
  return {object_class(), array_class()};
}

}  // namespace vanto::Jast
