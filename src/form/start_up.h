// What must happen once before the first formula is built or the first copy of the verifier is
// forked, in the program and in its tests alike.
#pragma once

namespace vanto {

void start_up();

}  // namespace vanto
