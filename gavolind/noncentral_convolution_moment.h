// noncentral_convolution_moment: gavolind's compute routine.
//
// E[(x'Ax)^p / (x'Bx)^q] for x ~ N(mu, I_m), B = diag(b), as the series of
// the shared driver, whose coefficients come from the power-trace tables of
// the scaled A and I - diag(b)/max(b) through the coefficient convolution,
// with the noncentral bound for its error bound. Summed in binary128 until
// the error bound no longer exceeds tolerance or max_terms terms have
// followed the index-0 term.
//
// The inputs, results and status are those of every moment routine
// (core/series/moment_call.h). Four arrays (two trace tables, two
// coefficient tables) hold about (p + 1)(p + K + 1) binary128 values each,
// K + 1 the series columns they hold: 64 (at most max_terms + 1) at the
// start, doubled whenever the series reaches the last, never past
// max_terms + 1. Tables that cannot grow (or would pass physical memory)
// give out_of_memory at that term.
// A = 0 with p >= 1 gives the exact moment 0 with error bound 0 and 0 terms.
#ifndef QF_GAVOLIND_NONCENTRAL_CONVOLUTION_MOMENT_H
#define QF_GAVOLIND_NONCENTRAL_CONVOLUTION_MOMENT_H

#include "core/series/moment_call.h"

namespace qf {

compute_status noncentral_convolution_moment(const moment_inputs& in,
                                             const moment_results& out);

}  // namespace qf

#endif
