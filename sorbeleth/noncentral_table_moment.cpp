/*
 * Builds the coefficient tables once, then lets a table_series turn them into terms for
 * series_driver. noncentral_frame_start supplies the scaled inputs, the numerator case and the
 * bound quantities, so it runs before the tables. The four windows grow from one seeded cell: the
 * bound window copies the moment window, and the shadows copy both once column 0 is filled. The
 * series only points into arrays owned by this call.
 */
#include "sorbeleth/noncentral_table_moment.h"

#include "core/arith/binary128_ops.h"
#include "core/series/coefficient_tables.h"
#include "core/series/noncentral_frame.h"
#include "core/series/series_driver.h"
#include "sorbeleth/table_driven_series.h"

namespace qf {

compute_status noncentral_table_moment(const moment_inputs& in, const moment_results& out) {
  const double *A = in.A, *b = in.b, *mu = in.mu;
  const std::ptrdiff_t m = in.m;
  const std::int32_t p = in.p, q = in.q, max_terms = in.max_terms;
  if (zero_numerator_results(A, m, p, out)) return compute_status::ok;

  // Table order: the kernel keeps powers of s up to min(2m, p) only, since
  // no series cell of degree n <= p reads a higher one. Extents in 64-bit:
  // p + 1 passes 2^31 on x86.
  const std::int64_t top = std::int64_t{2} * m;
  // For m = 3, p = 10 this gives K = 6, with 7 x 7 tables and 11 x 7 windows; for p = 2 it gives K
  // = 2, and both are 3 x 7. The result fits 32 bits because it never exceeds p.
  const std::int32_t K = static_cast<std::int32_t>(top < p ? top : p);
  const std::int32_t n32 = static_cast<std::int32_t>(m);
  const std::int64_t table_rows = static_cast<std::int64_t>(K) + 1;
  const std::int64_t rows = static_cast<std::int64_t>(p) + 1;
  const std::int64_t columns = top + 1;

  work_ledger ledger = call_ledger();
  work_array<binary128> A1, base_table, bound_base_table, moment_weight_table, bound_weight_table,
      moment_window, bound_window, shadow_window, bound_shadow_window, weighted_power, c, e,
      mu128, u, product, vector_product, slide_scratch;
  work_array<double> eigen_matrix, eigenvalues, workspace;
  // Only the moment window has to arrive zeroed; the other three windows are overwritten whole by
  // copies before they are read.
  if (!A1.acquire(ledger, m, m) || !base_table.acquire(ledger, table_rows, columns) ||
      !bound_base_table.acquire(ledger, table_rows, columns) ||
      !moment_weight_table.acquire(ledger, table_rows, columns) ||
      !bound_weight_table.acquire(ledger, table_rows, columns) ||
      !moment_window.acquire_zeroed(ledger, rows, columns) ||
      !bound_window.acquire(ledger, rows, columns) ||
      !shadow_window.acquire(ledger, rows, columns) ||
      !bound_shadow_window.acquire(ledger, rows, columns) || !eigen_matrix.acquire(ledger, m, m) ||
      !weighted_power.acquire(ledger, m, m) || !eigenvalues.acquire(ledger, m) ||
      !c.acquire(ledger, m) || !e.acquire(ledger, rows) || !mu128.acquire(ledger, m) ||
      !u.acquire(ledger, m) || !workspace.acquire(ledger, std::int64_t{3} * m) ||
      !product.acquire(ledger, m, m) || !vector_product.acquire(ledger, m) ||
      !slide_scratch.acquire(ledger, rows, top))
    return compute_status::out_of_memory;

  // absolute is handed on unacquired, by address and together with the ledger, because the
  // numerator case is known only after the frame has started.
  work_array<binary128> absolute, spare_weight_table;
  const noncentral_frame_arrays<double> frame_arrays{
      A1.data(),
      c.data(),
      mu128.data(),
      eigen_matrix.data(),
      eigenvalues.data(),
      workspace.data(),
      &absolute,
      {eigen_matrix.data(), weighted_power.data(), u.data(), e.data(), product.data(),
       vector_product.data()},
      &ledger};
  noncentral_frame f;
  if (noncentral_frame_start(A, b, mu, p, in.tolerance, m, frame_arrays, &f) != compute_status::ok)
    return compute_status::out_of_memory;
  const bool absolute_bound = f.s.numerator_case == numerator_case::absolute_bound;
  if (absolute_bound && !spare_weight_table.acquire(ledger, table_rows, columns))
    return compute_status::out_of_memory;

  // The moment window reads the tables of A1; the bound window those of the
  // bound numerator, which are A1's own unless the bound runs on |A1|.
  if (coefficient_tables(moment_weight_table.data(), bound_weight_table.data(),
                         base_table.data(), A1.data(), c.data(), mu128.data(), &n32,
                         &K, ledger) != compute_status::ok)
    return compute_status::out_of_memory;
  if (absolute_bound) {
    // Overwrites the bound_weight_table of the first call, so it must come second. The moment
    // weights of |A1| go to spare_weight_table, which is not read afterwards, and
    // moment_weight_table keeps the values for A1.
    if (coefficient_tables(spare_weight_table.data(), bound_weight_table.data(),
                           bound_base_table.data(), absolute.data(), c.data(), mu128.data(),
                           &n32, &K, ledger) != compute_status::ok)
      return compute_status::out_of_memory;
  } else {
    // The bound window reads bound_base_table in both cases, so it has to be filled here too;
    // bound_weight_table is already right from the first call.
    binary128_copy(base_table.data(), table_rows * columns, bound_base_table.data());
  }

  // Cell (0, 0) must be seeded because the recurrence cannot form it: its divisor n + c would be
  // 0.
  moment_window[0] = b128_one();
  binary128_copy(moment_window.data(), rows * columns, bound_window.data());

  table_series series{m,
                      p,
                      K,
                      {moment_weight_table.data(), base_table.data(), moment_window.data()},
                      {bound_weight_table.data(), bound_base_table.data(), bound_window.data()},
                      slide_scratch.data(),
                      0,
                      shadow_window.data(),
                      bound_shadow_window.data()};
  binary128 S = b128_one();
  start_column(series, f.s.AMAX, &S);
  // Has to follow start_column: an earlier copy would miss rows 1..p of column 0, and the
  // perturbation would only scale zeros.
  start_shadow(series);
  S = prefactor_denominators(S, m, p, q, f.s.BMAX);
  return series_driver(series, S, f.H, f.TOL, q, max_terms, f.bound_total, f.bound_rounding,
                       f.bound_excess, f.s.numerator_case, p, out);
}

}  // namespace qf
