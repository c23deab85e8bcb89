/*
 * Computes one moment as a truncated series. It takes every m- and p-sized work array from one
 * ledger, has the frame start prepare the scaled inputs and the bound quantities, and wires those
 * arrays into an engine with a moment chain and a bounding chain. The engine is set to index 0,
 * and the series driver then sums the terms and fills the results. The order is fixed, because the
 * engine start overwrites arrays the frame start has used.
 */
#include "trisdane/noncentral_matrix_moment.h"

#include "core/arith/binary128.h"
#include "core/series/noncentral_frame.h"
#include "core/series/series_driver.h"
#include "core/series/work_array.h"
#include "trisdane/noncentral_top_order_recursion.h"

namespace qf {

compute_status noncentral_matrix_moment(const moment_inputs& in, const moment_results& out) {
  const double *A = in.A, *b = in.b, *mu = in.mu;
  const std::ptrdiff_t m = in.m;
  const std::int32_t p = in.p, q = in.q, max_terms = in.max_terms;
  // Degrees run from 0 to p, hence p + 1 slices; widening before the addition keeps the largest p
  // from overflowing.
  const std::int64_t np = static_cast<std::int64_t>(p) + 1;

  if (zero_numerator_results(A, m, p, out)) return compute_status::ok;

  // The powers of the weighted numerator and the weighted numerator itself
  // are not read once the bound total is formed, so their arrays go on as
  // shrink_rows and shrink_diagonal, and the bound recursion coefficients'
  // as the moment chain's degree coefficients.
  work_ledger ledger = call_ledger();
  work_array<binary128> A1, degree_matrices, bound_degree_matrices, degree_vectors,
      bound_degree_vectors, power_then_rows, coefficients, bound_coefficients,
      weighted_then_diagonal, c, mu128, u, current, scratch, z, w;
  work_array<double> eigen_matrix, eigenvalues, workspace;
  // Handed to the frame start unacquired, with the ledger; it is declared here so its storage
  // outlives the driver call.
  work_array<binary128> absolute;  // absolute_bound case only
  // With m = 3 and p = 2, np is 3: each set of degree matrices holds 27 elements and each set of
  // degree vectors 9.
  if (!A1.acquire(ledger, m, m) || !degree_matrices.acquire(ledger, m, m, np) ||
      !bound_degree_matrices.acquire(ledger, m, m, np) || !degree_vectors.acquire(ledger, m, np) ||
      !bound_degree_vectors.acquire(ledger, m, np) || !power_then_rows.acquire(ledger, m, m) ||
      !coefficients.acquire(ledger, np) || !bound_coefficients.acquire(ledger, np) ||
      !eigen_matrix.acquire(ledger, m, m) || !weighted_then_diagonal.acquire(ledger, m, m) ||
      !eigenvalues.acquire(ledger, m) || !c.acquire(ledger, m) || !mu128.acquire(ledger, m) ||
      !u.acquire(ledger, m) || !current.acquire(ledger, m, m) ||
      !workspace.acquire(ledger, std::int64_t{3} * m) || !scratch.acquire(ledger, m, m) ||
      !z.acquire(ledger, m) || !w.acquire(ledger, m))
    return compute_status::out_of_memory;

  const noncentral_frame_arrays<binary128> arrays{
      A1.data(),
      c.data(),
      mu128.data(),
      eigen_matrix.data(),
      eigenvalues.data(),
      workspace.data(),
      &absolute,
      {weighted_then_diagonal.data(), power_then_rows.data(), u.data(), coefficients.data(),
       scratch.data(), z.data()},
      &ledger};
  noncentral_frame f;
  if (noncentral_frame_start(A, b, mu, p, in.tolerance, m, arrays, &f) != compute_status::ok)
    return compute_status::out_of_memory;

  // Both chains share current, scratch, z and w, so they can only be updated one after the other.
  noncentral_engine engine{
      m,
      p,
      c.data(),
      mu128.data(),
      weighted_then_diagonal.data(),
      power_then_rows.data(),
      current.data(),
      scratch.data(),
      z.data(),
      w.data(),
      {A1.data(), degree_matrices.data(), degree_vectors.data(), coefficients.data(),
       mean_sign::minus},
      {f.bound_numerator, bound_degree_matrices.data(), bound_degree_vectors.data(),
       bound_coefficients.data(), mean_sign::plus},
      f.s.numerator_case == numerator_case::absolute_bound};
  // For p = 2 the returned degree part is 2 AMAX * 4 AMAX = 8 AMAX^2.
  binary128 S = noncentral_start(engine, f.s.AMAX);
  S = prefactor_denominators(S, m, p, q, f.s.BMAX);
  return series_driver(engine, S, f.H, f.TOL, q, max_terms, f.bound_total, f.bound_rounding,
                       f.bound_excess, f.s.numerator_case, p, out);
}

}  // namespace qf
