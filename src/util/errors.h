// The exceptions of the verifier. The kinds are siblings, never subclasses of one another, because
// callers catch one kind and let the others pass.
#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace vanto {

/// The base of all kinds. `what()` is the bare message, empty for a kind without one.
class Error : public std::exception {
 public:
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& message() const { return message_; }

  /// The kind, followed by the quoted message if it carries one: `Failure("no such class")`.
  std::string printed_form() const;

 protected:
  explicit Error(const char* kind);
  Error(const char* kind, std::string message);

 private:
  const char* kind_;
  std::string message_;
  bool has_message_;
};

/// An operation gave up. Throwing it is silent; `Voice::fail` prints the message first.
struct Failure : Error {
  explicit Failure(std::string message) : Error("Failure", std::move(message)) {}
};

/// A look-up found nothing.
struct NotFound : Error {
  NotFound() : Error("Not_found") {}
};

/// A function was called outside its domain.
struct InvalidArgument : Error {
  explicit InvalidArgument(std::string message) : Error("Invalid_argument", std::move(message)) {}
};

/// A parser met a token that its grammar does not allow, and has already reported where.
struct SyntaxError : Error {
  explicit SyntaxError(std::size_t offset = 0) : Error("Syntax_error"), offset(offset) {}

  std::size_t offset;  ///< in the text read, just past the token that could not continue
};

/// The operating system refused something.
struct SystemError : Error {
  /// The message is `subject`, a colon and the text of `error_number`.
  SystemError(const std::string& subject, int error_number);
  /// For what the verifier itself refuses to do with a file: `subject`, a colon and `reason`.
  SystemError(const std::string& subject, std::string_view reason);

  int error_number;  ///< the value of errno; 0 for a refusal of the verifier's own
};

/// A file ended before what was to be read from it.
struct EndOfFile : Error {
  EndOfFile() : Error("End_of_file") {}
};

/// Thrown to end the run with `status` and no further output. It is no `std::exception`, so
/// handlers of failures let it through to `main`.
struct Exit {
  int status;
};

/// How the driver reports any exception.
std::string printed_form(const std::exception& exception);

}  // namespace vanto
