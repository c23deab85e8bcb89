// double_coefficient_tables: dunmarra's compute routine, the coefficient
// tables kernel between double inputs and double results.
//
// in.A (n x n, column-major, any square matrix), in.d and in.mu (n values
// each) are converted exactly to binary128; the three tables of out (a + 1
// rows and 2n + 1 columns of doubles each) are those of coefficient_tables
// on them, every written cell rounded to nearest double. All five arrays
// are the caller's storage (the host's, from the gateway). The base table is
// written whole; of the weight tables only the cells with 1 <= p + q <= 2n,
// each rounded the moment it is produced (no binary128 weight table exists),
// so the caller's values stay in cell (0, 0) and where p + q > 2n. mu is
// converted only after the base table is written. Returns out_of_memory,
// having written nothing of use, when a work array cannot be acquired. Needs
// n >= 1 and 0 <= a <= 2n.
#ifndef QF_DUNMARRA_DOUBLE_COEFFICIENT_TABLES_H
#define QF_DUNMARRA_DOUBLE_COEFFICIENT_TABLES_H

#include <cstddef>
#include <cstdint>

#include "core/series/compute_status.h"

namespace qf {

struct table_inputs {
  const double* A;
  const double* d;
  const double* mu;
  std::int32_t n;
  std::int32_t a;
};
struct table_results {
  double* moment_weight_table;
  double* bound_weight_table;
  double* base_table;
};
compute_status double_coefficient_tables(const table_inputs& in, const table_results& out);

// The shape of dunmarra's tables for an A of n rows and the requested order
// k >= 0: a = min(2n, k), rows = a + 1, columns = 2n + 1. False when n is
// outside 1..1073741823 (2n + 1 must be a 32-bit integer) or a binary128
// table of that shape has more bytes than memory can address.
struct table_shape {
  std::int32_t n, a, rows, columns;
};
bool coefficient_table_shape(std::ptrdiff_t n, std::int32_t k, table_shape* shape);

}  // namespace qf

#endif
