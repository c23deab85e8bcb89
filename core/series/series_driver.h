// The series driver shared by the four moment functions: pochhammer_base,
// series_prefactor, term_ratio, the stop rule and the three results.
//
// With S0 the prefactor, H = m/2 + p, d_k and e_k the moment and bounding
// coefficients of degree p that the term engine delivers, the driver forms
//   U = S0 sum_k (q)_k/(H)_k d_k   and   E = S0 (q)_{K+1}/(H)_{K+1} (Z - sum_k e_k)
// by running products and sums, adding the next index while E > tolerance (or
// E is NaN) and the index does not exceed max_terms.
#ifndef QF_CORE_SERIES_DRIVER_H
#define QF_CORE_SERIES_DRIVER_H

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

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

// NaN test by the ordered comparisons, which are false only for a NaN.
inline bool is_nan(binary128 x) {
  const binary128 infinity = b128(std::numeric_limits<double>::infinity());
  return !(x < infinity) && !(x > -infinity);
}

// The stop test: the series goes on while E exceeds TOL. A NaN bound says
// nothing about the truncation, so it never ends the series as converged
// (a NaN tolerance still ends it at once).
inline bool bound_exceeds(binary128 E, binary128 TOL) {
  return E > TOL || (is_nan(E) && !is_nan(TOL));
}

// Unit roundoffs of the two precisions that a bound total can carry.
inline binary128 quad_unit() { return b128(0x1p-113); }
inline binary128 double_unit() { return b128(0x1p-53); }

// True when a rounding level x (or a drift) is more than the results can
// carry: above the tolerance and above a few ulp of the double moment, U the
// sum. A NaN level counts as more.
inline bool beyond_tolerance(binary128 x, binary128 TOL, binary128 U) {
  if (is_nan(x)) return true;
  return x > TOL && x > b128(0x1p-50) * b128_abs(U);
}

// The rounding level of a series stopped on its bound: the rounding of the
// sum, 8u (u = 2^-113) times the running magnitude sum |R d_k| of its
// terms, plus the bound total's own rounding carried by the term ratio R of
// the last bound. (The bounding terms R e_k can exceed the moment by many
// orders without any cancellation in its sum; counted here they would
// refuse stops that are right.)
// With R > 0 (every call whose moment exists) the remaining bound mass is a
// sum of positive coefficients, so a negative bound E is itself rounding of
// at least |E|.
inline binary128 stop_rounding_level(binary128 magnitude, binary128 bound_rounding,
                                     binary128 R, binary128 E) {
  const binary128 level =
      ((b128(8.0) * quad_unit()) * magnitude) + (b128_abs(R) * bound_rounding);
  return (R > b128_zero() && b128_zero() > E && -E > level) ? -E : level;
}

// Engines that run perturbed copies of their two chains (sorbeleth's
// windows) offer shadow_coefficient() and shadow_bound_coefficient(), the
// copies' d_{p,k} and e_{p,k}.
template <class Engine, class = void>
struct has_shadow_chain : std::false_type {};
template <class Engine>
struct has_shadow_chain<Engine,
                        std::void_t<decltype(std::declval<const Engine&>().shadow_coefficient())>>
    : std::true_type {};

// Absolute rounding level of a bound total Z = e_p x (factor): e_p carries
// p rounding steps of the precision (unit) of the weighted numerator it came
// from, the factor exp(x) / sqrt(prod c) binary128 rounding that grows with
// the exponent |x|.
inline binary128 bound_total_rounding(binary128 Z, std::int32_t p, binary128 unit,
                                      binary128 exponent) {
  const binary128 relative = (b128_int(p) * unit) +
                             (quad_unit() * (b128(8.0) + b128_abs(exponent)));
  return b128_abs(Z) * relative;
}

// Engine: moment_coefficient() and bound_coefficient() give d_{p,k} and
// e_{p,k} of the index it stands at (0 on entry); advance(k) moves it to k.
// bound_rounding: the absolute rounding level of bound_total.
//
// The sum, the bound and the stop index are those of the running products
// and sums alone; beside them the driver keeps the magnitude of the terms
// (and the shadow sum, if the engine has one). A stop on the bound whose
// rounding level is beyond the tolerance returns precision_lost, and a
// shadow sum that has left the sum by more than the tolerance returns
// series_drift; both write that level as the error bound. Every other call
// writes the results unchanged and returns ok.
template <class Engine>
compute_status series_driver(Engine& engine, binary128 S0, binary128 H, binary128 TOL,
                             std::int32_t q, std::int32_t max_terms, binary128 bound_total,
                             binary128 bound_rounding, binary128 bound_excess,
                             numerator_case numerator_case, std::int32_t p,
                             const moment_results& out) {
  constexpr bool shadow = has_shadow_chain<Engine>::value;
  binary128 U = S0 * engine.moment_coefficient();
  binary128 magnitude = b128_abs(U);
  binary128 V = b128_zero(), W = b128_zero();  // the shadow sum and bound mass
  if constexpr (shadow) {
    V = S0 * engine.shadow_coefficient();
    W = bound_total - engine.shadow_bound_coefficient();
  }
  binary128 R = (S0 * b128_int(q)) / H;
  binary128 M = bound_total - engine.bound_coefficient();
  binary128 E = M * R;
  std::int64_t k = 1;
  // One index more: the term, the shadows, the magnitude, the next ratio and
  // the bound after it.
  auto add_next_index = [&]() {
    engine.advance(k);
    const binary128 term = R * engine.moment_coefficient();
    U = U + term;
    if constexpr (shadow) {
      V = V + (R * engine.shadow_coefficient());
      W = W - engine.shadow_bound_coefficient();
    }
    magnitude = magnitude + b128_abs(term);
    R = (R * b128_int(q + k)) / (H + b128_int(k));
    M = M - engine.bound_coefficient();
    E = M * R;
    k = k + 1;
  };
  bool converged = true;
  if (bound_exceeds(E, TOL)) {
    converged = false;
    while (k <= max_terms) {
      add_next_index();
      if (!bound_exceeds(E, TOL)) {
        converged = true;
        break;
      }
    }
  }
  // bound_total differs from the bounding coefficients' total by
  // bound_excess (its numerator rounded to double). Where it falls short,
  // E is short of the bound on the remaining terms by R x |bound_excess|: a
  // stop that only this shortfall allowed runs on, stopping on the bound of
  // the remaining terms themselves, so that the results claim no more than
  // the terms support. Every other call keeps its stop and its E.
  if (converged && b128_zero() > bound_excess && bound_exceeds((M - bound_excess) * R, TOL)) {
    converged = false;
    while (k <= max_terms) {
      add_next_index();
      if (!bound_exceeds((M - bound_excess) * R, TOL)) {
        converged = true;
        break;
      }
    }
    E = (M - bound_excess) * R;
  }
  const binary128 level = stop_rounding_level(magnitude, bound_rounding, R, E);
  const bool lost = converged && beyond_tolerance(level, TOL, U);
  binary128 drift = b128_zero();
  if constexpr (shadow) {
    // The copy's perturbation is a few units in the last place; rounding
    // met on the way is amplified alike, so the drift is taken as a few
    // times the gap between the two sums. A gap within the rounding level
    // of the terms' cancellation is that cancellation, not the recurrence.
    // A NaN bound already says that it knows nothing; its shadow adds nothing.
    const binary128 sum_gap = b128_abs(U - V);
    const binary128 bound_gap = is_nan(E) ? b128_zero() : b128_abs(R) * b128_abs(M - W);
    drift = b128(16.0) * (bound_gap > sum_gap ? bound_gap : sum_gap);
    if (is_nan(sum_gap) || is_nan(bound_gap)) drift = sum_gap + bound_gap;
  }
  const bool drifted = shadow && converged && beyond_tolerance(drift, TOL, U);
  compute_status status = compute_status::ok;
  if (drifted && (drift > level || is_nan(drift))) {
    status = compute_status::series_drift;
    E = drift;
  } else if (lost || drifted) {
    status = compute_status::precision_lost;
    E = drift > level ? drift : level;
  }
  write_results(out, k - 1, E, U, numerator_case, p);
  return status;
}

}  // namespace qf

#endif
