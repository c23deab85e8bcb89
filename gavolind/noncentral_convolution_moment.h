// noncentral_convolution_moment: gavolind's compute routine.
//
// E[(x'Ax)^p / (x'Bx)^q] for x ~ N(mu, I_m), B = diag(b), as the series of
// the shared driver, whose coefficients come from the power-trace tables of
// the scaled A and I - diag(b)/max(b) through the coefficient convolution,
// with the noncentral bound for its error bound. Summed in binary128 until
// the error bound no longer exceeds tolerance or max_terms terms have
// followed the index-0 term.
//
// A: m x m doubles, column-major; b: m weights; mu: m means. Writes moment,
// error_bound and terms_used (one double each) and returns ok; returns
// out_of_memory, writing nothing, when a work array cannot be acquired. Four
// arrays (two trace tables, two coefficient tables) hold about
// (p + 1)(p + max_terms + 1) binary128 values each, whatever number of terms
// the series uses; they are acquired zero-filled, so only the columns the
// series reaches are touched. The caller checks the inputs: m >= 1, p >= 0,
// max_terms >= 0, A symmetric and finite, b finite and > 0, mu finite.
// A = 0 with p >= 1 gives the exact moment 0 with error bound 0 and 0 terms.
#ifndef QF_GAVOLIND_NONCENTRAL_CONVOLUTION_MOMENT_H
#define QF_GAVOLIND_NONCENTRAL_CONVOLUTION_MOMENT_H

#include <cstddef>
#include <cstdint>

#include "core/series/compute_status.h"

namespace qf {

compute_status noncentral_convolution_moment(double* moment, double* error_bound,
                                             double* terms_used, const double* A,
                                             const double* b, const double* mu,
                                             const std::int32_t* p, const std::int32_t* q,
                                             const double* tolerance,
                                             const std::int32_t* max_terms,
                                             const std::ptrdiff_t* m);

}  // namespace qf

#endif
