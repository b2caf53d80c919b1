/*
 * Gives tests a scratch directory in which to write files and run shell scripts or the verifier,
 * and a guard that sets an environment variable for a while. Cleanup hangs on destructors, so the
 * objects must live as long as a test needs their files or settings.
 */
#include "support/program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "util/files.h"

namespace vanto::test {

namespace fs = std::filesystem;

std::string program_path() { return VANTO_PROGRAM; }

std::string pause_after_mkdir_path() { return VANTO_PAUSE_AFTER_MKDIR; }

std::string source_path(std::string_view relative) { return fs::path(VANTO_SOURCE_DIR) / relative; }

// If the directory's path ends in a slash, parent_path() takes off just that slash.
ScratchDirectory::ScratchDirectory()
    : directory_("vanto"), path_(fs::absolute(directory_.path()).parent_path()) {}

ScratchDirectory::~ScratchDirectory() {
  // The directory removes only the files that it made itself.
  std::error_code ignored;
  // The error code overload reports failure without throwing filesystem errors, which must not
  // leave a destructor.
  fs::remove_all(path_, ignored);
}

// An absolute name replaces the directory altogether, as joining paths does in std::filesystem.
std::string ScratchDirectory::path(std::string_view name) const { return fs::path(path_) / name; }

std::string ScratchDirectory::write(std::string_view name, std::string_view text) const {
  Util::write_file(path(name), text);
  return path(name);
}

std::string ScratchDirectory::write_script(std::string_view name, std::string_view commands) const {
  const std::string script = write(name, "#!/bin/sh\n" + std::string(commands) + "\n");
  fs::permissions(script, fs::perms::owner_all);
  return script;
}

std::string ScratchDirectory::read(std::string_view name) const {
  return Util::read_file(path(name));
}

// Returns the output alone; the exit code is dropped, so a script must print what the test should
// check.
std::string ScratchDirectory::shell(const std::string& script) const {
  return Util::run_with_timeout({.program = "bash",
                                 .arguments = {"-c", script},
                                 .runs_in = directory_,
                                 .seconds = 120})
      .output;
}

// The expectation is about ending normally, so a nonzero exit code passes. It does not stop the
// test, and the result is returned even after a failure.
Util::RunResult ScratchDirectory::run_vanto(const std::vector<std::string>& arguments,
                                            int seconds) const {
  Util::RunResult result = Util::run_with_timeout({.program = program_path(),
                                                   .arguments = arguments,
                                                   .errors = Util::Sink::capture(),
                                                   .runs_in = directory_,
                                                   .seconds = seconds});
  EXPECT_TRUE(result.exited()) << program_path() << " is not built, crashed or timed out (code "
                               << result.code << ")\n"
                               << result.output << result.errors;
  return result;
}

// The temporary directory is gone when this returns, so files that the run wrote there cannot be
// examined.
Util::RunResult run_vanto(const std::vector<std::string>& arguments) {
  return ScratchDirectory().run_vanto(arguments);
}

// The old value is copied because setenv may invalidate the pointer from getenv. The name is kept
// as a pointer and must outlive the guard, as a literal does.
ScopedEnvironment::ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
  if (const char* previous = std::getenv(name)) saved_ = previous;
  ::setenv(name, value.c_str(), 1);
}

// A variable that was unset is removed again, not left empty. Guards for one name must end in
// reverse order.
ScopedEnvironment::~ScopedEnvironment() {
  if (saved_) {
    ::setenv(name_, saved_->c_str(), 1);
  } else {
    ::unsetenv(name_);
  }
}

}  // namespace vanto::test
