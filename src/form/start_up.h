// What must happen once before the first formula is built, in the program and in its tests alike.
#pragma once

namespace vanto {

void start_up();

}  // namespace vanto
