// Conversions: exact from double and from 64-bit integers, rounded to double.
#ifndef QF_CORE_BINARY128_SOFT_CONVERT_H
#define QF_CORE_BINARY128_SOFT_CONVERT_H

#include <cstdint>
#include <cstring>

#include "core/arith/binary128_soft/format.h"

namespace qf {
namespace soft {

// Zeros, subnormals, infinities and NaNs (a NaN keeps its sign and payload
// and is made quiet).
u128 from_double_general(std::uint64_t d);

// Exact.
inline u128 from_double(double x) {
  std::uint64_t d;
  std::memcpy(&d, &x, sizeof d);
  const std::uint64_t e = (d >> 52) & 0x7ff;
  if (__builtin_expect(e - 1 < 0x7fe, 1)) {
    // Rebias the exponent; the 52 fraction bits lead the 112.
    const std::uint64_t hi = (d & (std::uint64_t{1} << 63)) |
                             ((e + (exponent_bias - 1023)) << 48) | ((d >> 4) & 0xffffffffffffu);
    return make_u128(hi, d << 60);
  }
  return from_double_general(d);
}

// Exact.
u128 from_int64(std::int64_t n);

// Rounded to nearest, ties to even, subnormal results included; a NaN keeps
// its sign and the leading bits of its payload and is made quiet.
double to_double(u128 x);

}  // namespace soft
}  // namespace qf

#endif
