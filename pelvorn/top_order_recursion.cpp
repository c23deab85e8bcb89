/*
 * Runs the recursion for one or two chains that share the engine's m x m temporaries.
 * top_order_start and then top_order_degree_step for l = 1..p complete index 0, and advance
 * handles each later index. Storage holds a single index, so advance replaces it in place and must
 * be called for k = 1, 2, ... without gaps.
 */
#include "pelvorn/top_order_recursion.h"

#include "core/arith/binary128_ops.h"
#include "core/series/scale_and_classify.h"

namespace qf {

namespace {

// For m = 1 and A1 = a, step 1 gives G = a, d = a/2; step 2 gives G = a^2 + a^2/2, d = 3a^2/8.
void chain_degree_step(const top_order_engine& e, const top_order_chain& ch, std::int64_t l) {
  const std::ptrdiff_t m = e.m, mm = m * m;
  const binary128* M = ch.numerator;
  binary128* previous = ch.degree_matrices + (l - 1) * mm;
  binary128* slice = ch.degree_matrices + l * mm;
  binary128_matmul(M, m, m, previous, m, e.scratch);
  const binary128 d = ch.degree_coefficients[l - 1];
  binary128_scaled_add(slice, d, M, e.scratch, mm);
  ch.degree_coefficients[l] = binary128_trace(slice, m) / b128_int(2 * l);
}

void chain_advance(const top_order_engine& e, const top_order_chain& ch, std::int64_t k) {
  const std::ptrdiff_t m = e.m, mm = m * m;
  const binary128* M = ch.numerator;
  const binary128* A2 = e.shrink_diagonal;
  const binary128* R = e.shrink_rows;
  binary128* X = e.current;
  binary128* cf = ch.degree_coefficients;

  binary128* G0 = ch.degree_matrices;
  // Row i of R holds c_i throughout, so the elementwise product of R and G0 equals diag(c) G0
  // without a matrix product.
  binary128_two_products(X, cf[0], A2, R, G0, mm);
  cf[0] = binary128_trace(X, m) / b128_int(2 * k);
  binary128_copy(X, mm, G0);

  for (std::int64_t i = 1; i <= e.p; ++i) {
    // cf[i - 1] and X already belong to index k, while cf[i] and Gi still hold k - 1, so i must
    // ascend. With m = p = k = 1, A1 = a and weight w, X goes from w to aw/2 + aw/2 + aw + aw =
    // 3aw, and cf[1] = 3aw/4.
    const binary128 a = cf[i - 1];
    const binary128 b = cf[i];
    binary128* Gi = ch.degree_matrices + i * mm;
    binary128_matmul(M, m, m, X, m, e.scratch);
    binary128_four_terms(X, a, M, b, A2, e.scratch, R, Gi, mm);
    cf[i] = binary128_trace(X, m) / b128_int(2 * k + 2 * i);
    binary128_copy(X, mm, Gi);
  }
}

}  // namespace

void top_order_start(top_order_engine& e) {
  const std::ptrdiff_t m = e.m, mm = m * m;
  shrink_matrices(e.c, m, e.shrink_diagonal, e.shrink_rows);
  const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(e.p) + 1;
  for (std::ptrdiff_t i = 0; i < n; ++i) e.moment.degree_coefficients[i] = b128_zero();
  for (std::ptrdiff_t x = 0; x < n * mm; ++x) e.moment.degree_matrices[x] = b128_zero();
  e.moment.degree_coefficients[0] = b128_one();
  if (e.has_bound_chain)
    for (std::ptrdiff_t i = 0; i < n; ++i)
      e.bound.degree_coefficients[i] = e.moment.degree_coefficients[i];
}

void top_order_degree_step(top_order_engine& e, std::int64_t l) {
  chain_degree_step(e, e.moment, l);
  if (e.has_bound_chain) chain_degree_step(e, e.bound, l);
}

void top_order_engine::advance(std::int64_t k) {
  chain_advance(*this, moment, k);
  if (has_bound_chain) chain_advance(*this, bound, k);
}

}  // namespace qf
