// An object that is declared `encap` belongs to the representation of its class and must not become
// reachable from outside; `encap+` says the same of its contents. This is the vocabulary of the
// analysis that checks such declarations.
#pragma once

#include "ast/ast.h"
#include "util/messages.h"

namespace vanto::Encapsulation {

/// Ordered from the least to the most encapsulated.
using Level = Specs::Encap;
inline constexpr Level NotEncap = Level::None, Encap = Level::Plain, EncapPlus = Level::Plus;

const char* string_of_encap(Level level);
inline bool is_encap(Level level) { return level != NotEncap; }
inline bool not_encap(Level level) { return level == NotEncap; }
inline bool lt_encap_status(Level a, Level b) { return a < b; }
inline Level min_encap_status(Level a, Level b) { return a < b ? a : b; }

/// The variables still believed to be encapsulated. The lists only ever lose members.
struct AnalysisResult {
  Idents ar_encap = {};
  Idents ar_eplus = {};
};

inline AnalysisResult make_ar(Idents encap) { return {std::move(encap)}; }
bool ar_unchanged(const AnalysisResult& a, const AnalysisResult& b);
/// `this` is always `Encap`.
Level encap_status(const AnalysisResult& result, Ident x);
inline bool not_this(Ident x) { return x != Ast::this_name; }

// Integers and booleans cannot escape, so they count as encapsulated.
bool is_primitive_type(Type type);
inline bool has_primitive_type(const Ast::VarDecl& decl) { return is_primitive_type(decl.type); }
bool is_primitive_field(const Ast::VarDecl& decl);
inline bool is_global_vd(const Ast::VarDecl& decl) { return !decl.field; }
bool is_primitive_global_vd(const Ast::VarDecl& decl);
bool is_primitive_global(const Ast::Program& program, Ident x);

inline Level decl_encap_vd(const Ast::VarDecl& decl) { return decl.encap; }
inline bool is_decl_encap_vd(const Ast::VarDecl& decl) { return is_encap(decl.encap); }
Level decl_encap_of_field(const Ast::Program& program, Ident field);

// `Encap` for something primitive, and else its declared or present level.
Level encap_or_primitive_fd(const Ast::VarDecl& field);
Level encap_or_primitive_vd(const Ast::VarDecl& decl);
Level encap_or_prim_field(const Ast::Program& program, Ident field);
Level is_encap_or_pglobal(const Ast::Program& program, const AnalysisResult& result, Ident x);
bool is_encap_or_prim_vd(const Ast::VarDecl& decl);

bool is_hidden_set(Ident x);
/// An integer or boolean literal, null or the empty set.
bool is_const(Form f);
bool logical_connective(ConstValue op);
/// Comparisons and arithmetic, whose results hold no object.
bool encap_neutral_op(ConstValue op);

void debug(LazyText text);
/// "[a b c]"
std::string string_of_id_list(const Idents& names);
void debug_print_aresult(LazyText title, const AnalysisResult& result);

}  // namespace vanto::Encapsulation
