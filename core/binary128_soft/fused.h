// Chains of multiplications and additions, each operation rounded.
//
// A chain such as t + x y is two operations and two roundings, exactly as the
// operators give; what it saves is the packing and unpacking between them.
// When every operand is normal and every intermediate result stays normal
// (and no sum is exactly zero) the chain runs on unpacked values; otherwise
// the element is computed again, operation by operation, by the general
// routines. Nothing here is a fused multiply-add.
#ifndef QF_CORE_BINARY128_SOFT_FUSED_H
#define QF_CORE_BINARY128_SOFT_FUSED_H

#include "core/binary128_soft/add.h"
#include "core/binary128_soft/convert.h"
#include "core/binary128_soft/mul.h"

namespace qf {
namespace soft {

// a b rounded; true when it is normal.
inline bool mul_rounded(const unpacked& a, const unpacked& b, unpacked& p) {
  return round_to_unpacked(mul_core(a, b), p);
}

// a + b rounded; true when it is normal (and not zero).
inline bool add_rounded(const unpacked& a, const unpacked& b, unpacked& s) {
  const working r = add_core(a, b);
  return (r.w != 0) & round_to_unpacked(r, s);
}

// An operand read from a double is unpacked straight from its encoding.
inline bool unpack_operand(u128 x, unpacked& u) { return unpack_normal(x, u); }
inline bool unpack_operand(double x, unpacked& u) {
  std::uint64_t d;
  std::memcpy(&d, &x, sizeof d);
  const std::int32_t e = static_cast<std::int32_t>((d >> 52) & 0x7ff);
  u.sign = d >> 63;
  u.e = e + (exponent_bias - 1023);
  u.sig = u128((d & 0xfffffffffffffu) | (std::uint64_t{1} << 52)) << (fraction_bits - 52);
  return static_cast<std::uint32_t>(e - 1) < 0x7feu;
}
inline u128 operand_bits(u128 x) { return x; }
inline u128 operand_bits(double x) { return from_double(x); }

// Which side of the addition the product stands on: the same bits either
// way, except which NaN survives when both sides are NaNs.
enum class product_side { right, left };  // t + (x y), (x y) + t

inline u128 add_general_sided(u128 t, u128 p, product_side side) {
  return side == product_side::right ? add_general(t, p) : add_general(p, t);
}

// t + x y (or x y + t), for a normal y given unpacked as uy (y its encoding).
template <product_side side = product_side::right, class XT>
inline u128 add_product_normal_y(u128 t, XT x, const unpacked& uy, u128 y) {
  unpacked ut, ux, p, s;
  if (__builtin_expect(unpack_normal(t, ut) & unpack_operand(x, ux), 1) &&
      __builtin_expect(mul_rounded(ux, uy, p) && add_rounded(ut, p, s), 1))
    return pack_unpacked(s);
  return add_general_sided(t, mul_general(operand_bits(x), y), side);
}

// t + x y (or x y + t).
template <product_side side = product_side::right>
inline u128 add_product(u128 t, u128 x, u128 y) {
  unpacked uy;
  if (__builtin_expect(unpack_normal(y, uy), 1)) return add_product_normal_y<side>(t, x, uy, y);
  return add_general_sided(t, mul_general(x, y), side);
}

// (a b) + (c d).
inline u128 sum_of_products(u128 a, u128 b, u128 c, u128 d) {
  unpacked ua, ub, uc, ud, p, q, s;
  if (__builtin_expect(unpack_normal(a, ua) & unpack_normal(b, ub) & unpack_normal(c, uc) &
                           unpack_normal(d, ud),
                       1) &&
      __builtin_expect(mul_rounded(ua, ub, p) && mul_rounded(uc, ud, q) && add_rounded(p, q, s), 1))
    return pack_unpacked(s);
  return add_general(mul_general(a, b), mul_general(c, d));
}

// (((a x) + (b y)) + t) + (r g).
inline u128 four_terms(u128 a, u128 x, u128 b, u128 y, u128 t, u128 r, u128 g) {
  unpacked ua, ux, ub, uy, ut, ur, ug, p1, p2, p3, s1, s2, s3;
  if (__builtin_expect(unpack_normal(a, ua) & unpack_normal(x, ux) & unpack_normal(b, ub) &
                           unpack_normal(y, uy) & unpack_normal(t, ut) & unpack_normal(r, ur) &
                           unpack_normal(g, ug),
                       1) &&
      __builtin_expect(mul_rounded(ua, ux, p1) && mul_rounded(ub, uy, p2) &&
                           add_rounded(p1, p2, s1) && add_rounded(s1, ut, s2) &&
                           mul_rounded(ur, ug, p3) && add_rounded(s2, p3, s3),
                       1))
    return pack_unpacked(s3);
  const u128 s = add_general(add_general(mul_general(a, x), mul_general(b, y)), t);
  return add_general(s, mul_general(r, g));
}

}  // namespace soft
}  // namespace qf

#endif
