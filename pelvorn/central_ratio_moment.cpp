/*
 * Prepares scaled inputs, a truncation bound total and a term engine at series index 0, then lets
 * series_driver sum the terms. The scaled matrix and weights serve twice: first for the bound
 * total, through eigenvalues in double, and after shrink_step for the engine. The engine only
 * points into work arrays owned by this call, so they must outlive the driver.
 */
#include "pelvorn/central_ratio_moment.h"

#include "core/arith/binary128_ops.h"
#include "core/series/numerators.h"
#include "core/series/scale_and_classify.h"
#include "core/series/series_driver.h"
#include "core/series/work_array.h"
#include "pelvorn/central_bound.h"
#include "pelvorn/top_order_recursion.h"

namespace qf {

compute_status central_ratio_moment(const moment_inputs& in, const moment_results& out) {
  const double *A = in.A, *b = in.b;
  const std::ptrdiff_t m = in.m;
  const std::int32_t p = in.p, q = in.q, max_terms = in.max_terms;
  // Widened before adding, since p = 2^31 - 1 plus 1 would overflow 32 bits.
  const std::int64_t np = static_cast<std::int64_t>(p) + 1;

  if (zero_numerator_results(A, m, p, out)) return compute_status::ok;

  const binary128 TOL = b128(in.tolerance);
  const binary128 H = pochhammer_base(m, p);

  work_ledger ledger = call_ledger();
  work_array<binary128> A1, shrink_rows, shrink_diagonal, degree_matrices, degree_coefficients,
      current, lambda, c, scratch;
  work_array<double> eigen_matrix, eigenvalues, workspace;
  if (!A1.acquire(ledger, m, m) || !shrink_rows.acquire(ledger, m, m) ||
      !shrink_diagonal.acquire(ledger, m, m) || !degree_matrices.acquire(ledger, m, m, np) ||
      !degree_coefficients.acquire(ledger, np) || !eigen_matrix.acquire(ledger, m, m) ||
      !current.acquire(ledger, m, m) || !eigenvalues.acquire(ledger, m) ||
      !lambda.acquire(ledger, m) || !c.acquire(ledger, m) ||
      !workspace.acquire(ledger, std::int64_t{3} * m) || !scratch.acquire(ledger, m, m))
    return compute_status::out_of_memory;

  scaling s;
  scale_and_classify(A, b, m, p, eigen_matrix.data(), eigenvalues.data(), workspace.data(),
                     A1.data(), c.data(), &s);

  work_array<binary128> absolute, bound_matrices, bound_coefficients;
  const bool absolute_bound = s.numerator_case == numerator_case::absolute_bound;
  // degree_matrices needs no zeroing on acquire because top_order_start clears it. That function
  // leaves the bound chain's matrices alone, so bound_matrices must arrive zeroed.
  if (absolute_bound &&
      (!absolute.acquire(ledger, m, m) || !bound_matrices.acquire_zeroed(ledger, m, m, np) ||
       !bound_coefficients.acquire(ledger, np)))
    return compute_status::out_of_memory;

  // Takes the weights as scaled, as weighted_numerator does below. shrink_step rewrites c in
  // place, so both calls must stay ahead of it.
  binary128 bound_total = weight_root_factor(c.data(), m);
  // With p = 0 the bound total stays the root factor alone.
  if (p >= 1) {
    const binary128* M = A1.data();
    if (absolute_bound) {
      absolute_numerator(A1.data(), m, eigen_product::binary128_exact, eigen_matrix.data(),
                         eigenvalues.data(), workspace.data(), lambda.data(), absolute.data(),
                         scratch.data());
      M = absolute.data();
    }
    weighted_numerator(M, c.data(), m, eigen_matrix.data());
    work_array<binary128> accumulators;
    if (!accumulators.acquire_zeroed(ledger, m)) return compute_status::out_of_memory;
    bound_total = eigen_top_order_recursion(eigen_matrix.data(), eigenvalues.data(),
                                            workspace.data(), lambda.data(), accumulators.data(),
                                            m, p, bound_total);
  }
  shrink_step(c.data(), m);

  // Filled by position: shrink_diagonal and shrink_rows have the same type, so a swap would still
  // compile. Outside the absolute_bound case the bound chain's arrays are never acquired, and the
  // false flag keeps the engine off them.
  top_order_engine engine{m,
                          p,
                          c.data(),
                          shrink_diagonal.data(),
                          shrink_rows.data(),
                          current.data(),
                          scratch.data(),
                          {A1.data(), degree_matrices.data(), degree_coefficients.data()},
                          {absolute.data(), bound_matrices.data(), bound_coefficients.data()},
                          absolute_bound};
  top_order_start(engine);
  binary128 S = b128_one();
  // Degrees ascend because step l reads degree l - 1. S gains a factor 2l AMAX each time, so p = 2
  // gives 2 AMAX x 4 AMAX = 8 AMAX^2.
  for (std::int64_t l = 1; l <= p; ++l) {
    top_order_degree_step(engine, l);
    S = prefactor_degree_step(S, l, s.AMAX);
  }
  S = prefactor_denominators(S, m, p, q, s.BMAX);
  // The bound total comes from eigenvalues taken in double.
  const binary128 rounding = bound_total_rounding(bound_total, p, double_unit(), b128_zero());
  // The zero before numerator_case is the bound excess, which the noncentral routine takes from
  // its frame.
  return series_driver(engine, S, H, TOL, q, max_terms, bound_total, rounding, b128_zero(),
                       s.numerator_case, p, out);
}

}  // namespace qf
