// The work arrays of gavolind's compute routine, and the routine on arrays
// that outlive the call (its tables are examined by the unit tests).
#ifndef QF_GAVOLIND_CONVOLUTION_MOMENT_WORK_H
#define QF_GAVOLIND_CONVOLUTION_MOMENT_WORK_H

#include "core/arith/binary128.h"
#include "core/series/moment_call.h"
#include "core/series/work_array.h"

namespace qf {

// The work arrays of one call of noncentral_convolution_moment, which keeps
// them on its own stack; convolution_moment_run is the same routine with the
// arrays held by the caller, who can look at the tables after the call.
struct convolution_moment_work {
  work_ledger ledger = call_ledger();        // first: outlives every array below
  work_array<binary128> scaled_numerator;    // m x m
  work_array<binary128> trace_table;         // (p + 1) x (p + K + 1), K + 1 the columns
  work_array<binary128> bound_trace_table;   // of the coefficient tables, grown as used
  work_array<binary128> slices;              // m x m x (p + 1)
  work_array<binary128> vectors;             // m x (p + 1)
  work_array<binary128> shrink_rows;         // m x m; the bound's matrix powers first
  work_array<binary128> mean_forms;          // p + 1; the bound recursion first
  work_array<binary128> coefficients;        // (p + 1) x (K + 1), K <= max_terms
  work_array<binary128> bound_coefficients;  // (p + 1) x (K + 1)
  work_array<double> eigen_matrix;           // m x m
  work_array<binary128> weighted_numerator;  // m x m
  work_array<double> eigenvalues;            // m
  work_array<binary128> c;                   // m: shrink weights
  work_array<binary128> mu;                  // m
  work_array<binary128> weighted_mean;       // m
  work_array<double> workspace;              // 3m
  work_array<binary128> product;             // m x m temporary
  work_array<binary128> vector_product;      // m temporary
  // absolute_bound case only: |A1| and the bounding chain.
  work_array<binary128> absolute;            // m x m
  work_array<binary128> bound_mean_forms;    // p + 1
  work_array<binary128> bound_slices;        // m x m x (p + 1)
  work_array<binary128> bound_vectors;       // m x (p + 1)
};

compute_status convolution_moment_run(const moment_inputs& in, const moment_results& out,
                                      convolution_moment_work& w);

}  // namespace qf

#endif
