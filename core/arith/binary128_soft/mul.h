// Multiplication.
#ifndef QF_CORE_BINARY128_SOFT_MUL_H
#define QF_CORE_BINARY128_SOFT_MUL_H

#include "core/arith/binary128_soft/round_pack.h"

namespace qf {
namespace soft {

// The high half of the 256-bit product of two significands whose leading
// bits are at 127, with its own leading bit moved to 127. That bit is at 127
// already when top (bit 127 of hi) is 1, and the product's exponent is then
// one higher; otherwise it is at 126 and hi is doubled, which is exact.
inline u128 product_high_normalised(u128 hi, unsigned top) {
  const std::uint64_t double_mask = static_cast<std::uint64_t>(top) - 1;  // all ones when top is 0
  return hi + make_u128(hi64(hi) & double_mask, lo64(hi) & double_mask);
}

// a b for finite nonzero unpacked operands (sig below 2^113), unrounded
// (never zero).
inline working mul_core(const unpacked& a, const unpacked& b) {
  // Both significands moved up to bit 127: the high half of the 256-bit
  // product then holds all 113 result bits and the guard bits, and the low
  // half only decides the sticky bit.
  const u256 p = mul_128x128(a.sig << 15, b.sig << 15);
  const unsigned top = static_cast<unsigned>(hi64(p.hi) >> 63);
  working r;
  r.w = product_high_normalised(p.hi, top) | u128((hi64(p.lo) | lo64(p.lo)) != 0);
  r.e = a.e + b.e - exponent_bias + static_cast<std::int32_t>(top);
  r.sign = a.sign ^ b.sign;
  return r;
}

u128 mul_general(u128 x, u128 y);

inline u128 mul(u128 x, u128 y) {
  unpacked a, b;
  if (__builtin_expect(unpack_normal(x, a) & unpack_normal(y, b), 1)) {
    const working r = mul_core(a, b);
    if (__builtin_expect(normal_exponent(r.e), 1)) return pack_normal(r);
  }
  return mul_general(x, y);
}

}  // namespace soft
}  // namespace qf

#endif
