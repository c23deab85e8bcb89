// The coefficient convolution of gavolind's term engine: the series
// coefficients from the power-trace tables.
//
// With G(s, t) = sum g(k, l) s^k t^l over a trace table (g(0, 0) = 0), the
// coefficient table F(s, t) = sum d(i, j) s^i t^j is exp of
// sum g(k, l) s^k t^l / (2(k + l)), that is (s dF/ds + t dF/dt) = G F / 2 with
// d(0, 0) = 1, so cell by cell
//   d(i, j) = (sum over (a, b) <= (i, j), (a, b) != (i, j), of d(a, b) g(i - a, j - b)) / (2(i + j)).
// The moment coefficients d come from the power-trace table, the bounding
// coefficients d' by the same rule from the bound table; the series reads
// row p, column j being the series index. Column j needs the trace cells of
// total degree up to p + j.
//
// Coefficient tables are (p + 1) x (max_terms + 1), trace tables
// (p + 1) x (p + max_terms + 1), both column-major with p + 1 rows.
#ifndef QF_GAVOLIND_COEFFICIENT_CONVOLUTION_H
#define QF_GAVOLIND_COEFFICIENT_CONVOLUTION_H

#include <cstdint>

#include "core/arith/binary128.h"

namespace qf {

struct convolution_tables {
  const binary128* g;        // power-trace table
  const binary128* g_bound;  // bound power-trace table
  binary128* d;              // moment coefficients
  binary128* d_bound;        // bounding coefficients
  std::int32_t p;
};

// d(i, j) of one pair of tables (d with g, or d' with g'), (i, j) != (0, 0):
// the products d(a, b) g(i - a, j - b) summed from +0 over b = 0..j (outer)
// and a = 0..i (inner), without (a, b) = (i, j), then divided once by 2(i + j).
void convolution_cell(const binary128* g, binary128* d, std::int32_t p, std::int64_t i,
                      std::int64_t j);

// Column 0: d(0, 0) = d'(0, 0) = 1, then for i = 1..p the cell (i, 0) of d,
// then of d'. Both coefficient tables must be zero-filled on entry (they are
// acquired so), which stands for the reset of every cell. In the same pass,
// after the cells of row i, the degree factor (quad(2i) AMAX) multiplies *S,
// which starts the series prefactor (S := 1 first).
void convolution_start(const convolution_tables& t, binary128 AMAX, binary128* S);

// Column j >= 1: for i = 0..p the cell (i, j) of d, then of d'. The trace
// tables must hold every total degree up to p + j.
void convolution_column(const convolution_tables& t, std::int64_t j);

}  // namespace qf

#endif
