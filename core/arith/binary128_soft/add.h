// Addition and subtraction.
#ifndef QF_CORE_BINARY128_SOFT_ADD_H
#define QF_CORE_BINARY128_SOFT_ADD_H

#include "core/arith/binary128_soft/round_pack.h"

namespace qf {
namespace soft {

// x, or its two's complement when negate is 1 (negate is 0 or 1): a mask
// and an add, no branch.
inline u128 negate_if(u128 x, std::uint64_t negate) {
  const std::uint64_t mask = 0 - negate;
  return make_u128(hi64(x) ^ mask, lo64(x) ^ mask) + u128(negate);
}

// a + b for finite nonzero unpacked operands, unrounded (r.w == 0 when the
// sum is exactly zero). An operand's sig may also be 2^113: a rounded
// result that carried, not normalised again. Branch-free, since the signs
// and sizes of the terms of a sum of products are as good as random; the
// selections are masks on 64-bit words, which the compiler keeps in
// registers.
inline working add_core(const unpacked& a, const unpacked& b) {
  // The operand of the larger exponent ("big") and the other ("small").
  const std::int32_t diff = a.e - b.e;
  const std::uint64_t a_first = 0 - static_cast<std::uint64_t>(diff >= 0);
  const std::uint64_t swap_h = (hi64(a.sig) ^ hi64(b.sig)) & a_first;
  const std::uint64_t swap_l = (lo64(a.sig) ^ lo64(b.sig)) & a_first;
  const std::uint32_t d = static_cast<std::uint32_t>(diff >= 0 ? diff : -diff);
  // Significands at bit 125, small aligned to big: a sum then stays below
  // 2^128 and a difference below 2^127 in magnitude.
  const u128 big = make_u128(hi64(b.sig) ^ swap_h, lo64(b.sig) ^ swap_l) << 13;
  const u128 small = make_u128(hi64(a.sig) ^ swap_h, lo64(a.sig) ^ swap_l) << 13;
  const u128 aligned = shift_right_sticky_nonzero(small, d);
  // Add, or subtract when the signs differ; a negative difference (equal
  // exponents only) is negated and takes the other sign.
  const std::uint64_t differ = a.sign ^ b.sign;
  u128 S = big + negate_if(aligned, differ);
  const std::uint64_t negative = differ & (hi64(S) >> 63);
  S = negate_if(S, negative);
  // Leading bit to 127. A lost bit of the aligned term (at bit 0) moves by at
  // most three places here, since a difference loses more than half its size
  // only when d <= 1, and then nothing was lost; it stays below the rounding
  // bit. S | 1 keeps clz defined for an exact zero, whose w stays 0.
  const int shift = clz128(S | u128(1));
  working r;
  r.w = S << static_cast<unsigned>(shift);
  r.e = b.e + static_cast<std::int32_t>(static_cast<std::uint32_t>(diff) & a_first) + 2 - shift;
  r.sign = (b.sign ^ (differ & a_first)) ^ negative;
  return r;
}

// Every case the inline paths leave: zeros, subnormals, infinities, NaNs,
// and results outside the normal range.
u128 add_general(u128 x, u128 y);
u128 sub_general(u128 x, u128 y);

inline u128 add(u128 x, u128 y) {
  unpacked a, b;
  if (__builtin_expect(unpack_normal(x, a) & unpack_normal(y, b), 1)) {
    const working r = add_core(a, b);
    if (__builtin_expect((r.w != 0) & normal_exponent(r.e), 1)) return pack_normal(r);
  }
  return add_general(x, y);
}

inline u128 sub(u128 x, u128 y) {
  unpacked a, b;
  if (__builtin_expect(unpack_normal(x, a) & unpack_normal(y, b), 1)) {
    b.sign ^= 1;
    const working r = add_core(a, b);
    if (__builtin_expect((r.w != 0) & normal_exponent(r.e), 1)) return pack_normal(r);
  }
  return sub_general(x, y);
}

}  // namespace soft
}  // namespace qf

#endif
