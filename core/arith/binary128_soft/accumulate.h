// The kernels over arrays of the hot loops (their contracts are listed in
// core/arith/binary128.h): sums of products t + x y, each product and each
// sum rounded as the operators round it. What they save is the loading of a
// factor that serves many products and, in the blocks and the dot product,
// the packing and unpacking of a running sum between its steps.
#ifndef QF_CORE_BINARY128_SOFT_ACCUMULATE_H
#define QF_CORE_BINARY128_SOFT_ACCUMULATE_H

#include <cstddef>

#include "core/arith/binary128_soft/fused.h"
#include "core/arith/binary128_soft/value.h"

namespace qf {
namespace soft {

// An element of a binary128 array as its encoding; a double stays a double.
inline u128 operand(const binary128& x) { return load_bits(x); }
inline double operand(double x) { return x; }

}  // namespace soft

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
// left to do. A fresh block does not read t: its sums start at +0, that
// is, at their first products.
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
