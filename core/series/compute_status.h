// What a compute routine tells its gateway. The routines write their results
// through caller storage and return ok, or one of these failures:
//   out_of_memory   a work array could not be acquired: the routine has
//                   released what it held and written nothing, so that the
//                   gateway can raise the host error after every array is gone;
//   precision_lost  the series stopped on its error bound, but the rounding
//                   of its sum or of the bound's total exceeds the tolerance
//                   (the bound has lost its meaning); error_bound then holds
//                   that rounding level, the accuracy the call can reach;
//   series_drift    sorbeleth's window recurrence has amplified its own
//                   rounding beyond the tolerance; error_bound then holds the
//                   size of the drift.
// Results written with a failure are not an answer; the gateway raises an
// error instead of returning them.
#ifndef QF_CORE_COMPUTE_STATUS_H
#define QF_CORE_COMPUTE_STATUS_H

#include <cstddef>

namespace qf {

enum class compute_status { ok, out_of_memory, precision_lost, series_drift };

// True when every one of the n doubles is +0 or -0.
inline bool all_zero(const double* v, std::ptrdiff_t n) {
  for (std::ptrdiff_t i = 0; i < n; ++i)
    if (v[i] != 0.0) return false;
  return true;
}

}  // namespace qf

#endif
