/*
 * Asks the system for the user time of this process or its reaped children; 2 seconds and 500000
 * microseconds give 2.5.
 */
#include "util/timing.h"

#include <sys/resource.h>

namespace vanto::Util {
namespace {

double user_time_of(int who) {
  rusage usage{};
  ::getrusage(who, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec) / 1e6;
}

}  // namespace

double user_time() { return user_time_of(RUSAGE_SELF); }

double children_user_time() { return user_time_of(RUSAGE_CHILDREN); }

}  // namespace vanto::Util
