// The command-line options: their names, what they do to the settings, and their help texts.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace vanto::CmdLine {

/// Sets a flag.
struct On {
  bool* cell;
};

/// Clears a flag.
struct Off {
  bool* cell;
};

/// An option without a value that does more than set one flag.
struct Call {
  void (*handle)();
};

/// Takes the next argument, which must be an integer of 0 or more.
struct Integer {
  void (*handle)(int);
};

/// Takes the next argument, which must not be an option. The handler throws `InvalidArgument`,
/// saying what it expects, for a value that it does not take.
struct Text {
  void (*handle)(std::string_view);
};

/// Takes all remaining arguments, one by one, of which there must be at least one; none may begin
/// with '-'. The handler refuses a value as that of `Text` does.
struct Rest {
  void (*handle)(std::string_view);
};

struct Option {
  std::string_view name;
  std::variant<On, Off, Call, Integer, Text, Rest> action;
  std::string_view help;
};

/// Null if there is no such option.
const Option* find_option(std::string_view name);

/// The name by which the program was started.
inline std::string invocation_name;

std::string usage_message();

/// The usage message and every option with its help text.
std::string help_listing();

}  // namespace vanto::CmdLine
