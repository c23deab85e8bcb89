#include "core/series/scale_and_classify.h"

#include <cfloat>
#include <cmath>

#include "core/arith/binary128_ops.h"
#include "core/series/lapack.h"

namespace qf {

bool spectral_prescale(const double* A, std::ptrdiff_t m, double* eigen_matrix, int* exponent) {
  const std::ptrdiff_t mm = m * m;
  const double largest = double_abs_max(A, mm);
  if (!(largest > 0.0) || !(largest <= DBL_MAX)) return false;
  if (largest >= 0x1p-400 && largest <= 0x1p400) return false;
  std::frexp(largest, exponent);
  for (std::ptrdiff_t e = 0; e < mm; ++e) eigen_matrix[e] = std::ldexp(A[e], -*exponent);
  return true;
}

binary128 b128_power_of_two(int exponent) {
  const int half = exponent / 2;
  return b128(std::ldexp(1.0, half)) * b128(std::ldexp(1.0, exponent - half));
}

void scale_and_classify(const double* A, const double* b, std::ptrdiff_t m, std::int32_t p,
                        double* eigen_matrix, double* eigenvalues, double* workspace,
                        binary128* A1, binary128* c, scaling* out) {
  const std::ptrdiff_t mm = m * m;
  // An A far from 1 in size takes its eigenvalues from A 2^-e (its largest
  // element then in [0.5, 1), its eigenvalues below m), and AMAX comes back
  // by the exact factor 2^e in binary128, whose range holds it: a largest
  // eigenvalue that passes the double range stays finite, and A scaled by a
  // power of two meets the eigenvalue routine as the same matrix, whatever
  // that routine's own rescaling would make of it. Every A between 2^-400
  // and 2^400 is taken as it stands.
  int exponent = 0;
  const bool prescaled = spectral_prescale(A, m, eigen_matrix, &exponent);
  if (!prescaled)
    for (std::ptrdiff_t e = 0; e < mm; ++e) eigen_matrix[e] = A[e];
  dsyev_upper(eigen_job::values, m, eigen_matrix, eigenvalues, workspace);

  out->amax = double_abs_max(eigenvalues, m);
  out->AMAX = b128(out->amax);
  if (prescaled) {
    out->AMAX = out->AMAX * b128_power_of_two(exponent);
    out->amax = std::ldexp(out->amax, exponent);
  }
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
    // The signs themselves: their product underflows to zero for an A below
    // about 1e-162, which would take an indefinite A for a definite one.
    if (p % 2 == 1 && wmax > 0.0 && wmin < 0.0)
      out->numerator_case = numerator_case::absolute_bound;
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
