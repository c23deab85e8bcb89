// table_driven_series: sorbeleth's term engine. From a table pair (W, P) of
// coefficient_tables (a weight table and the base table of the same matrix)
// it produces the series coefficients Y[n][c], degree n = 0..p, series index
// c = 0, 1, 2, ..., as the solution of
//   (s d/ds + t d/dt)(P f) = W f,   f(s, t) = sum Y[n][c] s^n t^c,
// with Y[0][0] = 1 and P's (0, 0) cell taken as 1: for every other cell
//   Y[n][c] = sum_{j=0..min(c, 2m-1)} sum_{l=l0(j)..min(n, 2m-j)}
//               (W[l][j] / (n + c) - P[l][j]) Y[n-l][c-j],
// l0(0) = 1, l0(j) = 0 otherwise, j outer and l inner, each term rounded as
//   q1 = W / N; q2 = q1 - P; q3 = q2 x Y; sum = sum + q3.
// Step c reads only the indices c - 2m + 1..c, so each window keeps the last
// 2m + 1 indices: index c lives in window column min(c, 2m), and from
// c = 2m + 1 on every step first slides the window one column to the left.
// Two windows run side by side, the moment window and the bound window, each
// from its own table pair; their sums never mix.
//
// The recurrence is unstable for larger m (its rounding grows exponentially
// with c once m is above about 40), so two more windows, the shadows, run
// the moment and the bound chain again from a start perturbed in the last
// bits: columns 0 (rows 1..p) and 1 (every row) scaled by 1 + 2^-111 in even
// rows and 1 - 2^-111 in odd ones. The series driver compares their sums
// with the windows' own; the two windows are never touched by the shadows.
#ifndef QF_SORBELETH_TABLE_DRIVEN_SERIES_H
#define QF_SORBELETH_TABLE_DRIVEN_SERIES_H

#include <cstddef>
#include <cstdint>

#include "core/arith/binary128.h"

namespace qf {

// One window with the tables that drive it. The tables have K + 1 rows and
// 2m + 1 columns, K = min(2m, p); cell (l, j) is element l + j (K + 1). Only
// the cells (l, j) != (0, 0) with j <= 2m - 1 and l + j <= 2m are read. The
// window has p + 1 rows and 2m + 1 columns; cell (n, w) is n + w (p + 1).
struct table_window {
  const binary128* weight;  // W
  const binary128* base;    // P
  binary128* Y;
};

struct table_series {
  std::ptrdiff_t m;
  std::int32_t p;
  std::int32_t K;             // rows of the tables minus one
  table_window moment;
  table_window bound;
  binary128* slide_scratch;   // (p + 1) x 2m, used only during a slide
  std::int64_t series_index;  // series index of the newest column
  // The shadow windows (same shape, driven by the moment and the bound
  // tables), or null for a series run without them, whose shadows are then
  // the windows themselves.
  binary128* shadow = nullptr;
  binary128* bound_shadow = nullptr;

  // The series driver's view: row p of the newest column of each window.
  binary128 moment_coefficient() const;
  binary128 bound_coefficient() const;
  binary128 shadow_coefficient() const;
  binary128 shadow_bound_coefficient() const;
  // Series index c >= 1 (each index once, in order, after start_column and
  // start_shadow): the windows slide when c > 2m, then rows 0..p of window
  // column min(c, 2m) are filled, the divisor formed from the true index
  // n + c; after index 1 the shadows' column 1 is perturbed.
  void advance(std::int64_t c);
};

// Column 0 of both windows, which must be in the start state (+0 everywhere,
// 1 in cell (0, 0)): rows n = 1..p ascending, the moment cell and then the
// bound cell of each row; after row n, *S := (2n AMAX) *S, the degree factor
// of the series prefactor.
void start_column(table_series& e, binary128 AMAX, binary128* S);

// The shadow windows from the two windows after start_column: every cell
// copied, then column 0 perturbed.
void start_shadow(table_series& e);

// Drops window column 0: columns 1..2m go through the scratch temporary into
// columns 0..2m - 1, and column 2m is cleared to +0.
void column_slide(binary128* Y, std::ptrdiff_t m, std::int32_t p, binary128* scratch);

}  // namespace qf

#endif
