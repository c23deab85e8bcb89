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

#include "core/arith/binary128.h"
#include "core/series/compute_status.h"
#include "core/series/work_array.h"

namespace qf {

compute_status noncentral_convolution_moment(double* moment, double* error_bound,
                                             double* terms_used, const double* A,
                                             const double* b, const double* mu,
                                             const std::int32_t* p, const std::int32_t* q,
                                             const double* tolerance,
                                             const std::int32_t* max_terms,
                                             const std::ptrdiff_t* m);

// The work arrays of one call. The routine above keeps them on its own
// stack; convolution_moment_run lets a caller hold them past the call and
// look at the tables.
struct convolution_moment_work {
  work_ledger ledger = call_ledger();        // first: outlives every array below
  work_array<binary128> scaled_numerator;    // m x m
  work_array<binary128> trace_table;         // (p + 1) x (p + max_terms + 1)
  work_array<binary128> bound_trace_table;   // (p + 1) x (p + max_terms + 1)
  work_array<binary128> slices;              // m x m x (p + 1)
  work_array<binary128> vectors;             // m x (p + 1)
  work_array<binary128> shrink_rows;         // m x m; the bound's matrix powers first
  work_array<binary128> mean_forms;          // p + 1; the bound recursion first
  work_array<binary128> coefficients;        // (p + 1) x (max_terms + 1)
  work_array<binary128> bound_coefficients;  // (p + 1) x (max_terms + 1)
  work_array<double> eigen_matrix;           // m x m
  work_array<binary128> weighted_numerator;  // m x m
  work_array<double> eigenvalues;            // m
  work_array<binary128> c;                   // m: shrink weights
  work_array<binary128> mu;                  // m
  work_array<binary128> weighted_mean;       // m
  work_array<double> workspace;              // 3m
  work_array<binary128> product;             // m x m temporary
  work_array<binary128> vector_product;      // m temporary
  // numerator_case 3 only: |A1| and the bounding chain.
  work_array<binary128> absolute;            // m x m
  work_array<binary128> bound_mean_forms;    // p + 1
  work_array<binary128> bound_slices;        // m x m x (p + 1)
  work_array<binary128> bound_vectors;       // m x (p + 1)
};

compute_status convolution_moment_run(convolution_moment_work& w, double* moment,
                                      double* error_bound, double* terms_used, const double* A,
                                      const double* b, const double* mu, std::int32_t p,
                                      std::int32_t q, double tolerance, std::int32_t max_terms,
                                      std::ptrdiff_t m);

}  // namespace qf

#endif
