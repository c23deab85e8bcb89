/*
 * Computes the moment by summing a series whose coefficients come from tables that are extended
 * while the sum runs. The run first prepares the scaled inputs and the bound's constants, then
 * fills the trace tables up to total degree p and coefficient column 0, and hands the shared
 * driver an object that stands at one index at a time. Each advance adds one trace degree, then
 * one coefficient column, enlarging the storage when it is full. The work structure owns the
 * tables; the series and the trace engine hold bare pointers into them, renewed after each growth.
 */
#include "gavolind/noncentral_convolution_moment.h"

#include <limits>

#include "core/series/noncentral_frame.h"
#include "core/series/series_driver.h"
#include "gavolind/coefficient_convolution.h"
#include "gavolind/convolution_moment_work.h"
#include "gavolind/power_trace_tables.h"

namespace qf {

namespace {

// Series columns the four tables hold before the series first needs more;
// each growth then doubles them, up to max_terms + 1.
constexpr std::int64_t first_table_columns = 64;

// The driver's view of the engine: row p of the coefficient tables at the
// index it stands at; advancing appends one total degree to the trace tables,
// then one column to the coefficient tables. The tables grow as the series
// reaches their end, so that a call holds what its terms use, not what
// max_terms allows. When they cannot grow the engine stops: its coefficients
// become NaN, which ends the series at once, and `out_of_memory` is set.
struct convolution_series {
  power_trace_engine* traces;
  convolution_tables tables;
  std::int64_t index;
  convolution_moment_work* w;
  std::int64_t columns;      // series columns the tables hold now
  std::int64_t max_columns;  // max_terms + 1
  bool out_of_memory;

  // Row p of column index in column-major order: p = 2 and index = 3 give 2 + 3 * 3 = 11, the last
  // cell of the fourth column.
  std::int64_t cell() const {
    return tables.p + index * (static_cast<std::int64_t>(tables.p) + 1);
  }
  binary128 moment_coefficient() const {
    return out_of_memory ? b128(std::numeric_limits<double>::quiet_NaN()) : tables.d[cell()];
  }
  binary128 bound_coefficient() const {
    return out_of_memory ? b128(std::numeric_limits<double>::quiet_NaN())
                         : tables.d_bound[cell()];
  }
  // k must be index + 1, since column k sums over all earlier columns and the trace chains move on
  // by one degree per call.
  void advance(std::int64_t k) {
    // The flag stays set once raised. A failed grow may have enlarged some arrays without renewing
    // the pointers, so from then on neither the tables nor the chains are touched.
    if (out_of_memory || (k >= columns && !grow(k))) {
      out_of_memory = true;
      return;
    }
    // The trace degree p + k goes first: cell (p, k) of the new column needs the trace cells up to
    // that degree.
    power_trace_advance(*traces, k);
    convolution_column(tables, k);
    index = k;
  }

  // Room for series column k (and trace degree p + k); the new cells +0.
  bool grow(std::int64_t k) {
    std::int64_t wanted = 2 * columns;
    if (wanted < k + 1) wanted = k + 1;
    // With 64 columns full and max_terms = 100, the doubled 128 is cut to 101.
    if (wanted > max_columns) wanted = max_columns;
    const std::int64_t rows = static_cast<std::int64_t>(tables.p) + 1;
    // Trace columns run up to degree p + wanted - 1, the last one that series column wanted - 1
    // reads. The row count never changes, so cell (i, j) keeps its offset i + j * rows.
    const std::int64_t trace_columns = static_cast<std::int64_t>(tables.p) + wanted;
    if (!w->trace_table.grow_zeroed(rows, trace_columns) ||
        !w->bound_trace_table.grow_zeroed(rows, trace_columns) ||
        !w->coefficients.grow_zeroed(rows, wanted) ||
        !w->bound_coefficients.grow_zeroed(rows, wanted))
      return false;
    columns = wanted;
    tables.g = w->trace_table.data();
    tables.g_bound = w->bound_trace_table.data();
    tables.d = w->coefficients.data();
    tables.d_bound = w->bound_coefficients.data();
    traces->moment.table = w->trace_table.data();
    // Null means that the bounding chain fills the bound table itself; it has to stay null through
    // a growth, so that only one chain writes that table.
    if (traces->moment.also_bound_table != nullptr)
      traces->moment.also_bound_table = w->bound_trace_table.data();
    traces->bound.table = w->bound_trace_table.data();
    return true;
  }
};

}  // namespace

compute_status convolution_moment_run(const moment_inputs& in, const moment_results& out,
                                      convolution_moment_work& w) {
  const double *A = in.A, *b = in.b, *mu = in.mu;
  const std::ptrdiff_t m = in.m;
  const std::int32_t p = in.p, q = in.q, max_terms = in.max_terms;
  const double tolerance = in.tolerance;
  if (zero_numerator_results(A, m, p, out)) return compute_status::ok;

  // Extents in 64-bit: p + max_terms + 1 can pass 2^31.
  const std::int64_t rows = static_cast<std::int64_t>(p) + 1;
  const std::int64_t max_columns = static_cast<std::int64_t>(max_terms) + 1;
  // max_terms = 10 starts with 11 columns, max_terms = 1000 with 64; for p = 3 the latter gives 67
  // trace columns.
  const std::int64_t columns =
      max_columns < first_table_columns ? max_columns : first_table_columns;
  const std::int64_t trace_columns = static_cast<std::int64_t>(p) + columns;
  work_ledger& l = w.ledger;
  if (!w.scaled_numerator.acquire(l, m, m) ||
      !w.trace_table.acquire_zeroed(l, rows, trace_columns) ||
      !w.bound_trace_table.acquire_zeroed(l, rows, trace_columns) ||
      !w.slices.acquire(l, m, m, rows) || !w.vectors.acquire(l, m, rows) ||
      !w.shrink_rows.acquire(l, m, m) || !w.mean_forms.acquire(l, rows) ||
      !w.coefficients.acquire_zeroed(l, rows, columns) ||
      !w.bound_coefficients.acquire_zeroed(l, rows, columns) ||
      !w.eigen_matrix.acquire(l, m, m) || !w.weighted_numerator.acquire(l, m, m) ||
      !w.eigenvalues.acquire(l, m) || !w.c.acquire(l, m) || !w.mu.acquire(l, m) ||
      !w.weighted_mean.acquire(l, m) || !w.workspace.acquire(l, std::int64_t{3} * m) ||
      !w.product.acquire(l, m, m) || !w.vector_product.acquire(l, m))
    return compute_status::out_of_memory;

  // absolute is passed as the array object together with the ledger, because it has not been
  // acquired yet; the other entries point to storage already held.
  const noncentral_frame_arrays<binary128> frame_arrays{
      w.scaled_numerator.data(),
      w.c.data(),
      w.mu.data(),
      w.eigen_matrix.data(),
      w.eigenvalues.data(),
      w.workspace.data(),
      &w.absolute,
      {w.weighted_numerator.data(), w.shrink_rows.data(), w.weighted_mean.data(),
       w.mean_forms.data(), w.product.data(), w.vector_product.data()},
      &l};
  noncentral_frame f;
  if (noncentral_frame_start(A, b, mu, p, tolerance, m, frame_arrays, &f) != compute_status::ok)
    return compute_status::out_of_memory;

  const bool absolute_bound = f.s.numerator_case == numerator_case::absolute_bound;
  // The numerator case is known only once the frame is set up, so the bounding chain's arrays are
  // acquired here. Otherwise they stay unacquired, and has_bound_chain = false keeps that chain
  // from running.
  if (absolute_bound &&
      (!w.bound_mean_forms.acquire(l, rows) || !w.bound_slices.acquire(l, m, m, rows) ||
       !w.bound_vectors.acquire(l, m, rows)))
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
                             absolute_bound ? nullptr : w.bound_trace_table.data(), false},
                            {f.bound_numerator, w.bound_slices.data(), w.bound_vectors.data(),
                             w.bound_mean_forms.data(), w.bound_trace_table.data(), nullptr,
                             true},
                            absolute_bound};
  // This overwrites shrink_rows and mean_forms, which the frame used for its own bound work, so it
  // must come after noncentral_frame_start. The build-up then supplies total degrees 1..p, which
  // coefficient column 0 reads.
  power_trace_start(traces);
  power_trace_build_up(traces);

  convolution_series series{&traces,
                            {w.trace_table.data(), w.bound_trace_table.data(),
                             w.coefficients.data(), w.bound_coefficients.data(), p},
                            0,
                            &w,
                            columns,
                            max_columns,
                            false};
  binary128 S;
  convolution_start(series.tables, f.s.AMAX, &S);
  S = prefactor_denominators(S, m, p, q, f.s.BMAX);
  // The driver writes to locals, so a series cut short by a failed growth leaves the caller's
  // outputs as they were.
  double results[3];
  const compute_status status =
      series_driver(series, S, f.H, f.TOL, q, max_terms, f.bound_total, f.bound_rounding,
                    f.bound_excess, f.s.numerator_case, p,
                    moment_results{&results[0], &results[1], &results[2]});
  // Checked before the driver's status, because a failed growth reaches the driver only as NaN
  // coefficients.
  if (series.out_of_memory) return compute_status::out_of_memory;
  *out.moment = results[0];
  *out.error_bound = results[1];
  *out.terms_used = results[2];
  return status;
}

compute_status noncentral_convolution_moment(const moment_inputs& in,
                                             const moment_results& out) {
  convolution_moment_work w;
  return convolution_moment_run(in, out, w);
}

}  // namespace qf
