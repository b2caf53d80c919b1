// What a decision procedure answers.
#pragma once

namespace vanto {

/// Only `Valid` counts as a proof.
enum class Verdict {
  Unknown,  ///< the prover failed, timed out, gave up or does not apply
  Valid,
  Invalid,  ///< the prover found a counter-model
};

}  // namespace vanto
