// Measuring the processor time of the verifier itself.
#pragma once

namespace vanto::Util {

/// The totals of all calls of `measure`; the time is in seconds.
inline double measured_time = 0.0;
inline int measured_calls = 0;

/// The user time of this process so far, in seconds.
double user_time();

/// The same of the children that have been reaped.
double children_user_time();

/// Calls `f` and adds its user time to the totals, also if it throws.
decltype(auto) measure(auto&& f) {
  struct Stopwatch {
    double start = user_time();
    ~Stopwatch() {
      measured_time += user_time() - start;
      ++measured_calls;
    }
  } stopwatch;
  return f();
}

}  // namespace vanto::Util
