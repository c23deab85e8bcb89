/*
 * Computes series coefficients column by column in windows of fixed size, so memory does not grow
 * with the number of terms. start_column fills index 0, start_shadow clones the result, and each
 * advance slides if needed, fills every row and then moves series_index, by which the coefficient
 * readers find the newest column. The tables are only read, and each shadow uses the tables of the
 * window it mirrors.
 */
#include "sorbeleth/table_driven_series.h"

#include "core/arith/binary128_ops.h"
#include "core/series/series_driver.h"

namespace qf {

namespace {

using index = std::ptrdiff_t;

index window_column(const table_series& e, std::int64_t c) {
  const index top = 2 * e.m;
  return c < top ? static_cast<index>(c) : top;
}

// Element of cell (n, c) in either window.
index window_cell(const table_series& e, index n, std::int64_t c) {
  // With m = 3 and p = 2, cell (1, 9) sits in window column 6, at element 1 + 6 x 3 = 19.
  return n + window_column(e, c) * (static_cast<index>(e.p) + 1);
}

// The one cell rule of both windows: cell (n, c), c's column held in window
// column min(c, 2m) and index c - j in the column j places to its left.
binary128 cell_value(const table_series& e, const table_window& t, index n, std::int64_t c) {
  const index top = 2 * e.m;
  const index rows = static_cast<index>(e.p) + 1;
  const index table_rows = static_cast<index>(e.K) + 1;
  const index w = window_column(e, c);
  const index J = c < top - 1 ? static_cast<index>(c) : top - 1;
  const binary128 N = b128_int(static_cast<std::int64_t>(n) + c);
  binary128 sum = b128_zero();
  for (index j = 0; j <= J; ++j) {
    const binary128* const Wj = t.weight + j * table_rows;
    const binary128* const Pj = t.base + j * table_rows;
    const binary128* const Yj = t.Y + (w - j) * rows;
    // L never exceeds min(2m, p) = K, so table rows stay in range. At j = 0, l starts at 1 because
    // l = 0 would read the cell being computed. For m = 1, n = 1, c = 2, N is 3 and the sum reads
    // Y[0][2], Y[1][1] and Y[0][1].
    const index L = n < top - j ? n : top - j;
    for (index l = (j == 0 ? 1 : 0); l <= L; ++l) {
      const binary128 q1 = Wj[l] / N;
      const binary128 q2 = q1 - Pj[l];
      const binary128 q3 = q2 * Yj[n - l];
      sum = sum + q3;
    }
  }
  return sum;
}

// Row n of index c in both windows, the moment cell first.
void fill_row(table_series& e, index n, std::int64_t c) {
  const index cell = window_cell(e, n, c);
  e.moment.Y[cell] = cell_value(e, e.moment, n, c);
  e.bound.Y[cell] = cell_value(e, e.bound, n, c);
}

void fill_shadow_row(table_series& e, index n, std::int64_t c) {
  const index cell = window_cell(e, n, c);
  e.shadow[cell] = cell_value(e, {e.moment.weight, e.moment.base, e.shadow}, n, c);
  e.bound_shadow[cell] = cell_value(e, {e.bound.weight, e.bound.base, e.bound_shadow}, n, c);
}

// Rows first..p of the shadows' column c, alternately a little up and down.
void perturb_shadows(table_series& e, index first, std::int64_t c) {
  // Formed in binary128, where both factors are exact; in double, 1 + 2^-111 would round to 1 and
  // leave the shadows unperturbed.
  const binary128 up = b128_one() + b128(0x1p-111), down = b128_one() - b128(0x1p-111);
  for (index n = first; n <= e.p; ++n) {
    const index cell = window_cell(e, n, c);
    const binary128 f = n % 2 == 0 ? up : down;
    e.shadow[cell] = e.shadow[cell] * f;
    e.bound_shadow[cell] = e.bound_shadow[cell] * f;
  }
}

}  // namespace

binary128 table_series::moment_coefficient() const {
  return moment.Y[window_cell(*this, p, series_index)];
}

binary128 table_series::bound_coefficient() const {
  return bound.Y[window_cell(*this, p, series_index)];
}

binary128 table_series::shadow_coefficient() const {
  return (shadow ? shadow : moment.Y)[window_cell(*this, p, series_index)];
}

binary128 table_series::shadow_bound_coefficient() const {
  return (bound_shadow ? bound_shadow : bound.Y)[window_cell(*this, p, series_index)];
}

void start_column(table_series& e, binary128 AMAX, binary128* S) {
  e.series_index = 0;
  for (index n = 1; n <= e.p; ++n) {
    // Rows must ascend, since row n reads the lower rows of its own column.
    fill_row(e, n, 0);
    *S = prefactor_degree_step(*S, n, AMAX);
  }
}

void start_shadow(table_series& e) {
  const index rows = static_cast<index>(e.p) + 1;
  binary128_copy(e.moment.Y, rows * (2 * e.m + 1), e.shadow);
  binary128_copy(e.bound.Y, rows * (2 * e.m + 1), e.bound_shadow);
  perturb_shadows(e, 1, 0);
}

void table_series::advance(std::int64_t c) {
  table_series& e = *this;
  // For m = 3, index 6 still finds window column 6 unused; index 7 is the first that needs a
  // slide.
  if (c > 2 * static_cast<std::int64_t>(e.m)) {
    column_slide(e.moment.Y, e.m, e.p, e.slide_scratch);
    column_slide(e.bound.Y, e.m, e.p, e.slide_scratch);
    if (e.shadow) {
      column_slide(e.shadow, e.m, e.p, e.slide_scratch);
      column_slide(e.bound_shadow, e.m, e.p, e.slide_scratch);
    }
  }
  for (index n = 0; n <= e.p; ++n) {
    fill_row(e, n, c);
    if (e.shadow) fill_shadow_row(e, n, c);
  }
  // Waits until the whole column is filled: scaling a row earlier would feed the change into the
  // higher rows, which read the lower ones.
  if (e.shadow && c == 1) perturb_shadows(e, 0, c);
  e.series_index = c;
}

void column_slide(binary128* Y, std::ptrdiff_t m, std::int32_t p, binary128* scratch) {
  const index rows = static_cast<index>(p) + 1;
  const index kept = 2 * m * rows;
  // Source and target overlap, hence the detour through scratch. With m = 3, p = 2, elements 3..20
  // move to 0..17 and 18..20 are cleared.
  binary128_copy(Y + rows, kept, scratch);
  binary128_copy(scratch, kept, Y);
  for (index x = 0; x < rows; ++x) Y[kept + x] = b128_zero();
}

}  // namespace qf
