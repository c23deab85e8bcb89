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
  absolute_bound,  // p odd and A indefinite (the largest eigenvalue > 0,
                   // the smallest < 0): the moment on A1, the bound on |A1|
};

struct scaling {
  double amax;          // spectral_scale, largest |eigenvalue| of A (may be
                        // infinite when only AMAX holds it)
  binary128 AMAX;       // its exact binary128 value
  double bmax;          // weight_scale, largest weight
  binary128 BMAX;
  qf::numerator_case numerator_case;
};

// A: first m x m doubles of input 1 (column-major); b: first m weights.
// eigen_matrix (m x m), eigenvalues (m) and workspace (3m) are DSYEV's arrays
// (eigen_matrix is meaningless afterwards). Writes A1 = A / AMAX (negated in
// the negated case, every element, both triangles) and c_i = b_i / bmax.
// For an A whose largest |element| lies outside [2^-400, 2^400] the
// eigenvalues are those of the prescaled copy of spectral_prescale (their
// signs are A's) and AMAX is their largest |value| times the exact power of
// two; amax is that product in double, infinite when it overflows.
void scale_and_classify(const double* A, const double* b, std::ptrdiff_t m, std::int32_t p,
                        double* eigen_matrix, double* eigenvalues, double* workspace,
                        binary128* A1, binary128* c, scaling* out);

// The exact power-of-two prescale of a finite A whose largest |element| lies
// outside [2^-400, 2^400]: eigen_matrix := A 2^-e with e the exponent that
// puts that element in [0.5, 1). False, writing nothing, for every other A
// (zero and non-finite ones included).
bool spectral_prescale(const double* A, std::ptrdiff_t m, double* eigen_matrix, int* exponent);

// 2^e exactly in binary128, for any e of a double exponent (up to 1024).
binary128 b128_power_of_two(int exponent);

// c_i := 1 - c_i for i = 1..m.
void shrink_step(binary128* c, std::ptrdiff_t m);

// From the shrunk weights: shrink_diagonal := diag(c) (+0 off the diagonal)
// and shrink_rows := the m x m matrix whose row r is filled with c_r, so that
// the elementwise product with shrink_rows is the product by diag(c).
void shrink_matrices(const binary128* c, std::ptrdiff_t m, binary128* shrink_diagonal,
                     binary128* shrink_rows);

}  // namespace qf

#endif
