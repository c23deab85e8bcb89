// noncentral_matrix_moment: trisdane's compute routine.
//
// E[(x'Ax)^p / (x'Bx)^q] for x ~ N(mu, I_m), B = diag(b), as the series of
// the noncentral top-order coefficients of the scaled A, I - diag(b)/max(b)
// and mu, formed by matrix recursion and summed in binary128 until the
// truncation error bound (from the noncentral bound total and an
// all-positive bounding chain) no longer exceeds tolerance or max_terms terms
// have followed the index-0 term.
//
// The inputs, results and status are those of every moment routine
// (core/series/moment_call.h). A = 0 with p >= 1 gives the exact moment 0
// with error bound 0 and 0 terms.
#ifndef QF_TRISDANE_NONCENTRAL_MATRIX_MOMENT_H
#define QF_TRISDANE_NONCENTRAL_MATRIX_MOMENT_H

#include "core/series/moment_call.h"

namespace qf {

compute_status noncentral_matrix_moment(const moment_inputs& in, const moment_results& out);

}  // namespace qf

#endif
