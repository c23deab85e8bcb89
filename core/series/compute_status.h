// What a compute routine tells its gateway. The routines write their results
// through caller storage; the one failure they can meet is a work array that
// cannot be acquired, in which case they release what they hold, write
// nothing and return out_of_memory so that the gateway can raise the host
// error after every array is gone.
#ifndef QF_CORE_COMPUTE_STATUS_H
#define QF_CORE_COMPUTE_STATUS_H

#include <cstddef>

namespace qf {

enum class compute_status { ok, out_of_memory };

// True when every one of the n doubles is +0 or -0.
inline bool all_zero(const double* v, std::ptrdiff_t n) {
  for (std::ptrdiff_t i = 0; i < n; ++i)
    if (v[i] != 0.0) return false;
  return true;
}

}  // namespace qf

#endif
