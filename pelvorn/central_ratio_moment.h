// central_ratio_moment: pelvorn's compute routine.
//
// E[(x'Ax)^p / (x'Bx)^q] for x ~ N(0, I_m), B = diag(b), as the series of the
// top-order coefficients of the scaled A and I - diag(b)/max(b), summed in
// binary128 until the truncation error bound no longer exceeds tolerance or
// max_terms terms have followed the index-0 term.
//
// A: m x m doubles, column-major; b: m weights. Writes moment, error_bound
// and terms_used (one double each) and returns ok; returns out_of_memory,
// writing nothing, when a work array cannot be acquired. The caller checks
// the inputs: m >= 1, p >= 0, A symmetric and finite, b finite and > 0.
// A = 0 with p >= 1 gives the exact moment 0 with error bound 0 and 0 terms.
#ifndef QF_PELVORN_CENTRAL_RATIO_MOMENT_H
#define QF_PELVORN_CENTRAL_RATIO_MOMENT_H

#include <cstddef>
#include <cstdint>

#include "core/series/compute_status.h"

namespace qf {

compute_status central_ratio_moment(double* moment, double* error_bound, double* terms_used,
                                    const double* A, const double* b, const std::int32_t* p,
                                    const std::int32_t* q, const double* tolerance,
                                    const std::int32_t* max_terms, const std::ptrdiff_t* m);

}  // namespace qf

#endif
