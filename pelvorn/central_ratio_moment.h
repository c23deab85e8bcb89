// central_ratio_moment: pelvorn's compute routine.
//
// E[(x'Ax)^p / (x'Bx)^q] for x ~ N(0, I_m), B = diag(b), as the series of the
// top-order coefficients of the scaled A and I - diag(b)/max(b), summed in
// binary128 until the truncation error bound no longer exceeds tolerance or
// max_terms terms have followed the index-0 term.
//
// The inputs, results and status are those of every moment routine
// (core/series/moment_call.h); in.mu is not read.
// A = 0 with p >= 1 gives the exact moment 0 with error bound 0 and 0 terms.
#ifndef QF_PELVORN_CENTRAL_RATIO_MOMENT_H
#define QF_PELVORN_CENTRAL_RATIO_MOMENT_H

#include "core/series/moment_call.h"

namespace qf {

compute_status central_ratio_moment(const moment_inputs& in, const moment_results& out);

}  // namespace qf

#endif
