#include "core/arith/binary128_soft/div.h"

#include "core/arith/binary128_soft/nan.h"
#include "core/arith/binary128_soft/round_pack.h"

namespace qf {
namespace soft {

namespace {

#if defined(QF_SOFT_NATIVE_U128)

using n128 = unsigned __int128;

// One 64-bit digit of a long division by the normalised B (leading bit at
// 127): q = floor((r 2^64 + next) / B) for a remainder r < B, which becomes
// the new remainder. The estimate from the leading digits is at most two too
// large (B is normalised); the 192-bit comparison takes it down to exact.
std::uint64_t quotient_digit(n128& r, std::uint64_t next, n128 B) {
  const std::uint64_t d1 = static_cast<std::uint64_t>(B >> 64), d0 = static_cast<std::uint64_t>(B);
  const std::uint64_t r1 = static_cast<std::uint64_t>(r >> 64);
  std::uint64_t q = r1 >= d1 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(r / d1);
  // P = q B as (p_hi, p_lo): 192 bits, p_hi of 128.
  const n128 low = static_cast<n128>(q) * d0;
  n128 p_hi = static_cast<n128>(q) * d1 + (low >> 64);
  std::uint64_t p_lo = static_cast<std::uint64_t>(low);
  while (p_hi > r || (p_hi == r && p_lo > next)) {  // P > r 2^64 + next
    --q;
    const std::uint64_t borrow = p_lo < d0;
    p_lo -= d0;
    p_hi -= static_cast<n128>(d1) + borrow;
  }
  // The new remainder, below B: (r 2^64 + next) - P.
  r = ((r - p_hi) << 64) + next - p_lo;
  return q;
}

// a / b for finite nonzero unpacked operands, unrounded: the 128 quotient
// bits from the leading one at 127, and whether a remainder was left.
working div_core(const unpacked& a, const unpacked& b) {
  const n128 A = native(a.sig << 15), B = native(b.sig << 15);  // leading bits at 127
  const bool smaller = A < B;
  // Dividend A 2^128 (A < B) or A 2^127: digits r (the two leading) and
  // two more.
  n128 r = smaller ? A : A >> 1;
  const std::uint64_t n1 = smaller ? 0 : static_cast<std::uint64_t>(A) << 63;
  const std::uint64_t q1 = quotient_digit(r, n1, B);
  const std::uint64_t q0 = quotient_digit(r, 0, B);
  working w;
  w.w = make_u128(q1, q0) | u128(r != 0);
  w.e = a.e - b.e + exponent_bias - static_cast<std::int32_t>(smaller);
  w.sign = a.sign ^ b.sign;
  return w;
}

#else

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

#endif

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
