// A binary128 value in memory, and its encoding in the registers.
//
// A value holds its 16-byte encoding as two 64-bit halves in the layout of
// GCC's __float128 on a little-endian machine, so the bits are the same
// whichever facility is built.
#ifndef QF_CORE_BINARY128_SOFT_VALUE_H
#define QF_CORE_BINARY128_SOFT_VALUE_H

#include <cstdint>

#include "core/arith/binary128_soft/u128.h"

namespace qf {

struct binary128 {
  std::uint64_t lo, hi;
};

namespace soft {

// Read and written a 64-bit word at a time (not copied as one 16-byte
// block), so that the words go straight into the registers the arithmetic
// uses.
inline u128 bits(const binary128& x) { return make_u128(x.hi, x.lo); }
// The same for the elements of the hot loops; the empty asm keeps the
// compiler from fetching both words as one vector and splitting it again.
inline u128 load_bits(const binary128& x) {
  std::uint64_t hi = x.hi, lo = x.lo;
  asm("" : "+r"(hi), "+r"(lo));
  return make_u128(hi, lo);
}
inline binary128 value(u128 b) { return {lo64(b), hi64(b)}; }
inline void store(binary128& x, u128 b) {
  x.lo = lo64(b);
  x.hi = hi64(b);
}
}  // namespace soft
}  // namespace qf

#endif
