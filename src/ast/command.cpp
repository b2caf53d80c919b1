/*
 * Defines how commands and the sub-commands they own are copied, moved and destroyed; copying a
 * `SubCommand` allocates a new `Command` and so copies the whole subtree.
 */
#include "ast/command.h"

namespace vanto::Ast {

Command::Command() = default;
Command::Command(const Command&) = default;
Command::Command(Command&&) noexcept = default;
Command::~Command() = default;

// `other` is complete before the old node is released, so a command can be replaced by one of its
// own parts.
Command& Command::operator=(Command other) noexcept {
  node = std::move(other.node);
  return *this;
}

SubCommand::SubCommand() : SubCommand(Command()) {}
SubCommand::SubCommand(Command command) : command_(std::make_unique<Command>(std::move(command))) {}
SubCommand::SubCommand(const SubCommand& other) : SubCommand(*other) {}
SubCommand::SubCommand(SubCommand&&) noexcept = default;
SubCommand::~SubCommand() = default;

SubCommand& SubCommand::operator=(SubCommand other) noexcept {
  command_ = std::move(other.command_);
  return *this;
}

}  // namespace vanto::Ast
