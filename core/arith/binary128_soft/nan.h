// NaN results of the arithmetic when an operand is a NaN.
//
// The rule is the one libgcc follows on x86, so that both facilities give the
// same bits: the result is the operand NaN made quiet; when both operands are
// NaNs, the one with the larger fraction field (quiet bit included), and on
// equal fractions the first operand for + and x, the second for - and /. A
// subtraction does not flip the sign of a NaN second operand.
#ifndef QF_CORE_BINARY128_SOFT_NAN_H
#define QF_CORE_BINARY128_SOFT_NAN_H

#include "core/arith/binary128_soft/format.h"

namespace qf {
namespace soft {

enum class nan_tie { first, second };

// x or y is a NaN.
inline u128 propagate_nan(u128 x, u128 y, nan_tie tie) {
  const bool x_nan = is_nan(x), y_nan = is_nan(y);
  u128 r = x_nan ? x : y;
  if (x_nan && y_nan) {
    const u128 fx = x & fraction_mask(), fy = y & fraction_mask();
    r = fx > fy ? x : fy > fx ? y : tie == nan_tie::first ? x : y;
  }
  return r | quiet_bit();
}

}  // namespace soft
}  // namespace qf

#endif
