/*
 * Builds |A1| by diagonalizing a double copy of A1, scaling each eigenvector by its eigenvalue's
 * absolute value and multiplying by the transposed eigenvectors in binary128. M holds the scaled
 * eigenvectors until the product replaces them.
 */
#include "core/series/numerators.h"

#include "core/arith/binary128_ops.h"
#include "core/series/lapack.h"

namespace qf {

void absolute_numerator(const binary128* A1, std::ptrdiff_t m, eigen_product form,
                        double* eigen_matrix, double* eigenvalues, double* workspace,
                        binary128* binary128_eigenvalues, binary128* M, binary128* scratch) {
  const std::ptrdiff_t mm = m * m;
  for (std::ptrdiff_t e = 0; e < mm; ++e) eigen_matrix[e] = to_double(A1[e]);
  dsyev_upper(eigen_job::vectors, m, eigen_matrix, eigenvalues, workspace);
  const double* V = eigen_matrix;

  if (form == eigen_product::binary128_exact) {
    for (std::ptrdiff_t l = 0; l < m; ++l) binary128_eigenvalues[l] = b128(eigenvalues[l]);
    for (std::ptrdiff_t l = 0; l < m; ++l) {
      const binary128 a = b128_abs(binary128_eigenvalues[l]);
      for (std::ptrdiff_t i = 0; i < m; ++i) M[i + l * m] = a * b128(V[i + l * m]);
    }
  } else {
    for (std::ptrdiff_t l = 0; l < m; ++l) {
      const double a = double_abs(eigenvalues[l]);
      // The product is rounded to double before it is widened, so M carries double rounding here,
      // and binary128_eigenvalues is left unwritten.
      for (std::ptrdiff_t i = 0; i < m; ++i) M[i + l * m] = b128(V[i + l * m] * a);
    }
  }

  // |A1|(i,j) = sum_l M(i,l) V(j,l): the right factor is V' read in place.
  binary128_matmul(M, m, m, matrix_view<double>{V, m, 1}, m, scratch);
  // M is the product's left factor, hence the detour through scratch.
  binary128_copy(scratch, mm, M);
}

}  // namespace qf
