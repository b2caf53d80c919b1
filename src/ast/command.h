// Guarded commands: the form that method bodies take after translation. A command is a mutable tree
// with value semantics, so copying one copies all of it. ast/command_walk.h has the generic walks.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "form/form.h"
#include "specs/places.h"

namespace vanto::Ast {

struct ProcHeader;

/// Numbers grow in the order in which commands are built; 0 stands for no point.
struct ProgramPoint {
  int number = 0;
  friend auto operator<=>(ProgramPoint, ProgramPoint) = default;
};

// Basic commands. The type of a target is the universe type until resolution fills it in.

struct Skip {};

struct VarAssign {
  TypedIdent target;
  /// Placed for the value of an abstract assignment; not for one that Java or Vanto made.
  Specs::Written rhs;
};

/// `target := new class_name`, without the call of the constructor.
struct Alloc {
  TypedIdent target;
  Ident class_name;
};

struct ArrayAlloc {
  TypedIdent target;
  Ident element_type;
  Forms dimensions;
};

// The commands whose formula is one that the user may have written are that `Written` formula
// with more: the formula cannot go anywhere without its place.

/// A formula to be proved.
struct Claim : Specs::Written {
  std::string label;
  /// Labels of the assumptions to prove it from; none means all of them.
  std::vector<std::string> hints;
  /// The variables of the enclosing `pickAny` over which the fact is generalised.
  Idents for_such;
};

struct Assert : Claim {
  /// Set while desugaring on the assertions that are to receive the postcondition.
  bool placeholder = false;
};

/// Proves the formula and then assumes it.
struct NoteThat : Claim {};

struct Assume : Specs::Written {
  std::string label;
  /// The variable whose declaration this describes; the assumption matters only where it occurs.
  std::optional<Ident> about;
};

/// Proves the formula, and goes on knowing nothing else.
struct Split : Specs::Written {
  std::string label;
};

struct Havoc {
  Forms regions;
  std::string label;
  std::optional<Specs::Written> such_that;
  /// Made for a proof step, where it cannot affect the program's state.
  bool ephemeral = false;
};

struct ProcCall {
  std::optional<Ident> result;
  Ident module;
  Ident name;
  /// One of the program's own headers; null until resolution.
  const ProcHeader* header = nullptr;
  Forms args;
  /// False for a call of a private procedure from its own module.
  bool external = true;
};

/// Asks the shape analysis to track a specification variable.
struct Hint {
  Ident tracked_specvar;
};

struct Instantiate : Specs::Written {
  std::string label;
  Forms terms;
};

/// Modus ponens on an implication.
struct Mp : Specs::Written {
  std::string label;
};

using BasicCommand = std::variant<Skip, VarAssign, Alloc, ArrayAlloc, Assert, NoteThat, Assume,
                                  Split, Havoc, ProcCall, Hint, Instantiate, Mp>;

// Commands. Desugaring leaves only `Basic`, `Seq`, `Choice` and the loops without an invariant.

struct Command;
using Commands = std::vector<Command>;

/// A command inside another. It is never null, and copying it copies the command.
class SubCommand {
 public:
  SubCommand();
  SubCommand(Command command);
  SubCommand(const SubCommand& other);
  SubCommand(SubCommand&&) noexcept;
  SubCommand& operator=(SubCommand other) noexcept;
  ~SubCommand();

  Command& operator*() { return *command_; }
  const Command& operator*() const { return *command_; }
  Command* operator->() { return command_.get(); }
  const Command* operator->() const { return command_.get(); }

 private:
  std::unique_ptr<Command> command_;
};

/// A basic command at its program point, with the facts known to hold before and after it.
struct Basic {
  BasicCommand command;
  ProgramPoint point;
  Forms before;
  Forms after;
};

struct Seq {
  Commands commands;
};

/// Runs any one of the commands.
struct Choice {
  Commands commands;
};

struct If {
  ProgramPoint point;
  Form condition;
  SubCommand then_branch;
  SubCommand else_branch;
};

/// Repeats: `pre_body`; leave unless `condition`; `post_body`. The invariant holds at the top.
struct Loop {
  ProgramPoint point;
  std::optional<Specs::Written> invariant;
  SubCommand pre_body;
  Form condition;
  SubCommand post_body;
};

struct Return {
  std::optional<Form> value;
};

/// What `PickAny` and `PickWitness` have in common.
struct Pick {
  TypedIdents vars;
  std::optional<Specs::Written> such_that;
  std::string label;
  Commands body;
};

struct PickAny : Pick {};
struct PickWitness : Pick {};

struct Assuming : Specs::Written {
  std::optional<std::string> label;
  Commands body;
  Claim conclusion;
};

struct Induct : Specs::Written {
  TypedIdent var;
  std::string label;
  Commands body;
};

struct Contradict : Specs::Written {
  std::string label;
  Commands body;
};

struct Proof {
  Commands body;
  Claim conclusion;
};

template <class T, class Variant>
inline constexpr bool is_alternative = false;
template <class T, class... Alternatives>
inline constexpr bool is_alternative<T, std::variant<Alternatives...>> =
    (std::is_same_v<T, Alternatives> || ...);

/// Any of the above converts to a command; the default is a `Skip` without a program point.
struct Command {
  using Node = std::variant<Basic, Seq, Choice, If, Loop, Return, PickAny, PickWitness, Assuming,
                            Induct, Contradict, Proof>;
  Node node;

  template <class T>
  requires is_alternative<T, Node> Command(T alternative) : node(std::move(alternative)) {}

  // Out of line, because they are slow to compile. A command may be assigned one of its own parts.
  Command();
  Command(const Command&);
  Command(Command&&) noexcept;
  Command& operator=(Command other) noexcept;
  ~Command();

  /// This command if it is a `T`, or else null. `T` may also be a kind of basic command:
  /// `c.as<Loop>()`, `c.as<Assume>()`.
  template <class T>
  const T* as() const {
    if constexpr (is_alternative<T, BasicCommand>) {
      const Basic* basic = std::get_if<Basic>(&node);
      return basic ? std::get_if<T>(&basic->command) : nullptr;
    } else {
      return std::get_if<T>(&node);
    }
  }
  template <class T>
  T* as() {
    return const_cast<T*>(static_cast<const Command*>(this)->as<T>());
  }
  template <class T>
  bool is() const {
    return as<T>() != nullptr;
  }
};

}  // namespace vanto::Ast
