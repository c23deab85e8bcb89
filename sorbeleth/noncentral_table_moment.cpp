#include "sorbeleth/noncentral_table_moment.h"

#include "core/arith/binary128_ops.h"
#include "core/series/coefficient_tables.h"
#include "core/series/noncentral_frame.h"
#include "core/series/series_driver.h"
#include "sorbeleth/table_driven_series.h"

namespace qf {

compute_status noncentral_table_moment(double* moment, double* error_bound, double* terms_used,
                                       const double* A, const double* b, const double* mu,
                                       const std::int32_t* p_in, const std::int32_t* q_in,
                                       const double* tolerance, const std::int32_t* max_terms,
                                       const std::ptrdiff_t* m_in) {
  const std::ptrdiff_t m = *m_in;
  const std::int32_t p = *p_in, q = *q_in;
  const moment_results out{moment, error_bound, terms_used};
  if (zero_numerator_results(A, m, p, out)) return compute_status::ok;

  // Table order: the kernel keeps powers of s up to min(2m, p) only, since
  // no series cell of degree n <= p reads a higher one.
  const std::ptrdiff_t top = 2 * m;
  const std::int32_t K = static_cast<std::int32_t>(top < p ? top : p);
  const std::int32_t n32 = static_cast<std::int32_t>(m);
  const std::ptrdiff_t table_rows = static_cast<std::ptrdiff_t>(K) + 1;
  const std::ptrdiff_t rows = static_cast<std::ptrdiff_t>(p) + 1;
  const std::ptrdiff_t columns = top + 1;

  work_array<binary128> A1, base_table, bound_base_table, moment_weight_table,
      bound_weight_table, moment_window, bound_window, shadow_window, bound_shadow_window,
      weighted_power, c, e, mu128, u,
      product, vector_product, slide_scratch;
  work_array<double> eigen_matrix, eigenvalues, workspace;
  if (!A1.acquire(m, m) || !base_table.acquire(table_rows, columns) ||
      !bound_base_table.acquire(table_rows, columns) ||
      !moment_weight_table.acquire(table_rows, columns) ||
      !bound_weight_table.acquire(table_rows, columns) ||
      !moment_window.acquire_zeroed(rows, columns) || !bound_window.acquire(rows, columns) ||
      !shadow_window.acquire(rows, columns) || !bound_shadow_window.acquire(rows, columns) ||
      !eigen_matrix.acquire(m, m) || !weighted_power.acquire(m, m) ||
      !eigenvalues.acquire(m) || !c.acquire(m) || !e.acquire(rows) || !mu128.acquire(m) ||
      !u.acquire(m) || !workspace.acquire(3 * m) || !product.acquire(m, m) ||
      !vector_product.acquire(m) || !slide_scratch.acquire(rows, top))
    return compute_status::out_of_memory;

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
       vector_product.data()}};
  noncentral_frame f;
  if (noncentral_frame_start(A, b, mu, p, *tolerance, m, frame_arrays, &f) != compute_status::ok)
    return compute_status::out_of_memory;
  const bool case3 = f.s.numerator_case == 3;
  if (case3 && !spare_weight_table.acquire(table_rows, columns))
    return compute_status::out_of_memory;

  // The moment window reads the tables of A1; the bound window those of the
  // bound numerator, which are A1's own unless the bound runs on |A1|.
  if (coefficient_tables(moment_weight_table.data(), bound_weight_table.data(),
                         base_table.data(), A1.data(), c.data(), mu128.data(), &n32,
                         &K) != compute_status::ok)
    return compute_status::out_of_memory;
  if (case3) {
    if (coefficient_tables(spare_weight_table.data(), bound_weight_table.data(),
                           bound_base_table.data(), absolute.data(), c.data(), mu128.data(),
                           &n32, &K) != compute_status::ok)
      return compute_status::out_of_memory;
  } else {
    binary128_copy(base_table.data(), table_rows * columns, bound_base_table.data());
  }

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
  start_shadow(series);
  S = prefactor_denominators(S, m, p, q, f.s.BMAX);
  return series_driver(series, S, f.H, f.TOL, q, *max_terms, f.bound_total, f.bound_rounding,
                       f.s.numerator_case, p, out);
}

}  // namespace qf
