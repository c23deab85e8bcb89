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

// The increment, 0 or 1, that rounds q = w >> s to nearest, ties to even:
// rest = w mod 2^s holds the bits shifted out (1 <= s < width of Word),
// q_odd is the lowest bit of q. Every rounding of the arithmetic takes its
// increment from here.
template <class Word>
inline Word nearest_even_increment(Word rest, unsigned s, Word q_odd) {
#if defined(QF_SOFT_MUTANT_TIES_AWAY)
  // Deliberately wrong (ties away from zero), built only into the
  // differential harness, which must catch it.
  static_cast<void>(q_odd);
  return rest >> (s - 1);
#else
  // rest + half - 1 + q_odd reaches 2^s exactly when rest is above half, or
  // is half and q is odd.
  return (rest + ((Word(1) << (s - 1)) - 1) + q_odd) >> s;
#endif
}

// (w >> s) rounded to nearest, ties to even, on the bits shifted out;
// 1 <= s <= 127. The result may carry into the next power of two.
inline u128 round_shift(u128 w, unsigned s) {
  const u128 q = w >> s;
  return q + nearest_even_increment(w & ((u128(1) << s) - 1), s, q & 1);
}

// The 113-bit significand of w (leading bit at 127) rounded to nearest, ties
// to even, on its lowest 15 bits ORed with sticky (0 or 1); may be 2^113.
// (round_shift by the guard bits, on the low word.)
inline u128 round_significand(u128 w, std::uint64_t sticky = 0) {
  const u128 q = w >> guard_bits;
  const std::uint64_t rest = (lo64(w) & ((std::uint64_t{1} << guard_bits) - 1)) | sticky;
  return add_small(q, nearest_even_increment<std::uint64_t>(rest, guard_bits, lo64(q) & 1));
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
