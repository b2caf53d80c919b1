/*
 * Answers how strongly a variable or field is encapsulated, from its declaration or from the sets
 * of an analysis result, and supplies the small predicates on types, constants and operators that
 * go with this. Where a function takes primitives into account, int and bool count as Encap
 * whatever was declared. Names without a declaration count as neither primitive nor encapsulated.
 */
#include "ast/encapsulation/levels.h"

#include "ast/debug_lines.h"
#include "ast/lookup.h"
#include "form/ml_print_form.h"
#include "form/type_builders.h"
#include "util/format.h"
#include "util/lists.h"

namespace vanto::Encapsulation {

using namespace Ast;
using namespace FormUtil;

const char* string_of_encap(Level level) {
  return level == Encap ? "encap" : level == EncapPlus ? "encap+" : "not encapsulated";
}

// Compares sizes and not names, so it detects a change only between results where one has grown
// from the other.
bool ar_unchanged(const AnalysisResult& a, const AnalysisResult& b) {
  return a.ar_encap.size() == b.ar_encap.size() && a.ar_eplus.size() == b.ar_eplus.size();
}

// The set ar_eplus counts only within ar_encap: a name that is in ar_eplus alone is NotEncap. The
// name this is Encap whatever the sets hold.
Level encap_status(const AnalysisResult& result, Ident x) {
  if (x == this_name) return Encap;
  if (!Util::contains(result.ar_encap, x)) return NotEncap;
  return Util::contains(result.ar_eplus, x) ? EncapPlus : Encap;
}

bool is_primitive_type(Type type) { return type == mk_int_type() || type == mk_bool_type(); }

// The type of a field is a field type built over its value type, so comparing it with plain int or
// bool would not do.
bool is_primitive_field(const VarDecl& decl) {
  const bool primitive =
      decl.type == mk_field_type(mk_int_type()) || decl.type == mk_field_type(mk_bool_type());
  debug([&] {
    return fmt::format("{} is {}primitive.\n", MlPrintForm::wr_type(decl.type),
                       primitive ? "" : "not ");
  });
  return primitive;
}

bool is_primitive_global_vd(const VarDecl& decl) {
  return has_primitive_type(decl) && is_global_vd(decl);
}

bool is_primitive_global(const Program& program, Ident x) {
  const VarDecl* decl = AstUtil::vd_of_field(program, x);
  return decl && is_primitive_global_vd(*decl);
}

Level decl_encap_of_field(const Program& program, Ident field) {
  const VarDecl* decl = AstUtil::vd_of_field(program, field);
  return decl ? decl->encap : NotEncap;
}

// A primitive field is Encap even if it is declared encap+, as its type is tested before the
// declared level.
Level encap_or_primitive_fd(const VarDecl& field) {
  return is_primitive_field(field) ? Encap : field.encap;
}

Level encap_or_primitive_vd(const VarDecl& decl) {
  return has_primitive_type(decl) ? Encap : decl.encap;
}

Level encap_or_prim_field(const Program& program, Ident field) {
  const VarDecl* decl = AstUtil::vd_of_field(program, field);
  return decl ? encap_or_primitive_fd(*decl) : NotEncap;
}

// A primitive global needs no entry in the result, which is consulted only for other names.
Level is_encap_or_pglobal(const Program& program, const AnalysisResult& result, Ident x) {
  return is_primitive_global(program, x) ? Encap : encap_status(result, x);
}

bool is_encap_or_prim_vd(const VarDecl& decl) { return is_encap(encap_or_primitive_vd(decl)); }

// Matches longer names that end in the hidden set's name, such as the one qualified by a class,
// but not the bare name itself.
bool is_hidden_set(Ident x) { return x != hidden_name && x.str().ends_with(hidden_name); }

bool is_const(Form f) {
  return f.is_const(IntConst) || f.is_const(BoolConst) || f.is_const(NullConst) ||
         f.is_const(EmptysetConst);
}

bool logical_connective(ConstValue op) {
  static constexpr ConstValue connectives[] = {Or, And, Not, Impl, Iff};
  return Util::contains(connectives, op);
}

bool encap_neutral_op(ConstValue op) {
  static constexpr ConstValue neutral[] = {Eq,     Elem, Lt,    Gt,   LtEq, GtEq,
                                           UMinus, Plus, Minus, Mult, Div,  Mod};
  return Util::contains(neutral, op);
}

void debug(LazyText text) {
  // Logs at level 1, whereas the helpers in debug_lines.h use level 0.
  Debug::debug_lmsg(Debug::register_debug_module("Encapsulation"), 1, text);
}

std::string string_of_id_list(const Idents& names) { return "[" + join_names(names, " ") + "]"; }

void debug_print_aresult(LazyText title, const AnalysisResult& result) {
  debug([&] {
    return fmt::format("\n\n{}\n{{ ar_encap = {}\n  ar_eplus = {} }}\n\n", title.str(),
                       string_of_id_list(result.ar_encap), string_of_id_list(result.ar_eplus));
  });
}

}  // namespace vanto::Encapsulation
