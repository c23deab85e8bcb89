/*
 * Supplies the two steps of a bound total: a start factor from the product of the weights, and a
 * recursion over eigenvalues that carries it to order p.
 */
#include "pelvorn/central_bound.h"

#include "core/arith/binary128_ops.h"
#include "core/series/lapack.h"

namespace qf {

binary128 weight_root_factor(const binary128* c, std::ptrdiff_t m) {
  const binary128 P = binary128_product(c, m);
  return b128_one() / b128_sqrt(P);
}

binary128 eigen_top_order_recursion(double* eigen_matrix, double* eigenvalues, double* workspace,
                                    binary128* lambda, binary128* u, std::ptrdiff_t m,
                                    std::int32_t p, binary128 F) {
  dsyev_upper(eigen_job::values, m, eigen_matrix, eigenvalues, workspace);
  for (std::ptrdiff_t i = 0; i < m; ++i) lambda[i] = b128(eigenvalues[i]);
  binary128 T = F;
  for (std::int64_t l = 1; l <= p; ++l) {
    // u[i] carries over between orders. With m = 1, lambda = 0.5, F = 1: T = 0.5 / 2 = 0.25, then
    // 0.375 / 4 = 0.09375.
    for (std::ptrdiff_t i = 0; i < m; ++i) u[i] = lambda[i] * (T + u[i]);
    T = binary128_sum(u, m) / b128_int(2 * l);
  }
  return T;
}

}  // namespace qf
