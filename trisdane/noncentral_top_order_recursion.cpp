#include "trisdane/noncentral_top_order_recursion.h"

#include "core/arith/binary128_ops.h"
#include "core/series/scale_and_classify.h"
#include "core/series/series_driver.h"

namespace qf {

namespace {

// a (-) b of the chain.
inline binary128 mean_term(binary128 a, binary128 b, mean_sign s) {
  return s == mean_sign::minus ? a - b : a + b;
}

void fill_zero(binary128* v, std::ptrdiff_t n) {
  for (std::ptrdiff_t x = 0; x < n; ++x) v[x] = b128_zero();
}

// (trace(X) + mu'g) / quad(divisor): trace and dot product first, then their
// sum, then the quotient.
binary128 degree_coefficient(const binary128* X, const binary128* mu, const binary128* g,
                             std::ptrdiff_t m, std::int64_t divisor) {
  // The divisor is 2(i + k), at least 2 because the index-0 pass starts at degree 1 and updates
  // start at k = 1; i = 1, k = 2 gives 6.
  const binary128 tr = binary128_trace(X, m);
  const binary128 dot = binary128_dot(mu, g, m);
  return (tr + dot) / b128_int(divisor);
}

// z_r := sum_l ((X(r,l) (-) G(r,l)) mu_l), l outer, r inner, from +0: the
// differences go to D (m x m), then the matrix-vector product sums them.
void mean_difference(const binary128* X, const binary128* G, const binary128* mu,
                     std::ptrdiff_t m, mean_sign s, binary128* D, binary128* z) {
  for (std::ptrdiff_t x = 0; x < m * m; ++x) D[x] = mean_term(X[x], G[x], s);
  binary128_matmul(D, m, m, mu, 1, z);
}

// The degree pass of one chain at series index 0, degrees 1..p. When
// prefactor is given it receives the degree factor after each degree.
void degree_pass(const noncentral_engine& e, const noncentral_chain& ch, binary128 AMAX,
                 binary128* prefactor) {
  const std::ptrdiff_t m = e.m, mm = m * m;
  const binary128* M = ch.numerator;
  binary128* X = e.current;
  binary128* T = e.scratch;
  binary128* cf = ch.degree_coefficients;
  // At i = 1 the zero slot 0 and d = 1 give X = M and g = M mu, so the coefficient is (trace(M) +
  // mu'M mu) / 2.
  for (std::int64_t i = 1; i <= e.p; ++i) {
    const binary128* G_previous = ch.degree_matrices + (i - 1) * mm;
    const binary128* g_previous = ch.degree_vectors + (i - 1) * m;
    binary128* g = ch.degree_vectors + i * m;
    binary128_matmul(M, m, m, G_previous, m, T);
    const binary128 d = cf[i - 1];
    binary128_scaled_add(X, d, M, T, mm);
    binary128_matmul(X, m, m, e.mu, 1, e.z);
    binary128_matmul(M, m, m, g_previous, 1, e.w);
    for (std::ptrdiff_t r = 0; r < m; ++r) g[r] = e.z[r] + e.w[r];
    cf[i] = degree_coefficient(X, e.mu, g, m, 2 * i);
    binary128_copy(X, mm, ch.degree_matrices + i * mm);
    // The factor depends on i and AMAX alone, so only one of the two chains' passes may apply it.
    if (prefactor != nullptr) *prefactor = prefactor_degree_step(*prefactor, i, AMAX);
  }
}

// The update of one chain from series index k - 1 to k, degree 0 to p. A
// degree's old values are read before they are overwritten; the previous
// degree's values are already those of index k.
void chain_update(const noncentral_engine& e, const noncentral_chain& ch, std::int64_t k) {
  const std::ptrdiff_t m = e.m, mm = m * m;
  const binary128* M = ch.numerator;
  const binary128* SD = e.shrink_diagonal;
  const binary128* SR = e.shrink_rows;
  const binary128* mu = e.mu;
  const binary128* c = e.c;
  binary128* X = e.current;
  binary128* T = e.scratch;
  binary128* cf = ch.degree_coefficients;
  const mean_sign s = ch.sign;

  binary128* G0 = ch.degree_matrices;
  binary128* g0 = ch.degree_vectors;
  const binary128 d0 = cf[0];
  binary128_two_products(X, d0, SD, SR, G0, mm);
  mean_difference(X, G0, mu, m, s, T, e.z);
  for (std::ptrdiff_t r = 0; r < m; ++r)
    g0[r] = mean_term(e.z[r], d0 * mu[r], s) + (c[r] * g0[r]);
  cf[0] = degree_coefficient(X, mu, g0, m, 2 * k);
  binary128_copy(X, mm, G0);

  for (std::int64_t i = 1; i <= e.p; ++i) {
    binary128* G = ch.degree_matrices + i * mm;
    binary128* g = ch.degree_vectors + i * m;
    const binary128* g_previous = ch.degree_vectors + (i - 1) * m;
    const binary128 a = cf[i - 1];  // index k
    const binary128 d = cf[i];      // index k - 1
    binary128_matmul(M, m, m, X, m, T);
    binary128_four_terms(X, a, M, d, SD, T, SR, G, mm);
    mean_difference(X, G, mu, m, s, T, e.z);
    binary128_matmul(M, m, m, g_previous, 1, e.w);
    for (std::ptrdiff_t r = 0; r < m; ++r)
      g[r] = (mean_term(e.z[r], d * mu[r], s) + e.w[r]) + (c[r] * g[r]);
    cf[i] = degree_coefficient(X, mu, g, m, 2 * i + 2 * k);
    binary128_copy(X, mm, G);
  }
}

}  // namespace

binary128 noncentral_start(noncentral_engine& e, binary128 AMAX) {
  const std::ptrdiff_t m = e.m, mm = m * m;
  shrink_matrices(e.c, m, e.shrink_diagonal, e.shrink_rows);

  const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(e.p) + 1;
  fill_zero(e.moment.degree_coefficients, n);
  fill_zero(e.moment.degree_matrices, n * mm);
  fill_zero(e.moment.degree_vectors, n * m);
  e.moment.degree_coefficients[0] = b128_one();
  binary128 prefactor = b128_one();
  degree_pass(e, e.moment, AMAX, &prefactor);

  // A separate bound pass needs only the leading 1 from this copy, since it recomputes degrees 1
  // to p.
  binary128_copy(e.moment.degree_coefficients, n, e.bound.degree_coefficients);
  if (e.own_bound_start) {
    fill_zero(e.bound.degree_matrices, n * mm);
    fill_zero(e.bound.degree_vectors, n * m);
    degree_pass(e, e.bound, AMAX, nullptr);
  } else {
    // The index-0 pass does not read the sign, so with equal numerators both chains start out
    // identical.
    binary128_copy(e.moment.degree_matrices, n * mm, e.bound.degree_matrices);
    binary128_copy(e.moment.degree_vectors, n * m, e.bound.degree_vectors);
  }
  return prefactor;
}

void noncentral_engine::advance(std::int64_t k) {
  chain_update(*this, moment, k);
  chain_update(*this, bound, k);
}

}  // namespace qf
