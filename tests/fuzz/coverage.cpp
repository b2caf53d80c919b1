// Hands the coverage that g++ traces to libFuzzer, which only understands Clang's counters. (Clang
// 14 cannot compile Vanto against libstdc++ 12.) Comparisons reach libFuzzer without help.
#include <cstdint>

namespace {

constexpr std::uintptr_t counter_count = 1 << 16;

/// libFuzzer finds these by their section, and reads and clears them around each input.
[[gnu::used, gnu::section("__libfuzzer_extra_counters")]] std::uint8_t counters[counter_count];

}  // namespace

extern "C" {

/// Called in every basic block. The linker's --wrap sends the calls here, past libFuzzer's own
/// definition, which only complains.
void __wrap___sanitizer_cov_trace_pc() {
  const auto block = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
  ++counters[(block ^ (block >> 16)) % counter_count];
}

// Only g++ traces comparisons of floating-point numbers.
void __sanitizer_cov_trace_cmpf(float, float) {}
void __sanitizer_cov_trace_cmpd(double, double) {}
}
