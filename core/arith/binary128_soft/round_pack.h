// Rounding a working result to nearest, ties to even, and packing it.
//
// Every operation rounds through these: the rounding mode of the processor is
// never read and no status flag is raised.
#ifndef QF_CORE_BINARY128_SOFT_ROUND_PACK_H
#define QF_CORE_BINARY128_SOFT_ROUND_PACK_H

#include <cstdint>

#include "core/arith/binary128_soft/format.h"

namespace qf {
namespace soft {

// (w >> s) rounded to nearest, ties to even, on the bits shifted out;
// 1 <= s <= 127. The result may carry into the next power of two.
inline u128 round_shift(u128 w, unsigned s) {
  const u128 q = w >> s;
  const u128 rest = w & ((u128(1) << s) - 1);
#if defined(QF_SOFT_MUTANT_TIES_AWAY)
  // Deliberately wrong (ties away from zero): the differential harness must catch it.
  return q + (rest >> (s - 1));
#else
  // rest + half - 1 + (last kept bit) reaches 2^s exactly when rest is above
  // half, or is half and q is odd.
  return q + ((rest + ((u128(1) << (s - 1)) - 1) + (q & 1)) >> s);
#endif
}

// The 113-bit significand of w, rounded; may be 2^113. (round_shift by the
// guard bits, on the low word.)
inline u128 round_significand(u128 w) {
  const u128 q = w >> guard_bits;
  const std::uint64_t rest = lo64(w) & ((std::uint64_t{1} << guard_bits) - 1);
#if defined(QF_SOFT_MUTANT_TIES_AWAY)
  return q + u128(rest >> (guard_bits - 1));
#else
  const std::uint64_t half = std::uint64_t{1} << (guard_bits - 1);
  return q + u128((rest + (half - 1) + (lo64(q) & 1)) >> guard_bits);
#endif
}

// Rounds r into an unpacked value; true when it is normal (e in [1, 32766],
// counting a carry). The carry is not normalised: sig may be 2^113, which
// add_core and pack_unpacked take as it is. r.w must be nonzero.
inline bool round_to_unpacked(const working& r, unpacked& u) {
  u.sig = round_significand(r.w);
  u.e = r.e;
  u.sign = r.sign;
  const std::int32_t carry = static_cast<std::int32_t>(hi64(u.sig) >> (fraction_bits + 1 - 64));
  return normal_exponent(r.e + carry);
}

// The encoding of r rounded, for r.e in [1, 32766] (a carry out of the
// largest exponent gives the infinity that round to nearest requires).
inline u128 pack_normal(const working& r) {
  return (u128(r.sign) << 127) |
         ((u128(static_cast<std::uint32_t>(r.e - 1)) << fraction_bits) + round_significand(r.w));
}

// The encoding of r rounded, for any r.e: subnormal and zero results below
// the normal range, infinity above it. r.w must be nonzero.
inline u128 round_pack(const working& r) {
  if (r.e > exponent_max - 1) return infinity_bits(r.sign);
  if (r.e >= 1) return pack_normal(r);
  // Subnormal: the significand's lowest bit is worth 2^(1 - 16383 - 112),
  // so shift to exponent 1 first; a carry into bit 112 gives the smallest
  // normal number through the encoding itself.
  const u128 w = shift_right_sticky(r.w, static_cast<std::uint32_t>(1 - r.e));
  return (u128(r.sign) << 127) | round_significand(w);
}

}  // namespace soft
}  // namespace qf

#endif
