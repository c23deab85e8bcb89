// The interface of the four moment compute routines:
//
//   compute_status routine(const moment_inputs& in, const moment_results& out);
//
// central_ratio_moment (pelvorn), noncentral_matrix_moment (trisdane),
// noncentral_convolution_moment (gavolind) and noncentral_table_moment
// (sorbeleth) all have this signature, so a gateway, test or benchmark can
// call any of them through a moment_routine.
//
// The arrays are the host's own storage, read in place and never copied
// whole: A (m x m doubles, column-major), b (m weights) and mu (m means; null
// for the central routine, which reads none). The scalars are the values the
// gateway reads from its inputs: m the row count of A, p, q and max_terms
// integers, tolerance unrounded.
//
// The caller has checked the inputs: m >= 1; p, q, max_terms >= 0; A
// symmetric and finite; b finite and > 0; mu finite. On ok the routine has
// written the three results, one double each, through out; on out_of_memory
// it has released every work array and written nothing; on precision_lost
// and series_drift it has written results that are no answer, with the
// accuracy the call can reach as the error bound (compute_status.h).
#ifndef QF_CORE_MOMENT_CALL_H
#define QF_CORE_MOMENT_CALL_H

#include <cstddef>
#include <cstdint>

#include "core/series/compute_status.h"

// The two structs live outside namespace qf, which the builds that link both
// binary128 facilities into one program rename per facility (CMakeLists.txt,
// qf_compute_library): so every build of the routines takes the same two
// types, and tests/compare/ can hand either facility's routines one call.
namespace qf_call {

struct moment_inputs {
  const double* A;
  const double* b;
  const double* mu;
  std::ptrdiff_t m;
  std::int32_t p;
  std::int32_t q;
  double tolerance;
  std::int32_t max_terms;
};

// The three 1 x 1 results, written once on the single exit path.
struct moment_results {
  double* moment;
  double* error_bound;
  double* terms_used;
};

}  // namespace qf_call

namespace qf {

using qf_call::moment_inputs;
using qf_call::moment_results;

using moment_routine = compute_status (*)(const moment_inputs&, const moment_results&);

}  // namespace qf

#endif
