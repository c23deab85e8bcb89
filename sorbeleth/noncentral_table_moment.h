// noncentral_table_moment: sorbeleth's compute routine.
//
// E[(x'Ax)^p / (x'Bx)^q] for x ~ N(mu, I_m), B = diag(b), as the series whose
// coefficients come from the coefficient tables of the scaled A (and, when p
// is odd and A indefinite, of |A| for the bound) through the table-driven
// series: after the tables are built once, every term costs the same scalar
// work and no m x m product. The bound total is formed from the weighted
// numerator rounded to double.
//
// A: m x m doubles, column-major; b: m weights; mu: m means. Writes moment,
// error_bound and terms_used (one double each) and returns ok; returns
// out_of_memory, writing nothing, when a work array (its own or one of the
// kernel's) cannot be acquired. The caller checks the inputs: m >= 1,
// p >= 0, A symmetric and finite, b finite and > 0, mu finite.
// A = 0 with p >= 1 gives the exact moment 0 with error bound 0 and 0 terms.
#ifndef QF_SORBELETH_NONCENTRAL_TABLE_MOMENT_H
#define QF_SORBELETH_NONCENTRAL_TABLE_MOMENT_H

#include <cstddef>
#include <cstdint>

#include "core/series/compute_status.h"

namespace qf {

compute_status noncentral_table_moment(double* moment, double* error_bound, double* terms_used,
                                       const double* A, const double* b, const double* mu,
                                       const std::int32_t* p, const std::int32_t* q,
                                       const double* tolerance, const std::int32_t* max_terms,
                                       const std::ptrdiff_t* m);

}  // namespace qf

#endif
