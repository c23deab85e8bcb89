#include "core/arith/binary128_soft/add.h"

#include "core/arith/binary128_soft/nan.h"

namespace qf {
namespace soft {

u128 add_general(u128 x, u128 y) {
  const std::int32_t ex = biased_exponent(x), ey = biased_exponent(y);
  if (ex == exponent_max || ey == exponent_max) {
    if (is_nan(x) || is_nan(y)) return propagate_nan(x, y, nan_tie::first);
    if (ex == exponent_max && ey == exponent_max)  // two infinities
      return sign_of(x) == sign_of(y) ? x : default_nan();
    return ex == exponent_max ? x : y;
  }
  // A zero leaves the other operand unchanged; two zeros give -0 only when
  // both are -0 (round to nearest).
  if (is_zero(x)) return is_zero(y) ? zero_bits(sign_of(x) & sign_of(y)) : y;
  if (is_zero(y)) return x;
  const working r = add_core(unpack_finite(x), unpack_finite(y));
  if (r.w == 0) return zero_bits(0);  // x - x is +0
  return round_pack(r);
}

u128 sub_general(u128 x, u128 y) {
  if (is_nan(x) || is_nan(y)) return propagate_nan(x, y, nan_tie::second);
  return add_general(x, y ^ sign_bit());
}

}  // namespace soft
}  // namespace qf
