#include "core/binary128_soft/div.h"

#include "core/binary128_soft/nan.h"
#include "core/binary128_soft/round_pack.h"

namespace qf {
namespace soft {

namespace {

// a / b for finite nonzero unpacked operands, unrounded.
working div_core(const unpacked& a, const unpacked& b) {
  // Restoring division, one quotient bit a step: with the remainder kept in
  // [0, 2 b.sig) it never exceeds 114 bits, and the 128 bits taken put the
  // leading quotient bit at 127; what remains decides the sticky bit.
  u128 rem = a.sig;
  std::int32_t e = a.e - b.e + exponent_bias;
  if (rem < b.sig) {
    rem = rem << 1;
    e -= 1;
  }
  u128 q = 0;
  for (int i = 0; i < 128; ++i) {
    const bool take = rem >= b.sig;
    q = (q << 1) | u128(take);
    rem = (take ? rem - b.sig : rem) << 1;
  }
  working r;
  r.w = q | u128(rem != 0);
  r.e = e;
  r.sign = a.sign ^ b.sign;
  return r;
}

}  // namespace

u128 div(u128 x, u128 y) {
  if (is_nan(x) || is_nan(y)) return propagate_nan(x, y, nan_tie::second);
  const std::uint64_t sign = sign_of(x) ^ sign_of(y);
  const bool x_inf = biased_exponent(x) == exponent_max, y_inf = biased_exponent(y) == exponent_max;
  if (x_inf) return y_inf ? default_nan() : infinity_bits(sign);
  if (y_inf) return zero_bits(sign);
  if (is_zero(y)) return is_zero(x) ? default_nan() : infinity_bits(sign);
  if (is_zero(x)) return zero_bits(sign);
  return round_pack(div_core(unpack_finite(x), unpack_finite(y)));
}

}  // namespace soft
}  // namespace qf
