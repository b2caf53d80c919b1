// Recognising the reachability atoms that the encodings understand: those along one field.
#pragma once

#include <functional>
#include <optional>

#include "form/form.h"

namespace vanto::RtranclTranslation {

/// `rtrancl_pt (% p q. F p = q) from to`, perhaps with the further conjunct `p ~= stop`, where F is
/// `field` after the `writes`.
struct FieldPath {
  struct Write {
    Form object, value;
  };

  Form field;
  std::vector<Write> writes;  ///< the latest first
  std::optional<Form> stop;
  Form from, to;
};

/// Each write multiplies the size of an encoded atom, so an atom with more is not worth encoding.
inline constexpr std::size_t max_writes = 4;

/// Folds `(g x = y & e ~= x) | (v = y & e = x)` back into `(fieldWrite g e v) x = y`.
Form reconstruct_field_writes(Form f);

/// Gives the encoding of a path, or nothing to leave its atom as it is. `bound` holds the variables
/// bound around the atom, of which an axiom outside it cannot speak.
using PathEncoder = std::function<std::optional<Form>(const FieldPath& path, const Idents& bound)>;

/// `f` with its field paths encoded.
Form encode_paths(Form f, const PathEncoder& encode);

}  // namespace vanto::RtranclTranslation
