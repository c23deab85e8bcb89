// The phases that every noncentral moment function runs before its term
// engine starts, in this order:
//   TOL := tolerance; mu converted exactly; delta := mu'mu; H := m/2 + p;
//   scale_and_classify (A1, c, numerator_case; |A1|'s array in the
//   absolute_bound case); when p >= 1: |A1| in that case (scaled
//   eigenvectors formed in double), then the weighted numerator of the bound
//   numerator;
//   the noncentral bound total and its rounding level; the shrink step
//   c_i := 1 - c_i.
// The three routines differ only in the element type of the weighted
// numerator C (binary128, or rounded to double) and in the arrays they lend.
#ifndef QF_CORE_NONCENTRAL_FRAME_H
#define QF_CORE_NONCENTRAL_FRAME_H

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "core/arith/binary128.h"
#include "core/series/compute_status.h"
#include "core/series/noncentral_bound.h"
#include "core/series/numerators.h"
#include "core/series/scale_and_classify.h"
#include "core/series/series_driver.h"
#include "core/series/work_array.h"

namespace qf {

// Arrays of the compute routine that the frame fills or works in.
template <class CT>
struct noncentral_frame_arrays {
  binary128* A1;                      // m x m: scaled numerator
  binary128* c;                       // m: shrink weights (shrunk on return)
  binary128* mu;                      // m: the mean vector in binary128
  double* eigen_matrix;               // m x m
  double* eigenvalues;                // m
  double* workspace;                  // 3m
  work_array<binary128>* absolute;    // acquired m x m here in the absolute_bound case
  noncentral_bound_arrays<CT> bound;  // C, P, u, e, T (m x m), y (m)
  work_ledger* ledger = nullptr;      // the routine's, charged for what the frame acquires
};

struct noncentral_frame {
  scaling s;
  binary128 TOL, H, delta, bound_total;
  binary128 bound_rounding;          // absolute rounding level of bound_total
  // bound_total less the bounding coefficients' total (nonzero only where
  // the weighted numerator is rounded to double)
  binary128 bound_excess = b128_zero();
  const binary128* bound_numerator;  // A1, or |A1| in the absolute_bound case
};

template <class CT>
compute_status noncentral_frame_start(const double* A, const double* b, const double* mu,
                                      std::int32_t p, double tolerance, std::ptrdiff_t m,
                                      const noncentral_frame_arrays<CT>& a,
                                      noncentral_frame* f) {
  f->TOL = b128(tolerance);
  for (std::ptrdiff_t i = 0; i < m; ++i) a.mu[i] = b128(mu[i]);
  f->delta = noncentrality(a.mu, m);
  f->H = pochhammer_base(m, p);

  scale_and_classify(A, b, m, p, a.eigen_matrix, a.eigenvalues, a.workspace, a.A1, a.c, &f->s);
  f->bound_numerator = a.A1;
  if (f->s.numerator_case == numerator_case::absolute_bound) {
    if (!(a.ledger != nullptr ? a.absolute->acquire(*a.ledger, m, m) : a.absolute->acquire(m, m)))
      return compute_status::out_of_memory;
    f->bound_numerator = a.absolute->data();
    // The absolute_bound case implies p odd and positive.
    absolute_numerator(a.A1, m, eigen_product::rounded_double, a.eigen_matrix, a.eigenvalues,
                       a.workspace, nullptr, a.absolute->data(), a.bound.T);
  }
  if (noncentral_bound(f->bound_numerator, a.c, a.mu, f->delta, m, p, a.bound, &f->bound_total,
                       a.ledger) != compute_status::ok)
    return compute_status::out_of_memory;
  // The exponent of the noncentrality factor, as the bound total forms it.
  const binary128 exponent = weighted_mean_square(a.mu, a.c, m) - (b128(0.5) * f->delta);
  f->bound_rounding = bound_total_rounding(f->bound_total, p, quad_unit(), exponent);
  if constexpr (!std::is_same<CT, binary128>::value)
    if (p >= 1) {
      // The weighted numerator rounded to double moves the bound total away
      // from the bounding coefficients' sum; the excess is measured by
      // forming the total once more from the unrounded numerator.
      binary128 exact_total;
      if (unrounded_bound_total(f->bound_numerator, a.c, a.mu, f->delta, m, p, a.bound,
                                &exact_total, a.ledger) != compute_status::ok)
        return compute_status::out_of_memory;
      f->bound_excess = f->bound_total - exact_total;
      f->bound_rounding =
          f->bound_rounding + bound_total_rounding(exact_total, p, quad_unit(), exponent);
    }
  shrink_step(a.c, m);
  return compute_status::ok;
}

}  // namespace qf

#endif
