#include "core/series/scale_and_classify.h"

#include "core/arith/binary128_ops.h"
#include "core/series/lapack.h"

namespace qf {

void scale_and_classify(const double* A, const double* b, std::ptrdiff_t m, std::int32_t p,
                        double* eigen_matrix, double* eigenvalues, double* workspace,
                        binary128* A1, binary128* c, scaling* out) {
  const std::ptrdiff_t mm = m * m;
  for (std::ptrdiff_t e = 0; e < mm; ++e) eigen_matrix[e] = A[e];
  dsyev_upper(eigen_job::values, m, eigen_matrix, eigenvalues, workspace);

  out->amax = double_abs_max(eigenvalues, m);
  out->AMAX = b128(out->amax);
  for (std::ptrdiff_t e = 0; e < mm; ++e) A1[e] = b128(A[e]) / out->AMAX;

  out->numerator_case = numerator_case::ordinary;
  bool all_nonpositive = true;
  for (std::ptrdiff_t i = 0; i < m; ++i)
    if (!(eigenvalues[i] <= 0.0)) all_nonpositive = false;
  if (all_nonpositive) {
    out->numerator_case = numerator_case::negated;
    for (std::ptrdiff_t e = 0; e < mm; ++e) A1[e] = -A1[e];
  } else {
    const double wmax = double_max(eigenvalues, m);
    const double wmin = double_min(eigenvalues, m);
    if (p % 2 == 1 && wmax * wmin < 0.0) out->numerator_case = numerator_case::absolute_bound;
  }

  out->bmax = double_max(b, m);
  out->BMAX = b128(out->bmax);
  for (std::ptrdiff_t i = 0; i < m; ++i) c[i] = b128(b[i]) / out->BMAX;
}

void shrink_step(binary128* c, std::ptrdiff_t m) {
  for (std::ptrdiff_t i = 0; i < m; ++i) c[i] = b128_one() - c[i];
}

void shrink_matrices(const binary128* c, std::ptrdiff_t m, binary128* shrink_diagonal,
                     binary128* shrink_rows) {
  for (std::ptrdiff_t x = 0; x < m * m; ++x) shrink_diagonal[x] = b128_zero();
  for (std::ptrdiff_t r = 0; r < m; ++r) {
    shrink_diagonal[r + r * m] = c[r];
    for (std::ptrdiff_t j = 0; j < m; ++j) shrink_rows[r + j * m] = c[r];
  }
}

}  // namespace qf
