// The series driver shared by the four moment functions: pochhammer_base,
// series_prefactor, term_ratio, the stop rule and the three results.
//
// With S0 the prefactor, H = m/2 + p, d_k and e_k the moment and bounding
// coefficients of degree p that the term engine delivers, the driver forms
//   U = S0 sum_k (q)_k/(H)_k d_k   and   E = S0 (q)_{K+1}/(H)_{K+1} (Z - sum_k e_k)
// by running products and sums, adding the next index while E > tolerance and
// the index does not exceed max_terms.
#ifndef QF_CORE_SERIES_DRIVER_H
#define QF_CORE_SERIES_DRIVER_H

#include <cstddef>
#include <cstdint>

#include "core/arith/binary128.h"
#include "core/series/compute_status.h"
#include "core/series/moment_call.h"
#include "core/series/scale_and_classify.h"

namespace qf {

// H := (quad(m) / 2) + quad(p).
inline binary128 pochhammer_base(std::ptrdiff_t m, std::int32_t p) {
  return (b128_int(m) / b128(2.0)) + b128_int(p);
}

// Degree factor of the prefactor after degree step l: S := (quad(2l) AMAX) S.
inline binary128 prefactor_degree_step(binary128 S, std::int64_t l, binary128 AMAX) {
  return (b128_int(2 * l) * AMAX) * S;
}

// Denominator factors, l = 1..q: S := S / (quad(m + 2p - 2l) BMAX).
inline binary128 prefactor_denominators(binary128 S, std::ptrdiff_t m, std::int32_t p,
                                        std::int32_t q, binary128 BMAX) {
  for (std::int64_t l = 1; l <= q; ++l)
    S = S / (b128_int(static_cast<std::int64_t>(m) + 2 * static_cast<std::int64_t>(p) - 2 * l) *
             BMAX);
  return S;
}

// The three results as the driver forms them (exposed for the degenerate
// cases that bypass the series).
void write_results(const moment_results& out, std::int64_t last_index, binary128 E, binary128 U,
                   numerator_case numerator_case, std::int32_t p);

// A = 0 with p >= 1: the moment is exactly 0, with error bound 0 after no
// terms. Writes these results and returns true when it applies, so that a
// routine can return before any work.
inline bool zero_numerator_results(const double* A, std::ptrdiff_t m, std::int32_t p,
                                   const moment_results& out) {
  if (p < 1 || !all_zero(A, m * m)) return false;
  write_results(out, 0, b128_zero(), b128_zero(), numerator_case::ordinary, p);
  return true;
}

// Engine: moment_coefficient() and bound_coefficient() give d_{p,k} and
// e_{p,k} of the index it stands at (0 on entry); advance(k) moves it to k.
template <class Engine>
void series_driver(Engine& engine, binary128 S0, binary128 H, binary128 TOL, std::int32_t q,
                   std::int32_t max_terms, binary128 bound_total, numerator_case numerator_case,
                   std::int32_t p, const moment_results& out) {
  binary128 U = S0 * engine.moment_coefficient();
  binary128 R = (S0 * b128_int(q)) / H;
  binary128 M = bound_total - engine.bound_coefficient();
  binary128 E = M * R;
  std::int64_t k = 1;
  if (E > TOL) {
    while (k <= max_terms) {
      engine.advance(k);
      U = U + (R * engine.moment_coefficient());
      R = (R * b128_int(q + k)) / (H + b128_int(k));
      M = M - engine.bound_coefficient();
      E = M * R;
      k = k + 1;
      if (!(E > TOL)) break;
    }
  }
  write_results(out, k - 1, E, U, numerator_case, p);
}

}  // namespace qf

#endif
