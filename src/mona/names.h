// The names in a MONA program: those that the heap encodings declare for themselves, and those of
// the sequent's symbols, which must keep clear of them.
#pragma once

#include "util/ident.h"

namespace vanto::MonaConvert {

namespace own {

/// The predicate of the null positions and, until `finalize`, a variable that stands for any of
/// them.
inline constexpr const char* null = "null";
inline constexpr const char* null_set = "$NullSet";

// Equality and the set operations, blind to which null position is meant.
inline constexpr const char* eq1 = "$Eq1";
inline constexpr const char* eq2 = "$Eq2";
inline constexpr const char* elem = "$Elem";
inline constexpr const char* sub = "$Sub";
inline constexpr const char* set_union = "$Union";
inline constexpr const char* set_inter = "$Inter";
inline constexpr const char* set_diff = "$Diff";

// The recursive types of the tree encoding, and its one tree.
inline constexpr const char* node_type = "Bb";
inline constexpr const char* heap_type = "HEAP";
inline constexpr const char* universe = "$U";
inline constexpr const char* heap = "$Heap";

/// A bound position in whose scope the sequent's symbols occur.
inline constexpr const char* position = "$v";

}  // namespace own

/// The name of the sequent's symbol `x`: its own, unless the encodings have a use for that. No two
/// symbols get the same name.
Ident mona_name(Ident x);

/// The set of the objects of which the predicate `x` holds.
Ident extension_name(Ident x);

}  // namespace vanto::MonaConvert
