#include "gavolind/noncentral_convolution_moment.h"

#include "core/series/noncentral_frame.h"
#include "core/series/series_driver.h"
#include "gavolind/coefficient_convolution.h"
#include "gavolind/power_trace_tables.h"

namespace qf {

namespace {

// The driver's view of the engine: row p of the coefficient tables at the
// index it stands at; advancing appends one total degree to the trace tables,
// then one column to the coefficient tables.
struct convolution_series {
  power_trace_engine* traces;
  convolution_tables tables;
  std::int64_t index;

  std::int64_t cell() const {
    return tables.p + index * (static_cast<std::int64_t>(tables.p) + 1);
  }
  binary128 moment_coefficient() const { return tables.d[cell()]; }
  binary128 bound_coefficient() const { return tables.d_bound[cell()]; }
  void advance(std::int64_t k) {
    power_trace_advance(*traces, k);
    convolution_column(tables, k);
    index = k;
  }
};

}  // namespace

compute_status convolution_moment_run(convolution_moment_work& w, double* moment,
                                      double* error_bound, double* terms_used, const double* A,
                                      const double* b, const double* mu, std::int32_t p,
                                      std::int32_t q, double tolerance, std::int32_t max_terms,
                                      std::ptrdiff_t m) {
  const moment_results out{moment, error_bound, terms_used};
  if (zero_numerator_results(A, m, p, out)) return compute_status::ok;

  // Extents in 64-bit: p + max_terms + 1 can pass 2^31.
  const std::int64_t rows = static_cast<std::int64_t>(p) + 1;
  const std::int64_t columns = static_cast<std::int64_t>(max_terms) + 1;
  const std::int64_t trace_columns = static_cast<std::int64_t>(p) + columns;
  if (!w.scaled_numerator.acquire(m, m) ||
      !w.trace_table.acquire_zeroed(rows, trace_columns) ||
      !w.bound_trace_table.acquire_zeroed(rows, trace_columns) ||
      !w.slices.acquire(m, m, rows) || !w.vectors.acquire(m, rows) ||
      !w.shrink_rows.acquire(m, m) || !w.mean_forms.acquire(rows) ||
      !w.coefficients.acquire_zeroed(rows, columns) ||
      !w.bound_coefficients.acquire_zeroed(rows, columns) || !w.eigen_matrix.acquire(m, m) ||
      !w.weighted_numerator.acquire(m, m) || !w.eigenvalues.acquire(m) || !w.c.acquire(m) ||
      !w.mu.acquire(m) || !w.weighted_mean.acquire(m) || !w.workspace.acquire(3 * m) ||
      !w.product.acquire(m, m) || !w.vector_product.acquire(m))
    return compute_status::out_of_memory;

  const noncentral_frame_arrays<binary128> frame_arrays{
      w.scaled_numerator.data(),
      w.c.data(),
      w.mu.data(),
      w.eigen_matrix.data(),
      w.eigenvalues.data(),
      w.workspace.data(),
      &w.absolute,
      {w.weighted_numerator.data(), w.shrink_rows.data(), w.weighted_mean.data(),
       w.mean_forms.data(), w.product.data(), w.vector_product.data()}};
  noncentral_frame f;
  if (noncentral_frame_start(A, b, mu, p, tolerance, m, frame_arrays, &f) != compute_status::ok)
    return compute_status::out_of_memory;

  const bool case3 = f.s.numerator_case == 3;
  if (case3 && (!w.bound_mean_forms.acquire(rows) || !w.bound_slices.acquire(m, m, rows) ||
                !w.bound_vectors.acquire(m, rows)))
    return compute_status::out_of_memory;

  power_trace_engine traces{m,
                            p,
                            w.c.data(),
                            w.mu.data(),
                            f.delta,
                            w.shrink_rows.data(),
                            w.product.data(),
                            w.vector_product.data(),
                            {w.scaled_numerator.data(), w.slices.data(), w.vectors.data(),
                             w.mean_forms.data(), w.trace_table.data(),
                             case3 ? nullptr : w.bound_trace_table.data(), false},
                            {f.bound_numerator, w.bound_slices.data(), w.bound_vectors.data(),
                             w.bound_mean_forms.data(), w.bound_trace_table.data(), nullptr,
                             true},
                            case3};
  power_trace_start(traces);
  power_trace_build_up(traces);

  convolution_series series{&traces,
                            {w.trace_table.data(), w.bound_trace_table.data(),
                             w.coefficients.data(), w.bound_coefficients.data(), p},
                            0};
  binary128 S;
  convolution_start(series.tables, f.s.AMAX, &S);
  S = prefactor_denominators(S, m, p, q, f.s.BMAX);
  return series_driver(series, S, f.H, f.TOL, q, max_terms, f.bound_total, f.bound_rounding,
                       f.s.numerator_case, p, out);
}

compute_status noncentral_convolution_moment(double* moment, double* error_bound,
                                             double* terms_used, const double* A,
                                             const double* b, const double* mu,
                                             const std::int32_t* p, const std::int32_t* q,
                                             const double* tolerance,
                                             const std::int32_t* max_terms,
                                             const std::ptrdiff_t* m) {
  convolution_moment_work w;
  return convolution_moment_run(w, moment, error_bound, terms_used, A, b, mu, *p, *q,
                                *tolerance, *max_terms, *m);
}

}  // namespace qf
