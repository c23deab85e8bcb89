// scale_and_classify and shrink_step: the scaling of A by its largest absolute
// eigenvalue, the choice of numerator_case, the scaling of b by its largest
// element, and later the replacement of the scaled weights by 1 - c_i.
// The same code serves all four moment functions.
#ifndef QF_CORE_SCALE_AND_CLASSIFY_H
#define QF_CORE_SCALE_AND_CLASSIFY_H

#include <cstddef>
#include <cstdint>

#include "core/arith/binary128.h"

namespace qf {

// Which matrices the moment series and its bounding series run on.
enum class numerator_case {
  ordinary,        // both on A1
  negated,         // every eigenvalue of A <= 0: both on -A1, the moment
                   // negated again for odd p
  absolute_bound,  // p odd and A indefinite (as scale_and_classify tells
                   // it): the moment on A1, the bound on |A1|
};

struct scaling {
  double amax;          // spectral_scale, largest |eigenvalue| of A
  binary128 AMAX;       // its exact binary128 value
  double bmax;          // weight_scale, largest weight
  binary128 BMAX;
  qf::numerator_case numerator_case;
};

// A: first m x m doubles of input 1 (column-major); b: first m weights.
// eigen_matrix (m x m), eigenvalues (m) and workspace (3m) are DSYEV's arrays
// (eigen_matrix is meaningless afterwards). Writes A1 = A / amax (negated in
// the negated case, every element, both triangles) and c_i = b_i / bmax.
void scale_and_classify(const double* A, const double* b, std::ptrdiff_t m, std::int32_t p,
                        double* eigen_matrix, double* eigenvalues, double* workspace,
                        binary128* A1, binary128* c, scaling* out);

// c_i := 1 - c_i for i = 1..m.
void shrink_step(binary128* c, std::ptrdiff_t m);

// From the shrunk weights: shrink_diagonal := diag(c) (+0 off the diagonal)
// and shrink_rows := the m x m matrix whose row r is filled with c_r, so that
// the elementwise product with shrink_rows is the product by diag(c).
void shrink_matrices(const binary128* c, std::ptrdiff_t m, binary128* shrink_diagonal,
                     binary128* shrink_rows);

}  // namespace qf

#endif
