// Where the user wrote something, for the messages about it. A place is made where the text is read
// and is printed only where a message is made, as "file F.java, line N".
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace vanto::Util {

/// Where the user wrote something, and what, for the messages about it. Empty for what Vanto made.
struct Place {
  std::string file;  ///< the file's name as given; empty where the text has no place
  int line = 0;      ///< counted from 1; 0 for the file as a whole
  /// The declaration that holds it, such as "method C.m", where the messages name it.
  std::string within = {};
  /// The words written there, which messages quote: a formula's text between its quotes, or a
  /// name written alone. Empty where there is nothing to quote.
  std::string text = {};

  bool empty() const { return file.empty(); }

  /// "file F.java, line N", or "file F.java" for the file as a whole, followed by ", in method C.m"
  /// where it is within one; empty where there is no place.
  std::string where() const;
};

/// Names the place of an offset in a text that the user wrote, for the messages about that text.
using Locate = std::function<Place(std::size_t offset)>;

}  // namespace vanto::Util
