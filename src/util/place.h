// Where the user wrote something, for the messages about it. A place is made where the text is read
// and is printed only where a message is made, as "file F.java, line N".
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "util/ident.h"

namespace vanto::Util {

/// Where the user wrote something, and what, for the messages about it. Empty for what Vanto made.
///
/// Every declaration, command and formula of the user holds one, so a place is small and cheap to
/// copy: its names are interned, one copy for each file, and its words stay in the text that was
/// read, which is kept for the whole run (`Util::kept_text`).
struct Place {
  Ident file;    ///< the file's name as given; empty where the text has no place
  int line = 0;  ///< counted from 1; 0 for the file as a whole
  /// The declaration that holds it, such as "method C.m", where the messages name it.
  Ident within = {};
  /// The words written there, which messages quote: a formula's text between its quotes, or a
  /// name written alone. Empty where there is nothing to quote.
  std::string_view text = {};

  bool empty() const { return file.empty(); }

  /// "file F.java, line N", or "file F.java" for the file as a whole, followed by ", in method C.m"
  /// where it is within one; empty where there is no place.
  std::string where() const;
};

/// Names the place of the `length` bytes at an offset in a text that the user wrote, for the
/// messages about that text.
using Locate = std::function<Place(std::size_t offset, std::size_t length)>;

/// The place of `offset`, or none where `locate` names none.
inline Place place_of(const Locate& locate, std::size_t offset) {
  return locate ? locate(offset, 0) : Place();
}

/// Keeps `text` until the run ends, for the places that quote it.
std::string_view kept_text(std::string text);

}  // namespace vanto::Util
