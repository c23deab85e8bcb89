// noncentral_matrix_moment: trisdane's compute routine.
//
// E[(x'Ax)^p / (x'Bx)^q] for x ~ N(mu, I_m), B = diag(b), as the series of
// the noncentral top-order coefficients of the scaled A, I - diag(b)/max(b)
// and mu, formed by matrix recursion and summed in binary128 until the
// truncation error bound (from the noncentral bound total and an
// all-positive bounding chain) no longer exceeds tolerance or max_terms terms
// have followed the index-0 term.
//
// A: m x m doubles, column-major; b: m weights; mu: m means. Writes moment,
// error_bound and terms_used (one double each) and returns ok; returns
// out_of_memory, writing nothing, when a work array cannot be acquired. The
// caller checks the inputs: m >= 1, p >= 0, A symmetric and finite, b finite
// and > 0, mu finite. A = 0 with p >= 1 gives the exact moment 0 with error
// bound 0 and 0 terms.
#ifndef QF_TRISDANE_NONCENTRAL_MATRIX_MOMENT_H
#define QF_TRISDANE_NONCENTRAL_MATRIX_MOMENT_H

#include <cstddef>
#include <cstdint>

#include "core/series/compute_status.h"

namespace qf {

compute_status noncentral_matrix_moment(double* moment, double* error_bound, double* terms_used,
                                        const double* A, const double* b, const double* mu,
                                        const std::int32_t* p, const std::int32_t* q,
                                        const double* tolerance, const std::int32_t* max_terms,
                                        const std::ptrdiff_t* m);

}  // namespace qf

#endif
