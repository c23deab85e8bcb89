// binary128: IEEE 754 quadruple precision, the number type of every series.
//
// Every routine reaches quadruple arithmetic only through this header, so the
// facility behind it can be exchanged without touching the routines. The
// facility here is GCC's __float128 with libquadmath.
//
// Rules the routines rely on:
//   + - * /     correctly rounded, ties to even; IEEE default results, no traps
//   a > b       false when either side is a NaN
//   negation    flips the sign bit (also of zeros and NaNs)
//   from double and from 32/64-bit integers: exact
//   to double   rounded to nearest, ties to even
//   sqrt, abs, exp   libquadmath's sqrtq, fabsq, expq
// Values are plain 16-byte objects; a zero-filled array holds +0 everywhere.
#ifndef QF_CORE_BINARY128_H
#define QF_CORE_BINARY128_H

#include <cstdint>
#include <cstring>

extern "C" {
__float128 sqrtq(__float128);
__float128 fabsq(__float128);
__float128 expq(__float128);
}

namespace qf {

struct binary128 {
  __float128 v;
};

static_assert(sizeof(binary128) == 16, "binary128 must be 16 bytes");

inline binary128 operator+(binary128 a, binary128 b) { return {a.v + b.v}; }
inline binary128 operator-(binary128 a, binary128 b) { return {a.v - b.v}; }
inline binary128 operator*(binary128 a, binary128 b) { return {a.v * b.v}; }
inline binary128 operator/(binary128 a, binary128 b) { return {a.v / b.v}; }
inline binary128 operator-(binary128 a) { return {-a.v}; }
inline bool operator>(binary128 a, binary128 b) { return a.v > b.v; }
inline bool operator<(binary128 a, binary128 b) { return a.v < b.v; }

// Exact conversions.
inline binary128 b128(double x) { return {static_cast<__float128>(x)}; }
inline binary128 b128_int(std::int64_t n) { return {static_cast<__float128>(n)}; }

// Rounded to the nearest double, ties to even.
inline double to_double(binary128 x) { return static_cast<double>(x.v); }

inline binary128 b128_sqrt(binary128 x) { return {sqrtq(x.v)}; }
inline binary128 b128_abs(binary128 x) { return {fabsq(x.v)}; }
inline binary128 b128_exp(binary128 x) { return {expq(x.v)}; }

inline binary128 b128_zero() { return {0}; }
inline binary128 b128_one() { return {1}; }

// The two 64-bit halves of the encoding (low, high), for exact comparisons.
struct binary128_bits {
  std::uint64_t lo, hi;
  bool operator==(const binary128_bits& o) const { return lo == o.lo && hi == o.hi; }
  bool operator!=(const binary128_bits& o) const { return !(*this == o); }
};
inline binary128_bits bits_of(binary128 x) {
  binary128_bits b;
  std::memcpy(&b.lo, reinterpret_cast<const unsigned char*>(&x), 8);
  std::memcpy(&b.hi, reinterpret_cast<const unsigned char*>(&x) + 8, 8);
  return b;
}

}  // namespace qf

#endif
