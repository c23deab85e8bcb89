// The binary128 facility of our own (included by core/arith/binary128.h only).
//
// The values (core/arith/binary128_soft/value.h) hold the encoding in the
// layout of GCC's __float128, so the bits are the same whichever facility is
// built. The arithmetic is in core/arith/binary128_soft/: normal operands
// with a normal result take the inline paths, everything else the general
// routines; the accumulation kernels are in accumulate.h there. Square root
// and exponential go through libquadmath on the same bits.
#ifndef QF_CORE_BINARY128_SOFT_H
#define QF_CORE_BINARY128_SOFT_H

#include <cstdint>
#include <cstring>

#include "core/arith/binary128_soft/accumulate.h"
#include "core/arith/binary128_soft/add.h"
#include "core/arith/binary128_soft/compare.h"
#include "core/arith/binary128_soft/convert.h"
#include "core/arith/binary128_soft/div.h"
#include "core/arith/binary128_soft/fused.h"
#include "core/arith/binary128_soft/mul.h"
#include "core/arith/binary128_soft/value.h"

namespace qf {

namespace soft {
// The same value as a __float128, for the libquadmath functions.
inline __float128 to_float128(binary128 x) {
  __float128 q;
  std::memcpy(&q, &x, sizeof q);
  return q;
}
inline binary128 from_float128(__float128 q) {
  binary128 x;
  std::memcpy(&x, &q, sizeof x);
  return x;
}
}  // namespace soft

inline binary128 operator+(binary128 a, binary128 b) {
  return soft::value(soft::add(soft::bits(a), soft::bits(b)));
}
inline binary128 operator-(binary128 a, binary128 b) {
  return soft::value(soft::sub(soft::bits(a), soft::bits(b)));
}
inline binary128 operator*(binary128 a, binary128 b) {
  return soft::value(soft::mul(soft::bits(a), soft::bits(b)));
}
inline binary128 operator/(binary128 a, binary128 b) {
  return soft::value(soft::div(soft::bits(a), soft::bits(b)));
}
inline binary128 operator-(binary128 a) { return {a.lo, a.hi ^ (std::uint64_t{1} << 63)}; }
inline bool operator>(binary128 a, binary128 b) { return soft::greater(soft::bits(a), soft::bits(b)); }
inline bool operator<(binary128 a, binary128 b) { return soft::less(soft::bits(a), soft::bits(b)); }

inline binary128 b128(double x) { return soft::value(soft::from_double(x)); }
inline binary128 b128_int(std::int64_t n) { return soft::value(soft::from_int64(n)); }
inline double to_double(binary128 x) { return soft::to_double(soft::bits(x)); }

inline binary128 b128_sqrt(binary128 x) { return soft::from_float128(sqrtq(soft::to_float128(x))); }
inline binary128 b128_abs(binary128 x) { return {x.lo, x.hi & ~(std::uint64_t{1} << 63)}; }
inline binary128 b128_exp(binary128 x) { return soft::from_float128(expq(soft::to_float128(x))); }

inline binary128 b128_zero() { return {0, 0}; }
inline binary128 b128_one() { return {0, std::uint64_t{0x3fff} << 48}; }

inline binary128 b128_add_product(binary128 t, binary128 x, binary128 y) {
  return soft::value(soft::add_product(soft::bits(t), soft::bits(x), soft::bits(y)));
}
inline binary128 b128_product_add(binary128 x, binary128 y, binary128 t) {
  return soft::value(soft::add_product<soft::product_side::left>(soft::bits(t), soft::bits(x),
                                                                  soft::bits(y)));
}
inline binary128 b128_sum_of_products(binary128 a, binary128 b, binary128 c, binary128 d) {
  return soft::value(
      soft::sum_of_products(soft::bits(a), soft::bits(b), soft::bits(c), soft::bits(d)));
}
inline binary128 b128_four_terms(binary128 a, binary128 x, binary128 b, binary128 y,
                                 binary128 t, binary128 r, binary128 g) {
  return soft::value(soft::four_terms(soft::bits(a), soft::bits(x), soft::bits(b), soft::bits(y),
                                      soft::bits(t), soft::bits(r), soft::bits(g)));
}

}  // namespace qf

#endif
