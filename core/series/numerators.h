// absolute_numerator and weighted_numerator: the first matrix of the bounding
// series and its weighting by the scaled weights.
#ifndef QF_CORE_NUMERATORS_H
#define QF_CORE_NUMERATORS_H

#include <cstddef>

#include "core/arith/binary128.h"

namespace qf {

// Where the scaled eigenvectors |lambda_l| V(i,l) are formed: pelvorn forms
// them in binary128 (exact), the noncentral functions in double.
enum class eigen_product { binary128_exact, rounded_double };

// |A1| = V |Lambda| V' from DSYEV's eigenvectors of double(A1).
// eigen_matrix (m x m double) receives double(A1), then V; eigenvalues (m)
// receive the eigenvalues; binary128_eigenvalues (m, binary128_exact only)
// receive their binary128 values. M (m x m) receives |A1|; scratch (m x m) is
// the product's temporary.
void absolute_numerator(const binary128* A1, std::ptrdiff_t m, eigen_product form,
                        double* eigen_matrix, double* eigenvalues, double* workspace,
                        binary128* binary128_eigenvalues, binary128* M, binary128* scratch);

// C(i,j) = M(i,j) / sqrt(c_i c_j), every element, rows outer. A double C
// receives each element rounded to nearest.
inline void store(binary128* out, binary128 x) { *out = x; }
inline void store(double* out, binary128 x) { *out = to_double(x); }

template <class Out>
void weighted_numerator(const binary128* M, const binary128* c, std::ptrdiff_t m, Out* C) {
  for (std::ptrdiff_t i = 0; i < m; ++i)
    for (std::ptrdiff_t j = 0; j < m; ++j) {
      const binary128 r = b128_sqrt(c[i] * c[j]);
      store(&C[i + j * m], M[i + j * m] / r);
    }
}

}  // namespace qf

#endif
