/*
 * Prints the start-up messages. `greet` uses `amsg`, which speaks in terse mode too, and runs
 * before the command line is read; `print_info` runs after it, since what it shows depends on the
 * verbose and debug modes.
 */
#include "driver/banner.h"

#include "util/debug.h"
#include "util/messages.h"

namespace vanto {
namespace {

constexpr std::string_view version_line = "[Vanto Version -0.44]\n";

// A raw string: backslashes stand for themselves and must not be doubled, and a parenthesis in the
// drawing does not end it, for only the closing delimiter with `art` does.
constexpr std::string_view verbose_banner = R"art(__     __          _              .---.
\ \   / /_ _ _ __ | |_ ___       / \ / \
 \ \ / / _` | '_ \| __/ _ \  ===(   V   )======
  \ V / (_| | | | | || (_) |     \     /
   \_/ \__,_|_| |_|\__\___/       `---'

)art";

// Unlike the banner above, this one opens with a line break, so the drawing starts on a fresh row.
constexpr std::string_view debug_banner = R"art(
                            /\                 /\
                           /  \__           __/  \
                          / /\   \_       _/   /\ \
                         / /  \    \     /    /  \ \
               /\_/\    / / /\ \    |   |    / /\ \ \
           ___/ o o \  /_/\/  \/\   |   |   /\/  \/\_\
          (oo       /\           \  |___|  /
     ~~~~  \VvVv__  \ \___________\/^^^^^\/___
   ~~~~~~   ^^^^  \                           \        /\
  ~~~~~            \     )))))))))))))         \______/ /
  ~~~               \__                    ____________/
  ~                    \  /~~~~~~~~~~\   /
                       / /            \ \
[BUGS]              __/ /            __\ \
                   (vvv_)           (vvv__)
Formal methods are the future of computer science---always have been, always will be.

)art";

}  // namespace

void greet() { Util::voice().amsg("Here we go!\n"); }

void print_info() {
  Util::Voice& voice = Util::voice();
  voice.msg(version_line);
  voice.msg(verbose_banner);
  Debug::msg(debug_banner);
}

}  // namespace vanto
