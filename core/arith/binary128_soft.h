// The binary128 facility of our own (included by core/arith/binary128.h only).
//
// A value holds its 16-byte encoding as two 64-bit halves in the layout of
// GCC's __float128 on a little-endian machine, so the bits are the same
// whichever facility is built. The arithmetic is in core/arith/binary128_soft/:
// normal operands with a normal result take the inline paths, everything
// else the general routines. Square root and exponential go through
// libquadmath on the same bits.
#ifndef QF_CORE_BINARY128_SOFT_H
#define QF_CORE_BINARY128_SOFT_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/arith/binary128_soft/add.h"
#include "core/arith/binary128_soft/compare.h"
#include "core/arith/binary128_soft/convert.h"
#include "core/arith/binary128_soft/div.h"
#include "core/arith/binary128_soft/fused.h"
#include "core/arith/binary128_soft/mul.h"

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
// An element of a binary128 array as its encoding; a double stays a double.
inline u128 operand(const binary128& x) { return load_bits(x); }
inline double operand(double x) { return x; }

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

// out[i] := (((a X[i]) + (b Y[i])) + T[i]) + (R[i] G[i]); a and b are
// loaded once.
QF_SOFT_CHAIN void b128_four_terms_loop(binary128* out, binary128 a, const binary128* X, binary128 b,
                                 const binary128* Y, const binary128* T, const binary128* R,
                                 const binary128* G, std::ptrdiff_t n) {
  const soft::u128 ab = soft::bits(a), bb = soft::bits(b);
  const soft::factor fa = soft::load_factor(ab), fb = soft::load_factor(bb);
  for (std::ptrdiff_t i = 0; i < n; ++i)
    soft::store(out[i], soft::four_terms_loaded(fa, ab, soft::load_bits(X[i]), fb, bb,
                                                soft::load_bits(Y[i]), soft::load_bits(T[i]),
                                                soft::load_bits(R[i]), soft::load_bits(G[i])));
}

// t[i] := t[i] + x[i] y for i = 0..n-1; y is loaded once.
template <class XT>
inline void b128_accumulate_products(binary128* t, const XT* x, binary128 y, std::ptrdiff_t n) {
  const soft::u128 yb = soft::bits(y);
  const soft::factor fy = soft::load_factor(yb);
  for (std::ptrdiff_t i = 0; i < n; ++i)
    soft::store(t[i], soft::add_product_loaded(soft::load_bits(t[i]), soft::operand(x[i]), fy, yb));
}

namespace soft {

// One element of an accumulation: its sum, unpacked while it is normal,
// otherwise its encoding (in us.sig).
struct running_sum {
  unpacked us;
  bool unpacked_sum;
};

inline running_sum start_sum(const binary128& t) {
  running_sum r;
  const u128 s = load_bits(t);
  r.unpacked_sum = unpack_normal(s, r.us);
  if (!r.unpacked_sum) r.us.sig = s;
  return r;
}


inline u128 finish_sum(const running_sum& r) {
  return r.unpacked_sum ? pack_unpacked(r.us) : r.us.sig;
}

// r + x y when a step cannot: the general routines. Out of line and on
// copies, so that the common path keeps its sum in registers.
template <class XT>
__attribute__((noinline, cold)) running_sum add_product_slow(running_sum r, const XT* x,
                                                             const factor& fy, const u128& y) {
  const u128 next = add_product_loaded(finish_sum(r), operand(*x), fy, y);
  r.unpacked_sum = unpack_normal(next, r.us);
  if (!r.unpacked_sum) r.us.sig = next;
  return r;
}

// r := r + x y, x loaded as fx and y as fy.
template <class XT>
QF_SOFT_STEP void add_product_to(running_sum& r, const factor& fx, const XT* x, const factor& fy,
                           const u128& y) {
  unpacked p, s;
  if (__builtin_expect(r.unpacked_sum & fx.normal & fy.normal, 1)) {
    if (__builtin_expect(product_step(fx, fy, p) && sum_step(r.us, p, s), 1)) {
      r.us = s;
      return;
    }
  } else if ((fx.zero & fy.finite) | (fy.zero & fx.finite)) {  // a zero product
    if (r.unpacked_sum) return;  // a normal sum stays as it is
    if (is_zero(r.us.sig)) {
      r.us.sig = zero_sum(r.us.sig, fx.sign ^ fy.sign);
      return;
    }
  }
  r = add_product_slow(r, x, fy, y);
}

// +0 + x y: the product itself (+0 for a zero product, since +0 + -0 is
// +0), x loaded as fx and y as fy.
template <class XT>
QF_SOFT_STEP running_sum first_product(const factor& fx, const XT* x, const factor& fy,
                                       const u128& y) {
  running_sum r;
  if (__builtin_expect(fx.normal & fy.normal, 1)) {
    r.unpacked_sum = product_step(fx, fy, r.us);
    if (__builtin_expect(r.unpacked_sum, 1)) return r;
  }
  r.us.sig = 0;
  r.unpacked_sum = false;
  add_product_to(r, fx, x, fy, y);
  return r;
}

// The B factors y[0..B-1] of an accumulation block.
template <int B>
struct block_factors {
  u128 bits[B];
  factor f[B];
  explicit block_factors(const binary128* y) {
    for (int b = 0; b < B; ++b) {
      bits[b] = soft::bits(y[b]);
      f[b] = load_factor(bits[b]);
    }
  }
};

// t[i] gets x_b(i) y[b] for b = 0..B-1 in that order, for i = 0..n-1, with
// x_b(i) = x[i + b stride] loaded as factor_at(i, b). I elements go side by
// side, which gives the processor I independent chains of steps to overlap
// but costs registers: the best I depends on how much of the loading is
// left to do.
// A fresh block does not read t: its sums start at +0, that is, at their
// first products.
template <int B, int I, bool fresh, class XT, class FactorAt>
inline void accumulate_block(binary128* t, const XT* x, std::ptrdiff_t stride, const binary128* y,
                             std::ptrdiff_t n, FactorAt factor_at) {
  const block_factors<B> fy(y);
  std::ptrdiff_t i = 0;
  for (; i + I <= n; i += I) {
    running_sum r[I];
#pragma GCC unroll 8
    for (int e = 0; e < I; ++e)
      r[e] = fresh ? first_product(factor_at(i + e, 0), x + i + e, fy.f[0], fy.bits[0])
                   : start_sum(t[i + e]);
#pragma GCC unroll 8
    for (int b = fresh ? 1 : 0; b < B; ++b)
#pragma GCC unroll 8
      for (int e = 0; e < I; ++e)
        add_product_to(r[e], factor_at(i + e, b), x + i + e + b * stride, fy.f[b], fy.bits[b]);
#pragma GCC unroll 8
    for (int e = 0; e < I; ++e) store(t[i + e], finish_sum(r[e]));
  }
  for (; i < n; ++i) {
    running_sum r = fresh ? first_product(factor_at(i, 0), x + i, fy.f[0], fy.bits[0])
                          : start_sum(t[i]);
#pragma GCC unroll 8
    for (int b = fresh ? 1 : 0; b < B; ++b)
      add_product_to(r, factor_at(i, b), x + i + b * stride, fy.f[b], fy.bits[b]);
    store(t[i], finish_sum(r));
  }
}

}  // namespace soft

// t[i] := (...(t[i] + x[i] y[0]) + x[i + stride] y[1]) + ...) + x[i + (B-1) stride] y[B-1]
// for i = 0..n-1: B accumulation steps per element, its sum kept unpacked
// between them; fresh: t[i] taken as +0, not read.
template <int B, class XT>
inline void b128_accumulate_products_block(binary128* t, const XT* x, std::ptrdiff_t stride,
                                           const binary128* y, std::ptrdiff_t n, bool fresh) {
  const auto factor_at = [x, stride](std::ptrdiff_t i, int b) {
    return soft::load_factor(soft::operand(x[i + b * stride]));
  };
  if (fresh)
    soft::accumulate_block<B, 2, true>(t, x, stride, y, n, factor_at);
  else
    soft::accumulate_block<B, 2, false>(t, x, stride, y, n, factor_at);
}

// The same block for several columns of factors: the B columns x + b stride
// (n <= panel_rows elements each) are unpacked once, and accumulate(t, y,
// fresh) then does what b128_accumulate_products_block(t, x, stride, y, n,
// fresh) does; accumulate_part<P, first>(t, y, fresh) the same for the P
// columns from x + first stride.
// The unpacking costs about what one pass of loading costs, so this pays
// from a second column of factors on.
template <int B, class XT>
class b128_product_panel {
 public:
  static constexpr std::ptrdiff_t panel_rows = 64;
  b128_product_panel(const XT* x, std::ptrdiff_t stride, std::ptrdiff_t n)
      : x_(x), stride_(stride), n_(n) {
    for (int b = 0; b < B; ++b)
      for (std::ptrdiff_t i = 0; i < n; ++i)
        f_[b][i] = soft::load_factor(soft::operand(x[i + b * stride]));
  }
  void accumulate(binary128* t, const binary128* y, bool fresh) const {
    accumulate_part<B, 0>(t, y, fresh);
  }
  // The same for the P columns from column first of the block alone, y
  // their P factors.
  template <int P, int first>
  void accumulate_part(binary128* t, const binary128* y, bool fresh) const {
    const soft::factor(*const f)[panel_rows] = f_ + first;
    const auto factor_at = [f](std::ptrdiff_t i, int b) -> const soft::factor& { return f[b][i]; };
    const XT* const x = x_ + first * stride_;
    if (fresh)
      soft::accumulate_block<P, 1, true>(t, x, stride_, y, n_, factor_at);
    else
      soft::accumulate_block<P, 1, false>(t, x, stride_, y, n_, factor_at);
  }

 private:
  const XT* x_;
  std::ptrdiff_t stride_, n_;
  soft::factor f_[B][panel_rows];
};

// +0 + x[0] y[0] + ... + x[n-1] y[n-1], in that order; the sum is kept
// unpacked from one element to the next while it is normal.
inline binary128 b128_dot(const binary128* x, const binary128* y, std::ptrdiff_t n) {
  soft::u128 s = 0;
  soft::unpacked us{};
  bool unpacked_sum = false;
  for (std::ptrdiff_t i = 0; i < n; ++i) {
    const soft::u128 xb = soft::load_bits(x[i]), yb = soft::load_bits(y[i]);
    const soft::factor fx = soft::load_factor(xb), fy = soft::load_factor(yb);
    soft::unpacked p, r;
    if (__builtin_expect(unpacked_sum & fx.normal & fy.normal, 1) &&
        __builtin_expect(soft::product_step(fx, fy, p) && soft::sum_step(us, p, r), 1)) {
      us = r;
      continue;
    }
    if (unpacked_sum) s = soft::pack_unpacked(us);
    s = soft::add_product_loaded(s, xb, fy, yb);
    unpacked_sum = soft::unpack_normal(s, us);
  }
  return soft::value(unpacked_sum ? soft::pack_unpacked(us) : s);
}

}  // namespace qf

#endif
