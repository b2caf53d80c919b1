/*
 * Builds the text by which exceptions are reported. The constructors store a kind and perhaps a
 * message, and the free `printed_form` asks an `Error` for its own form and makes one up for other
 * exceptions.
 */
#include "util/errors.h"

#include <cstring>
#include <new>

#include "util/strings.h"

namespace vanto {

// Keeps only the pointer, so `kind` must outlive the error, as a string literal does.
Error::Error(const char* kind) : kind_(kind), has_message_(false) {}

Error::Error(const char* kind, std::string message)
    : kind_(kind), message_(std::move(message)), has_message_(true) {}

std::string Error::printed_form() const {
  // An empty message still counts as one: `Failure` with empty text prints as `Failure("")`, but
  // `NotFound` as `Not_found`.
  if (!has_message_) return kind_;
  return std::string(kind_) + "(\"" + Util::escaped(message_) + "\")";
}

SystemError::SystemError(const std::string& subject, int error_number)
    : Error("Sys_error", subject + ": " + std::strerror(error_number)),
      error_number(error_number) {}

SystemError::SystemError(const std::string& subject, std::string_view reason)
    : Error("Sys_error", subject + ": " + std::string(reason)), error_number(0) {}

std::string printed_form(const std::exception& exception) {
  if (const auto* error = dynamic_cast<const Error*>(&exception)) return error->printed_form();
  if (dynamic_cast<const std::bad_alloc*>(&exception)) return "Out_of_memory";
  return "Internal_error(\"" + Util::escaped(exception.what()) + "\")";
}

}  // namespace vanto
