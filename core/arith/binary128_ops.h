// Composite binary128 operations and the double reductions.
//
// Every sum starts from +0 and adds its terms in ascending index order, each
// product rounded before it is added; a product reduction starts from 1. No
// fused multiply-add. The routines of all four moment functions agree to the
// last bit only because every one of them goes through these operations.
//
// Arrays are column-major with leading dimension equal to their row count.
#ifndef QF_CORE_BINARY128_OPS_H
#define QF_CORE_BINARY128_OPS_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/arith/binary128.h"

namespace qf {

// Exact binary128 value of an element that may be held in double.
inline binary128 load(binary128 x) { return x; }
inline binary128 load(double x) { return b128(x); }

// Y(k, j) read from Y[k * step_k + j * step_j]: a column-major K x c matrix
// has steps (1, K); the transpose of a column-major c x K matrix (c, 1).
template <class YT>
struct matrix_view {
  const YT* data;
  std::ptrdiff_t step_k, step_j;
  binary128 operator()(std::ptrdiff_t k, std::ptrdiff_t j) const {
    return load(data[k * step_k + j * step_j]);
  }
};

namespace matmul_detail {

// The two 64-bit halves of the encoding, low first.
inline void halves(binary128 x, std::uint64_t& lo, std::uint64_t& hi) {
  std::memcpy(&lo, reinterpret_cast<const unsigned char*>(&x), 8);
  std::memcpy(&hi, reinterpret_cast<const unsigned char*>(&x) + 8, 8);
}
inline bool is_zero(binary128 x) {
  std::uint64_t lo, hi;
  halves(x, lo, hi);
  return ((hi << 1) | lo) == 0;
}
inline bool is_finite(binary128 x) {
  std::uint64_t lo, hi;
  halves(x, lo, hi);
  return ((hi >> 48) & 0x7fff) != 0x7fff;
}
inline bool is_finite(double x) {
  std::uint64_t u;
  std::memcpy(&u, &x, sizeof u);
  return ((u >> 52) & 0x7ff) != 0x7ff;
}

// Which products of a block can be left out. With every factor of a part
// y[first..first+P-1] zero and every X element of those columns finite,
// each of its products is a zero, and a zero added to a sum leaves it as it
// is: a nonzero sum, an infinity or a NaN unchanged, a zero sum +0, since a
// sum that starts at +0 never becomes -0 under round to nearest. A zero times
// an infinity is a NaN, so the finiteness of X is part of the test, found
// for each column of the block when a part of zero factors first meets it.
template <int B, class XT>
class zero_parts {
 public:
  zero_parts(const XT* x, std::ptrdiff_t stride, std::ptrdiff_t n) : x_(x), stride_(stride), n_(n) {
    for (int b = 0; b < B; ++b) finite_[b] = -1;
  }
  bool zero(const binary128* y, int first, int P) const {
    for (int b = first; b < first + P; ++b)
      if (!is_zero(y[b])) return false;
    return true;
  }
  bool left_out(const binary128* y, int first, int P) {
    if (!zero(y, first, P)) return false;
#if defined(QF_MUTANT_ZERO_BLOCK_IGNORES_INFINITY)
    // Deliberately wrong (0 x inf taken as 0): the differential harness must catch it.
    return true;
#endif
    for (int b = first; b < first + P; ++b) {
      if (finite_[b] < 0) {
        finite_[b] = 1;
        for (std::ptrdiff_t i = 0; i < n_; ++i)
          if (!is_finite(x_[i + b * stride_])) {
            finite_[b] = 0;
            break;
          }
      }
      if (finite_[b] == 0) return false;
    }
    return true;
  }

 private:
  const XT* x_;
  std::ptrdiff_t stride_, n_;
  int finite_[B];
};

// The products of part y[first..first+P-1] of a block into the sums: left
// out when they cannot change them, halved while a half has only zero
// factors, the parts that remain in ascending order, so that every sum
// still takes its products in ascending k. (A zero factor among others
// costs less inside its part than a part of its own.) fresh: the sums have not started (are +0, not
// yet written); returns whether they still have not. run.template
// part<Q, F>(fresh) does the products of the Q factors from F.
template <int P, int first, int B, class XT, class Run>
bool block_part(const binary128* y, bool fresh, zero_parts<B, XT>& zeros, const Run& run) {
  if (zeros.left_out(y, first, P)) return fresh;
  if constexpr (P > 1) {
    if (zeros.zero(y, first, P / 2) || zeros.zero(y, first + P / 2, P - P / 2)) {
      fresh = block_part<P / 2, first>(y, fresh, zeros, run);
      return block_part<P - P / 2, first + P / 2>(y, fresh, zeros, run);
    }
  }
  run.template part<P, first>(fresh);
  return false;
}

// A block of B factors y into the n sums t; a block wholly left out leaves
// them as they are, or +0 when they start with it.
template <int B, class XT, class Run>
void product_block(const binary128* y, binary128* t, std::ptrdiff_t n, bool fresh,
                   zero_parts<B, XT>& zeros, const Run& run) {
  if (block_part<B, 0>(y, fresh, zeros, run))
    for (std::ptrdiff_t i = 0; i < n; ++i) t[i] = b128_zero();
}

// The parts of a matrix-vector block: columns X + first r.. of the block.
template <class XT>
struct vector_part {
  binary128* t;
  const XT* x;
  std::ptrdiff_t r;
  const binary128* y;
  template <int Q, int first>
  void part(bool fresh) const {
    b128_accumulate_products_block<Q>(t, x + first * r, r, y + first, r, fresh);
  }
};

// The parts of a panel block for one column of sums.
template <class Panel>
struct panel_part {
  const Panel& panel;
  binary128* t;
  const binary128* y;
  template <int Q, int first>
  void part(bool fresh) const {
    panel.template accumulate_part<Q, first>(t, y + first, fresh);
  }
};

// Columns k, k+1, ... of X in blocks of B, from k while a whole block is
// left; returns the first column not taken. Each element still takes its
// products in ascending k, but its sum stays in the arithmetic's working
// form through a block; the block of k = 0 starts the sums without reading
// T.
template <int B, class XT, class YT>
std::ptrdiff_t vector_blocks(const XT* X, std::ptrdiff_t r, std::ptrdiff_t K, std::ptrdiff_t k,
                             matrix_view<YT> Y, binary128* T) {
  for (; k + B <= K; k += B) {
    binary128 y[B];
    for (int b = 0; b < B; ++b) y[b] = Y(k + b, 0);
    zero_parts<B, XT> zeros(X + k * r, r, r);
    product_block(y, T, r, k == 0, zeros, vector_part<XT>{T, X + k * r, r, y});
  }
  return k;
}

// The same for c > 1 columns of Y, with the rows in panels: each panel of
// X is prepared once for all c columns.
template <int B, class XT, class YT>
std::ptrdiff_t panel_blocks(const XT* X, std::ptrdiff_t r, std::ptrdiff_t K, std::ptrdiff_t k,
                            matrix_view<YT> Y, std::ptrdiff_t c, binary128* T) {
  using panel_type = b128_product_panel<B, XT>;
  for (; k + B <= K; k += B)
    for (std::ptrdiff_t i0 = 0; i0 < r; i0 += panel_type::panel_rows) {
      const std::ptrdiff_t n = r - i0 < panel_type::panel_rows ? r - i0 : panel_type::panel_rows;
      const XT* const x = X + k * r + i0;
      const panel_type panel(x, r, n);
      zero_parts<B, XT> zeros(x, r, n);
      for (std::ptrdiff_t j = 0; j < c; ++j) {
        binary128 y[B];
        for (int b = 0; b < B; ++b) y[b] = Y(k + b, j);
        binary128* const t = T + j * r + i0;
        product_block(y, t, n, k == 0, zeros, panel_part<panel_type>{panel, t, y});
      }
    }
  return k;
}

}  // namespace matmul_detail

// binary128_matmul: T := X Y, X of r x K, Y of K x c (c = 1: matrix-vector
// product). T is caller storage of r x c values, distinct from X and Y; it
// receives for k = 1..K (outer), j = 1..c, i = 1..r (inner)
// T(i,j) := T(i,j) + X(i,k) Y(k,j) from T(i,j) = +0, every product and sum
// rounded. A double operand is converted exactly each time one of its
// elements is read. Blocks of products that cannot change a sum (zero
// factors of Y against finite X) are left out.
template <class XT, class YT>
void binary128_matmul(const XT* X, std::ptrdiff_t r, std::ptrdiff_t K, matrix_view<YT> Y,
                      std::ptrdiff_t c, binary128* T) {
  if (K < 1) {
    for (std::ptrdiff_t e = 0; e < r * c; ++e) T[e] = b128_zero();
    return;
  }
  std::ptrdiff_t k = 0;
  if (c == 1) {
    k = matmul_detail::vector_blocks<4>(X, r, K, k, Y, T);
    k = matmul_detail::vector_blocks<2>(X, r, K, k, Y, T);
    matmul_detail::vector_blocks<1>(X, r, K, k, Y, T);
  } else {
    k = matmul_detail::panel_blocks<8>(X, r, K, k, Y, c, T);
    k = matmul_detail::panel_blocks<4>(X, r, K, k, Y, c, T);
    k = matmul_detail::panel_blocks<2>(X, r, K, k, Y, c, T);
    matmul_detail::panel_blocks<1>(X, r, K, k, Y, c, T);
  }
}

template <class XT, class YT>
void binary128_matmul(const XT* X, std::ptrdiff_t r, std::ptrdiff_t K, const YT* Y,
                      std::ptrdiff_t c, binary128* T) {
  binary128_matmul(X, r, K, matrix_view<YT>{Y, 1, K}, c, T);
}

// binary128_matmul_by_diagonal: T := X Y for n x n X and Y, with the bits
// binary128_matmul gives. When Y is diagonal (every other element a zero of
// either sign) and X and the diagonal of Y are finite, each sum of the
// product has one product that may be nonzero and zeros that leave it as it
// is, so T(i,j) = +0 + X(i,j) Y(j,j) (a zero product gives +0): n^2 steps.
// Otherwise this is binary128_matmul.
inline void binary128_matmul_by_diagonal(const binary128* X, const binary128* Y, std::ptrdiff_t n,
                                         binary128* T) {
  bool diagonal = true;
  for (std::ptrdiff_t j = 0; j < n && diagonal; ++j)
    for (std::ptrdiff_t k = 0; k < n; ++k)
      if (k == j ? !matmul_detail::is_finite(Y[k + j * n]) : !matmul_detail::is_zero(Y[k + j * n])) {
        diagonal = false;
        break;
      }
  for (std::ptrdiff_t e = 0; e < n * n && diagonal; ++e)
    if (!matmul_detail::is_finite(X[e])) diagonal = false;
  if (!diagonal) {
    binary128_matmul(X, n, n, Y, n, T);
    return;
  }
  for (std::ptrdiff_t j = 0; j < n; ++j) {
    const binary128 y = Y[j + j * n];
    for (std::ptrdiff_t i = 0; i < n; ++i) {
      const binary128 product = X[i + j * n] * y;
      T[i + j * n] = matmul_detail::is_zero(product) ? b128_zero() : product;
    }
  }
}

// to_1..to_n := from_1..from_n, element for element.
inline void binary128_copy(const binary128* from, std::ptrdiff_t n, binary128* to) {
  for (std::ptrdiff_t i = 0; i < n; ++i) to[i] = from[i];
}

// binary128_trace: X(1,1) + ... + X(n,n) from +0, ascending.
inline binary128 binary128_trace(const binary128* X, std::ptrdiff_t n) {
  binary128 s = b128_zero();
  for (std::ptrdiff_t i = 0; i < n; ++i) s = s + X[i + i * n];
  return s;
}

// binary128_dot: sum of x_i y_i from +0, ascending i.
inline binary128 binary128_dot(const binary128* x, const binary128* y, std::ptrdiff_t n) {
  return b128_dot(x, y, n);
}

// binary128_matmul_diagonal: d(i) := (X Y)(i,i), i = 1..n, X and Y n x n:
// for each i, +0 + X(i,1) Y(1,i) + ... + X(i,n) Y(n,i), every product and
// sum rounded, which is what binary128_matmul leaves in T(i,i). For a
// caller that reads nothing of a product but its diagonal: n^2 steps
// instead of n^3. row: caller scratch of n values (row i of X is gathered
// there for the dot product); d is distinct from X, Y and row.
inline void binary128_matmul_diagonal(const binary128* X, const binary128* Y, std::ptrdiff_t n,
                                      binary128* d, binary128* row) {
  for (std::ptrdiff_t i = 0; i < n; ++i) {
    for (std::ptrdiff_t k = 0; k < n; ++k) row[k] = X[i + k * n];
    d[i] = binary128_dot(row, Y + i * n, n);
  }
}

// Sum of v_1..v_n from +0, ascending.
inline binary128 binary128_sum(const binary128* v, std::ptrdiff_t n) {
  binary128 s = b128_zero();
  for (std::ptrdiff_t i = 0; i < n; ++i) s = s + v[i];
  return s;
}

// Product reduction: 1 x c_1 x ... x c_n, ascending.
inline binary128 binary128_product(const binary128* c, std::ptrdiff_t n) {
  binary128 p = b128_one();
  for (std::ptrdiff_t i = 0; i < n; ++i) p = p * c[i];
  return p;
}

// Elementwise chains over arrays of n values, each operation rounded in the
// order written (no fused multiply-add); out may be one of the arrays read,
// since each element is read before it is written.

// out[i] := (a X[i]) + T[i]
inline void binary128_scaled_add(binary128* out, binary128 a, const binary128* X,
                                 const binary128* T, std::ptrdiff_t n) {
  for (std::ptrdiff_t i = 0; i < n; ++i) out[i] = b128_product_add(a, X[i], T[i]);
}

// out[i] := (a X[i]) + (R[i] G[i])
inline void binary128_two_products(binary128* out, binary128 a, const binary128* X,
                                   const binary128* R, const binary128* G, std::ptrdiff_t n) {
  for (std::ptrdiff_t i = 0; i < n; ++i) out[i] = b128_sum_of_products(a, X[i], R[i], G[i]);
}

// out[i] := (((a X[i]) + (b Y[i])) + T[i]) + (R[i] G[i])
inline void binary128_four_terms(binary128* out, binary128 a, const binary128* X, binary128 b,
                                 const binary128* Y, const binary128* T, const binary128* R,
                                 const binary128* G, std::ptrdiff_t n) {
  b128_four_terms_loop(out, a, X, b, Y, T, R, G, n);
}

// Double reductions: start from -inf (+inf for the minimum), pass over NaN
// elements; an empty range gives -HUGE (+HUGE).
double double_max(const double* v, std::ptrdiff_t n);
double double_abs_max(const double* v, std::ptrdiff_t n);
double double_min(const double* v, std::ptrdiff_t n);

// Absolute value of a double by clearing its sign bit.
double double_abs(double x);

}  // namespace qf

#endif
