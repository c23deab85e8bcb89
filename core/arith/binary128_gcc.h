// The binary128 facility of GCC's __float128 (included by core/arith/binary128.h
// only): libgcc's arithmetic, libquadmath's functions.
#ifndef QF_CORE_BINARY128_GCC_H
#define QF_CORE_BINARY128_GCC_H

#include <cstddef>
#include <cstdint>

namespace qf {

// The wrapper makes this a type of its own, so the operators below can be overloaded for it and a
// plain double or integer enters through b128 or b128_int.
struct binary128 {
  __float128 v;
};

inline binary128 operator+(binary128 a, binary128 b) { return {a.v + b.v}; }
inline binary128 operator-(binary128 a, binary128 b) { return {a.v - b.v}; }
inline binary128 operator*(binary128 a, binary128 b) { return {a.v * b.v}; }
inline binary128 operator/(binary128 a, binary128 b) { return {a.v / b.v}; }
inline binary128 operator-(binary128 a) { return {-a.v}; }
inline bool operator>(binary128 a, binary128 b) { return a.v > b.v; }
inline bool operator<(binary128 a, binary128 b) { return a.v < b.v; }

inline binary128 b128(double x) { return {static_cast<__float128>(x)}; }
// Any 64-bit integer fits the 113-bit significand, so nothing is rounded.
inline binary128 b128_int(std::int64_t n) { return {static_cast<__float128>(n)}; }
inline double to_double(binary128 x) { return static_cast<double>(x.v); }

inline binary128 b128_sqrt(binary128 x) { return {sqrtq(x.v)}; }
inline binary128 b128_abs(binary128 x) { return {fabsq(x.v)}; }
inline binary128 b128_exp(binary128 x) { return {expq(x.v)}; }

inline binary128 b128_zero() { return {0}; }
inline binary128 b128_one() { return {1}; }

inline binary128 b128_add_product(binary128 t, binary128 x, binary128 y) { return t + x * y; }
inline binary128 b128_product_add(binary128 x, binary128 y, binary128 t) { return x * y + t; }
inline binary128 b128_sum_of_products(binary128 a, binary128 b, binary128 c, binary128 d) {
  return (a * b) + (c * d);
}
inline binary128 b128_four_terms(binary128 a, binary128 x, binary128 b, binary128 y,
                                 binary128 t, binary128 r, binary128 g) {
  return (((a * x) + (b * y)) + t) + (r * g);
}

// One spelling for both element types lets the templates below read a column held in double or in
// binary128.
inline binary128 b128_operand(binary128 x) { return x; }
inline binary128 b128_operand(double x) { return b128(x); }

template <class XT>
inline void b128_accumulate_products(binary128* t, const XT* x, binary128 y, std::ptrdiff_t n) {
  for (std::ptrdiff_t i = 0; i < n; ++i) t[i] = t[i] + b128_operand(x[i]) * y;
}

template <int B, class XT>
inline void b128_accumulate_products_block(binary128* t, const XT* x, std::ptrdiff_t stride,
                                           const binary128* y, std::ptrdiff_t n, bool fresh) {
  // Adding to +0 rather than storing the bare product turns a product of -0 into +0, as a sum
  // started from +0 must have it. The old t is not read and may be uninitialised.
  if (fresh)
    for (std::ptrdiff_t i = 0; i < n; ++i) t[i] = b128_zero() + b128_operand(x[i]) * y[0];
  // A fresh block has already used y[0], so it goes on from column 1. Going column by column still
  // gives each t[i] its products in ascending b, which fixes the rounding.
  for (int b = fresh ? 1 : 0; b < B; ++b) b128_accumulate_products(t, x + b * stride, y[b], n);
}

// Nothing is copied or converted in advance here: the panel keeps only the pointer, so the array
// behind x must outlive it.
template <int B, class XT>
class b128_product_panel {
 public:
  // Callers cut their rows by this limit, so 150 rows arrive as 64, 64 and 22.
  static constexpr std::ptrdiff_t panel_rows = 64;
  b128_product_panel(const XT* x, std::ptrdiff_t stride, std::ptrdiff_t n)
      : x_(x), stride_(stride), n_(n) {}
  void accumulate(binary128* t, const binary128* y, bool fresh) const {
    b128_accumulate_products_block<B>(t, x_, stride_, y, n_, fresh);
  }
  // Only x is moved on by first; y must already point at the part's own factors. With P = 2 and
  // first = 4, y[0] and y[1] go with columns 4 and 5.
  template <int P, int first>
  void accumulate_part(binary128* t, const binary128* y, bool fresh) const {
    b128_accumulate_products_block<P>(t, x_ + first * stride_, stride_, y, n_, fresh);
  }

 private:
  const XT* x_;
  std::ptrdiff_t stride_, n_;
};

inline void b128_four_terms_loop(binary128* out, binary128 a, const binary128* X, binary128 b,
                                 const binary128* Y, const binary128* T, const binary128* R,
                                 const binary128* G, std::ptrdiff_t n) {
  for (std::ptrdiff_t i = 0; i < n; ++i) out[i] = b128_four_terms(a, X[i], b, Y[i], T[i], R[i], G[i]);
}

// With n = 0 the result is +0.
inline binary128 b128_dot(const binary128* x, const binary128* y, std::ptrdiff_t n) {
  binary128 s = b128_zero();
  for (std::ptrdiff_t i = 0; i < n; ++i) s = s + x[i] * y[i];
  return s;
}

}  // namespace qf

#endif
