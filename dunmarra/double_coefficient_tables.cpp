/*
 * Computes coefficient tables in binary128 from double inputs, and works out the table shape for a
 * given n and k. The base table comes first, and its unrounded binary128 values feed the weight
 * tables; the caller's base_table gets a rounded copy. Arrays and scratch share one memory ledger.
 */
#include "dunmarra/double_coefficient_tables.h"

#include "core/arith/binary128.h"
#include "core/series/coefficient_tables.h"
#include "core/series/work_array.h"

namespace qf {

namespace {

void convert(const double* x, std::ptrdiff_t count, binary128* y) {
  for (std::ptrdiff_t e = 0; e < count; ++e) y[e] = b128(x[e]);
}

}  // namespace

compute_status double_coefficient_tables(const table_inputs& in, const table_results& out) {
  const double *A = in.A, *d = in.d, *mu = in.mu;
  const std::int32_t n = in.n, a = in.a;
  double *moment_weight_table = out.moment_weight_table,
         *bound_weight_table = out.bound_weight_table, *base_table = out.base_table;
  const std::ptrdiff_t m = n;
  // Widened to 64 bits before multiplying: n = 3, a = 4 gives 5 * 7 = 35 cells.
  const std::int64_t cells = (static_cast<std::int64_t>(a) + 1) * (std::int64_t{2} * m + 1);

  // Declared before the arrays because their destructors refund it, so it must outlive them.
  work_ledger ledger = call_ledger();
  work_array<binary128> A128, d128, mu128, base128;
  table_scratch scratch;
  if (!A128.acquire(ledger, m, m) || !d128.acquire(ledger, m) || !mu128.acquire(ledger, m) ||
      !acquire_table_scratch(&scratch, n, a, ledger) || !base128.acquire(ledger, cells))
    return compute_status::out_of_memory;

  convert(A, m * m, A128.data());
  convert(d, m, d128.data());
  if (base_table_phases(base128.data(), A128.data(), d128.data(), n, a, &scratch) ==
      compute_status::out_of_memory)
    return compute_status::out_of_memory;
  // Both out_of_memory returns come before this first write to the caller's tables.
  for (std::int64_t e = 0; e < cells; ++e) base_table[e] = to_double(base128[e]);

  convert(mu, m, mu128.data());
  weight_table_phases(moment_weight_table, bound_weight_table, base128.data(), A128.data(),
                      d128.data(), mu128.data(), n, a, &scratch);
  return compute_status::ok;
}

bool coefficient_table_shape(std::ptrdiff_t n, std::int32_t k, table_shape* shape) {
  // The cap is 2^30 - 1, so two_n + 1 is at most 2^31 - 1 and still fits int32.
  if (n < 1 || n > 1073741823) return false;
  const std::int32_t two_n = 2 * static_cast<std::int32_t>(n);
  // n = 3, k = 10 gives a = 6, a 7 x 7 table.
  const std::int32_t a = two_n < k ? two_n : k;
  std::size_t bytes = 0;
  if (!array_bytes(sizeof(binary128), static_cast<std::ptrdiff_t>(a) + 1,
                   static_cast<std::ptrdiff_t>(two_n) + 1, 1, &bytes) ||
      bytes > static_cast<std::size_t>(PTRDIFF_MAX))
    return false;
  *shape = {static_cast<std::int32_t>(n), a, a + 1, two_n + 1};
  return true;
}

}  // namespace qf
