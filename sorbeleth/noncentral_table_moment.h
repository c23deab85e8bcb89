// noncentral_table_moment: sorbeleth's compute routine.
//
// E[(x'Ax)^p / (x'Bx)^q] for x ~ N(mu, I_m), B = diag(b), as the series whose
// coefficients come from the coefficient tables of the scaled A (and, when p
// is odd and A indefinite, of |A| for the bound) through the table-driven
// series: after the tables are built once, every term costs the same scalar
// work and no m x m product. The bound total is formed from the weighted
// numerator rounded to double.
//
// The inputs, results and status are those of every moment routine
// (core/series/moment_call.h); out_of_memory also when a work array of the
// coefficient tables kernel cannot be acquired.
// A = 0 with p >= 1 gives the exact moment 0 with error bound 0 and 0 terms.
#ifndef QF_SORBELETH_NONCENTRAL_TABLE_MOMENT_H
#define QF_SORBELETH_NONCENTRAL_TABLE_MOMENT_H

#include "core/series/moment_call.h"

namespace qf {

compute_status noncentral_table_moment(const moment_inputs& in, const moment_results& out);

}  // namespace qf

#endif
