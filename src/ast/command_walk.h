// The generic walks over commands. All go through a command in the order of its text, and enter the
// bodies of loops and proof statements. Those that take a mutable command may change it in place.
#pragma once

#include <functional>

#include "ast/command.h"

namespace vanto::AstUtil {

/// The walk on which the others are built: calls `on_formula` with each formula that `c` itself
/// holds, and `on_child` with each direct sub-command. The facts of a basic cell are left out.
void for_each_part(Ast::Command& c, const std::function<void(Form&)>& on_formula,
                   const std::function<void(Ast::Command&)>& on_child);
/// `for_each_part` with the place of each formula: where the user wrote it, or the formula that it
/// was made from; empty for the others, such as the conditions of Java and the terms of a command.
void for_each_placed_part(Ast::Command& c,
                          const std::function<void(Form&, const Util::Place&)>& on_formula,
                          const std::function<void(Ast::Command&)>& on_child);

/// The direct sub-commands of `c`.
std::vector<Ast::Command*> children(Ast::Command& c);
std::vector<const Ast::Command*> children(const Ast::Command& c);

/// Calls `fn` with `c` and with every command inside it, parents first. Where `fn` changes a
/// command, the walk goes on into the new one.
void for_each_command(const Ast::Command& c, const std::function<void(const Ast::Command&)>& fn);
void update_commands(Ast::Command& c, const std::function<void(Ast::Command&)>& fn);

/// Every command of kind `T` in `c`, at any depth: `find_all<Loop>(body)`,
/// `find_all<Assert>(body)`. The pointers are to const if `c` is const.
template <class T>
std::vector<T*> find_all(Ast::Command& c) {
  std::vector<T*> found;
  update_commands(c, [&](Ast::Command& sub) {
    if (T* it = sub.as<T>()) found.push_back(it);
  });
  return found;
}

template <class T>
std::vector<const T*> find_all(const Ast::Command& c) {
  const std::vector<T*> found = find_all<T>(const_cast<Ast::Command&>(c));
  return {found.begin(), found.end()};
}

/// Calls `fn` with every formula in `c`, at any depth.
void for_each_formula(const Ast::Command& c, const std::function<void(Form)>& fn);

/// `c` with `fn` applied to every formula in it. Names that are not formulas (targets, results of
/// calls, picked variables) stay, and so do program points.
Ast::Command map_formulas(Ast::Command c, const std::function<Form(Form)>& fn);
Ast::BasicCommand map_formulas(Ast::BasicCommand c, const std::function<Form(Form)>& fn);

/// Is `c` one of `PickAny`, `PickWitness`, `Assuming`, `Induct`, `Contradict` and `Proof`?
bool is_proof_statement(const Ast::Command& c);

/// The name of the command's kind, for messages: "Seq", "PickAny"; "Basic" for any basic command.
const char* kind_name(const Ast::Command& c);
/// "Skip", "VarAssign" and so on.
const char* kind_name(const Ast::BasicCommand& c);

}  // namespace vanto::AstUtil
