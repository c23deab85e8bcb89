// Chains of multiplications and additions, each operation rounded.
//
// A chain such as t + x y is two operations and two roundings, exactly as the
// operators give; what it saves is the packing and unpacking between them and
// most of the general alignment. The steps below cover normal operands whose
// results stay normal; when a step cannot (a zero, subnormal, infinity or NaN,
// a result out of the normal range, an exact zero sum) it says so, and the
// element is computed again, operation by operation, by the general routines.
// Nothing here is a fused multiply-add.
#ifndef QF_CORE_BINARY128_SOFT_FUSED_H
#define QF_CORE_BINARY128_SOFT_FUSED_H

#include <cstring>

#include "core/arith/binary128_soft/add.h"
#include "core/arith/binary128_soft/convert.h"
#include "core/arith/binary128_soft/mul.h"

namespace qf {
namespace soft {

// A factor unpacked for products: its significand moved up to bit 127 (the
// 256-bit product then has all its result bits in the high half), its
// exponent without the bias.
struct factor {
  std::uint64_t hi, lo;
  std::uint64_t sign;
  std::int32_t e;
  bool normal, zero, finite;
};

QF_SOFT_STEP factor load_factor(u128 x) {
  factor f;
  const std::int32_t e = biased_exponent(x);
  f.hi = (hi64(x) << 15) | (lo64(x) >> 49) | (std::uint64_t{1} << 63);
  f.lo = lo64(x) << 15;
  f.e = e - exponent_bias;
  f.sign = sign_of(x);
  f.normal = normal_exponent(e);
  f.zero = is_zero(x);
  f.finite = e != exponent_max;
  return f;
}

// A double's significand fits the high word, so its products need two
// 64-bit multiplications instead of four.
QF_SOFT_STEP factor load_factor(double x) {
  std::uint64_t d;
  std::memcpy(&d, &x, sizeof d);
  factor f;
  const std::int32_t e = static_cast<std::int32_t>((d >> 52) & 0x7ff);
  f.hi = (d << 11) | (std::uint64_t{1} << 63);
  f.lo = 0;
  f.e = e - 1023;
  f.sign = d >> 63;
  f.normal = static_cast<std::uint32_t>(e - 1) < 0x7feu;
  f.zero = (d << 1) == 0;
  f.finite = e != 0x7ff;
  return f;
}

inline u128 operand_bits(u128 x) { return x; }
inline u128 operand_bits(double x) { return from_double(x); }

// True when e is in [1, 32765]: a value of that exponent stays normal
// whether or not its rounding carried (the steps give up on 32766, which
// the general routines take).
inline bool below_largest_exponent(std::int32_t e) {
  return static_cast<std::uint32_t>(e - 1) < static_cast<std::uint32_t>(exponent_max - 2);
}

// p := x y rounded, for normal x and y; true when p is normal. p.sig may be
// 2^113 (a carry of the rounding).
QF_SOFT_STEP bool product_step(const factor& x, const factor& y, unpacked& p) {
  // The factors' significands sit at bit 127, as mul_core puts them: the
  // high half holds the result bits, the low half decides the sticky bit.
  const u256 product = mul_128x128(make_u128(x.hi, x.lo), make_u128(y.hi, y.lo));
  const std::uint64_t sticky = (hi64(product.lo) | lo64(product.lo)) != 0;
  const unsigned top = static_cast<unsigned>(hi64(product.hi) >> 63);
  const u128 w = product_high_normalised(product.hi, top);
#if defined(QF_SOFT_MUTANT_TRUNCATE)
  // Deliberately wrong (truncation), built only into the differential
  // harness, which must catch it.
  static_cast<void>(sticky);
  p.sig = w >> guard_bits;
#else
  p.sig = round_significand(w, sticky);
#endif
  p.e = x.e + y.e + exponent_bias + static_cast<std::int32_t>(top);
  p.sign = x.sign ^ y.sign;
  return below_largest_exponent(p.e);
}

// s := a + b rounded, for normal unpacked a and b (sig up to 2^113); true
// when s is normal (an exact zero is not).
QF_SOFT_STEP bool sum_step(const unpacked& a, const unpacked& b, unpacked& s) {
  const std::int32_t d = a.e - b.e;
  if (__builtin_expect(static_cast<std::uint32_t>(d + 13) > 26u, 0)) {
    // Far apart: the general alignment, with the sticky bit.
    const working r = add_core(a, b);
    return (r.w != 0) & round_to_unpacked(r, s);
  }
  // Exponents within 13: the larger operand moves up by the difference,
  // which loses nothing, keeps the sum below 2^127 and a difference below
  // 2^126 in magnitude; the lowest bit is worth 2^(min(a.e, b.e) - 16383 - 112).
  const u128 A = shl_small(a.sig, static_cast<unsigned>(d > 0 ? d : 0));
  const u128 B = shl_small(b.sig, static_cast<unsigned>(d < 0 ? -d : 0));
  const std::uint64_t differ = a.sign ^ b.sign;
  u128 S = A + negate_if(B, differ);
  const std::uint64_t negative = differ & (hi64(S) >> 63);
  S = negate_if(S, negative);
  s.sign = a.sign ^ negative;
  // Leading bit to 127 (a cancellation moves it far: exact), then round.
  int shift;
  if (__builtin_expect(hi64(S) != 0, 1)) {
    shift = __builtin_clzll(hi64(S));
    S = shl_small(S, static_cast<unsigned>(shift));
  } else {
    if (lo64(S) == 0) return false;  // an exact zero
    shift = 64 + __builtin_clzll(lo64(S));
    S = make_u128(lo64(S) << (shift - 64), 0);
  }
  s.sig = round_significand(S);
  s.e = (d > 0 ? b.e : a.e) + guard_bits - shift;
  return below_largest_exponent(s.e);
}

// t + p for zeros t and p (p of sign p_sign): -0 only when both are.
inline u128 zero_sum(u128 t, std::uint64_t p_sign) { return zero_bits(sign_of(t) & p_sign); }

// t + x y (or x y + t: the same bits, except which NaN survives when both
// sides are NaNs), for t and y encodings, y loaded as fy.
enum class product_side { right, left };  // t + (x y), (x y) + t

inline u128 add_general_sided(u128 t, u128 p, product_side side) {
  return side == product_side::right ? add_general(t, p) : add_general(p, t);
}

template <product_side side = product_side::right, class XT>
inline u128 add_product_loaded(u128 t, XT x, const factor& fy, u128 y) {
  const factor fx = load_factor(x);
  unpacked ut, p, s;
  const bool t_normal = unpack_normal(t, ut);
  if (__builtin_expect(fx.normal & fy.normal, 1)) {
    if (__builtin_expect(product_step(fx, fy, p), 1)) {
      if (__builtin_expect(t_normal, 1)) {
        if (__builtin_expect(sum_step(ut, p, s), 1)) return pack_unpacked(s);
      } else if (is_zero(t)) {
        return pack_unpacked(p);  // +-0 + p is p
      }
    }
  } else if ((fx.zero & fy.finite) | (fy.zero & fx.finite)) {  // a zero product
    if (t_normal) return t;  // t + +-0 is t
    if (is_zero(t)) return zero_sum(t, fx.sign ^ fy.sign);
  }
  return add_general_sided(t, mul_general(operand_bits(x), y), side);
}

template <product_side side = product_side::right>
inline u128 add_product(u128 t, u128 x, u128 y) {
  return add_product_loaded<side>(t, x, load_factor(y), y);
}

// A term of a chain: a normal value unpacked, or an exact zero (zero set,
// its sign in u.sign). Zeros are what the shrink diagonal and the unit
// vectors feed the chains, mostly; they keep a chain on its steps.
struct term {
  unpacked u;
  bool zero;
};

// p := x y; true when it is normal or an exact zero (one factor zero, the
// other finite: 0 x inf is a NaN and is left to the general routines).
QF_SOFT_STEP bool product_term(const factor& x, const factor& y, term& p) {
  p.zero = !(x.normal & y.normal);
  if (!p.zero) return product_step(x, y, p.u);
  p.u.sign = x.sign ^ y.sign;
  return (x.zero & y.finite) | (y.zero & x.finite);
}

// t as a term; true when it is normal or zero.
QF_SOFT_STEP bool load_term(u128 t, term& r) {
  r.zero = is_zero(t);
  r.u.sign = sign_of(t);
  return r.zero || unpack_normal(t, r.u);
}

// s := a + b: a zero leaves the other term as it is, two zeros give -0
// only when both are; true when s is normal or zero (an exact cancellation,
// +0, is left to the general routines).
QF_SOFT_STEP bool sum_term(const term& a, const term& b, term& s) {
  if (a.zero | b.zero) {
    s = a.zero ? b : a;
    s.u.sign = a.zero & b.zero ? a.u.sign & b.u.sign : s.u.sign;
    return true;
  }
  s.zero = false;
  return sum_step(a.u, b.u, s.u);
}

QF_SOFT_STEP u128 pack_term(const term& t) { return t.zero ? zero_bits(t.u.sign) : pack_unpacked(t.u); }

// (a b) + (c d).
QF_SOFT_CHAIN u128 sum_of_products(u128 a, u128 b, u128 c, u128 d) {
  const factor fa = load_factor(a), fb = load_factor(b), fc = load_factor(c), fd = load_factor(d);
  unpacked p, q, s;
  if (__builtin_expect(fa.normal & fb.normal & fc.normal & fd.normal, 1)) {
    if (__builtin_expect(product_step(fa, fb, p) && product_step(fc, fd, q) && sum_step(p, q, s), 1))
      return pack_unpacked(s);
  } else {
    term tp{}, tq{}, ts{};
    if (product_term(fa, fb, tp) && product_term(fc, fd, tq) && sum_term(tp, tq, ts))
      return pack_term(ts);
  }
  return add_general(mul_general(a, b), mul_general(c, d));
}

// (((a x) + (b y)) + t) + (r g) when a factor is not normal: the exact zero
// products on the steps, the rest through the general routines.
QF_SOFT_STEP u128 four_terms_not_normal(
    const factor& fa, u128 a, const factor& fx, u128 x, const factor& fb, u128 b,
    const factor& fy, u128 y, u128 t, const factor& fr, u128 r, const factor& fg, u128 g) {
  term q1{}, q2{}, q3{}, tt{}, r1{}, r2{}, r3{};
  if (product_term(fa, fx, q1) && product_term(fb, fy, q2) && sum_term(q1, q2, r1) &&
      load_term(t, tt) && sum_term(r1, tt, r2) && product_term(fr, fg, q3) &&
      sum_term(r2, q3, r3))
    return pack_term(r3);
  const u128 s = add_general(add_general(mul_general(a, x), mul_general(b, y)), t);
  return add_general(s, mul_general(r, g));
}

// (((a x) + (b y)) + t) + (r g), a and b loaded as fa and fb.
QF_SOFT_CHAIN u128 four_terms_loaded(const factor& fa, u128 a, u128 x, const factor& fb, u128 b,
                                     u128 y, u128 t, u128 r, u128 g) {
  const factor fx = load_factor(x), fy = load_factor(y), fr = load_factor(r), fg = load_factor(g);
  unpacked ut, p1, p2, p3, s1, s2, s3;
  if (__builtin_expect(fa.normal & fx.normal & fb.normal & fy.normal & fr.normal & fg.normal &
                           unpack_normal(t, ut),
                       1)) {
    if (__builtin_expect(product_step(fa, fx, p1) && product_step(fb, fy, p2) &&
                             sum_step(p1, p2, s1) && sum_step(s1, ut, s2) &&
                             product_step(fr, fg, p3) && sum_step(s2, p3, s3),
                         1))
      return pack_unpacked(s3);
  }
  return four_terms_not_normal(fa, a, fx, x, fb, b, fy, y, t, fr, r, fg, g);
}

QF_SOFT_CHAIN u128 four_terms(u128 a, u128 x, u128 b, u128 y, u128 t, u128 r, u128 g) {
  return four_terms_loaded(load_factor(a), a, x, load_factor(b), b, y, t, r, g);
}

}  // namespace soft
}  // namespace qf

#endif
