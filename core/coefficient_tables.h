// coefficient_tables: from an n x n matrix A, a diagonal d (D = diag(d)), a
// mean vector mu and a table order a (0 <= a <= 2n), the three tables of
// a + 1 rows and 2n + 1 columns whose cell (p, q) (element p + q * (a + 1),
// column-major) is the coefficient of s^p t^q of, with N = sA + tD and
// M = I - N:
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

#include "core/binary128.h"
#include "core/compute_status.h"

namespace qf {

compute_status coefficient_tables(binary128* moment_weight_table, binary128* bound_weight_table,
                                  binary128* base_table, const binary128* A, const binary128* d,
                                  const binary128* mu, const std::int32_t* n,
                                  const std::int32_t* a);

}  // namespace qf

#endif
