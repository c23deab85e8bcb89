/*
 * Builds both coefficient tables in place, one column at a time: each cell sums over cells of
 * lower or equal row and column, so convolution_start comes first and convolution_column then
 * takes j = 1, 2, ... in turn.
 */
#include "gavolind/coefficient_convolution.h"

#include "core/series/series_driver.h"

namespace qf {

void convolution_cell(const binary128* g, binary128* d, std::int32_t p, std::int64_t i,
                      std::int64_t j) {
  const std::int64_t rows = static_cast<std::int64_t>(p) + 1;
  const binary128 n = b128_int(2 * (i + j));
  binary128 s = b128_zero();
  for (std::int64_t b = 0; b <= j; ++b)
    for (std::int64_t a = 0; a <= i; ++a) {
      if (a == i && b == j) continue;
      s = b128_add_product(s, d[a + b * rows], g[(i - a) + (j - b) * rows]);
    }
  // For (1, 0) the only term is d(0, 0) g(1, 0), divided by 2.
  d[i + j * rows] = s / n;
}

void convolution_start(const convolution_tables& t, binary128 AMAX, binary128* S) {
  t.d[0] = b128_one();
  t.d_bound[0] = b128_one();
  *S = b128_one();
  for (std::int64_t i = 1; i <= t.p; ++i) {
    convolution_cell(t.g, t.d, t.p, i, 0);
    convolution_cell(t.g_bound, t.d_bound, t.p, i, 0);
    *S = prefactor_degree_step(*S, i, AMAX);
  }
}

void convolution_column(const convolution_tables& t, std::int64_t j) {
  for (std::int64_t i = 0; i <= t.p; ++i) {
    convolution_cell(t.g, t.d, t.p, i, j);
    convolution_cell(t.g_bound, t.d_bound, t.p, i, j);
  }
}

}  // namespace qf
