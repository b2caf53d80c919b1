// The side of a sequent on which a formula counts. A translation may strengthen a goal and weaken
// an assumption.
#pragma once

namespace vanto {

/// Whether a formula is to be proved or may be used.
enum class Polarity { Goal, Assumption };

constexpr Polarity opposite(Polarity pos) {
  return pos == Polarity::Goal ? Polarity::Assumption : Polarity::Goal;
}

}  // namespace vanto
