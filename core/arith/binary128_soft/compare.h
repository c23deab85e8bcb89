// Ordered comparisons: false when either operand is a NaN; +0 equals -0.
#ifndef QF_CORE_BINARY128_SOFT_COMPARE_H
#define QF_CORE_BINARY128_SOFT_COMPARE_H

#include "core/arith/binary128_soft/format.h"

namespace qf {
namespace soft {

inline bool less(u128 x, u128 y) {
  if (is_nan(x) || is_nan(y)) return false;
  const u128 mx = magnitude(x), my = magnitude(y);
  if ((mx | my) == 0) return false;
  const std::uint64_t sx = sign_of(x), sy = sign_of(y);
  if (sx != sy) return sx != 0;
  return sx ? my < mx : mx < my;
}

inline bool greater(u128 x, u128 y) { return less(y, x); }

}  // namespace soft
}  // namespace qf

#endif
