// coefficient_tables: from an n x n matrix A (n >= 1, any square matrix), a
// diagonal d (D = diag(d)), a mean vector mu and a table order a
// (0 <= a <= 2n), the three tables of a + 1 rows and 2n + 1 columns whose
// cell (p, q) (element p + q * (a + 1), column-major) is the coefficient of
// s^p t^q of, with N = sA + tD and M = I - N:
//   base_table:          det(M)^2
//   moment_weight_table: (3/4)(s d/ds + t d/dt) det(M)^2 + (1/2) mu'(N - tI) adj(M)^2 mu
//   bound_weight_table:  the same with N + tI.
// All arithmetic is binary128. Every cell of base_table is written (+0 where
// p + q > 2n); of the weight tables exactly the cells with 1 <= p + q <= 2n.
// The kernel acquires and releases its own scratch arrays and returns
// out_of_memory (having written nothing of use) if it cannot.
#ifndef QF_CORE_COEFFICIENT_TABLES_H
#define QF_CORE_COEFFICIENT_TABLES_H

#include <cstdint>

#include "core/arith/binary128.h"
#include "core/series/compute_status.h"
#include "core/series/work_array.h"

namespace qf {

compute_status coefficient_tables(binary128* moment_weight_table, binary128* bound_weight_table,
                                  binary128* base_table, const binary128* A, const binary128* d,
                                  const binary128* mu, const std::int32_t* n,
                                  const std::int32_t* a);

// The same, its scratch arrays charged to the ledger of the calling routine,
// which holds the tables already.
compute_status coefficient_tables(binary128* moment_weight_table, binary128* bound_weight_table,
                                  binary128* base_table, const binary128* A, const binary128* d,
                                  const binary128* mu, const std::int32_t* n,
                                  const std::int32_t* a, work_ledger& ledger);

// The kernel in its two halves, for a caller that needs the base table
// before the mean vector is at hand, or the weight tables in another number
// type. coefficient_tables is exactly acquire_table_scratch, then
// base_table_phases, then weight_table_phases on the same scratch.

// The scratch of one kernel run: the mixed power vectors W (n x (a + 1) for
// each of min(n, 16) unit vectors walked side by side), the two trace tables
// P and Q ((a + 1) x (2n + 1) each) and the n x min(n, 16) values that
// receive each product of A with those vectors. Released with the struct.
struct table_scratch {
  work_array<binary128> walk, trace, bound_trace, product;
};
// False when any of them cannot be acquired; each is charged to the ledger.
bool acquire_table_scratch(table_scratch* s, std::int32_t n, std::int32_t a,
                           work_ledger& ledger);

// The mixed trace table into s->trace, then every cell of base_table. A is
// not read when a = 0. Returns out_of_memory when the running powers of
// a = 0 cannot be acquired.
compute_status base_table_phases(binary128* base_table, const binary128* A, const binary128* d,
                                 std::int32_t n, std::int32_t a, table_scratch* s);

// From the finished base_table and the trace table left in s->trace, the two
// weight tables: each value is formed in binary128 and stored through
// store() the moment it is produced, so a double table receives it rounded
// to nearest. Writes exactly the cells with 1 <= p + q <= 2n. Instantiated
// for binary128 and double.
template <class Out>
void weight_table_phases(Out* moment_weight_table, Out* bound_weight_table,
                         const binary128* base_table, const binary128* A, const binary128* d,
                         const binary128* mu, std::int32_t n, std::int32_t a, table_scratch* s);

}  // namespace qf

#endif
