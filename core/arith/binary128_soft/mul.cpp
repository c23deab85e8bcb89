/*
 * Multiplies any two encodings, settling NaNs, then infinities, then zeros, because unpack_finite
 * and mul_core take only finite nonzero operands.
 */
#include "core/arith/binary128_soft/mul.h"

#include "core/arith/binary128_soft/nan.h"

namespace qf {
namespace soft {

u128 mul_general(u128 x, u128 y) {
  if (is_nan(x) || is_nan(y)) return propagate_nan(x, y, nan_tie::first);
  const std::uint64_t sign = sign_of(x) ^ sign_of(y);
  const bool x_inf = biased_exponent(x) == exponent_max, y_inf = biased_exponent(y) == exponent_max;
  if (x_inf || y_inf) return (is_zero(x) || is_zero(y)) ? default_nan() : infinity_bits(sign);
  if (is_zero(x) || is_zero(y)) return zero_bits(sign);
  // The product's exponent may fall outside [1, 32766] here, which round_pack handles and
  // pack_normal does not.
  return round_pack(mul_core(unpack_finite(x), unpack_finite(y)));
}

}  // namespace soft
}  // namespace qf
