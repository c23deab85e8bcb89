// The NaN results of the arithmetic, as libgcc gives them on x86, so that
// both facilities give the same bits.
//
// An invalid operation (inf - inf, 0 x inf, 0 / 0, inf / inf) gives the
// default NaN. A NaN operand gives that NaN made quiet; when both operands
// are NaNs, the one with the larger fraction field (quiet bit included), and
// on equal fractions the first operand for + and x, the second for - and /.
// A subtraction does not flip the sign of a NaN second operand.
#ifndef QF_CORE_BINARY128_SOFT_NAN_H
#define QF_CORE_BINARY128_SOFT_NAN_H

#include "core/arith/binary128_soft/format.h"

namespace qf {
namespace soft {

// Negative, quiet, zero payload.
inline u128 default_nan() { return make_u128(0xffff800000000000u, 0); }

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
