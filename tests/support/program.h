// Running the built verifier, and the files and environment that tests give it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/process.h"
#include "util/scratch_files.h"

namespace vanto::test {

/// The path of the built verifier.
std::string program_path();

/// The library that, preloaded, stops the verifier each time that it has made a directory (see
/// support/preload/pause_after_mkdir.cpp).
std::string pause_after_mkdir_path();

/// The path of a file of the repository: `source_path("examples/lists/List.java")`.
std::string source_path(std::string_view relative);

/// A new directory in TMPDIR, removed with its contents when the object goes. Programs are run in
/// it.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::string& path() const { return path_; }

  /// For a program that is to run here: `.runs_in = directory.held()`.
  const Util::PrivateDirectory& held() const { return directory_; }
  std::string path(std::string_view name) const;

  /// Write a file, or an executable shell script that stands in for a prover, and give its path.
  std::string write(std::string_view name, std::string_view text) const;
  std::string write_script(std::string_view name, std::string_view commands) const;

  std::string read(std::string_view name) const;

  /// What bash prints, its errors included, for `script` run in this directory.
  std::string shell(const std::string& script) const;

  /// Runs the verifier in this directory. The result has its `output`, its `errors` and its exit
  /// status in `code`. A signal or a time-out fails the test.
  Util::RunResult run_vanto(const std::vector<std::string>& arguments, int seconds = 120) const;

 private:
  Util::PrivateDirectory directory_;
  std::string path_;  ///< absolute, without a slash at the end
};

/// `run_vanto` in an empty directory.
Util::RunResult run_vanto(const std::vector<std::string>& arguments);

/// Sets an environment variable for the length of a scope.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

}  // namespace vanto::test
