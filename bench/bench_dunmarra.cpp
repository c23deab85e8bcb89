// Timing of the coefficient tables kernel. Counter: time per table cell
// (a + 1) x (2n + 1) of one table.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench_inputs.h"
#include "core/arith/binary128.h"
#include "core/series/coefficient_tables.h"

namespace {

// Widens each double exactly, ahead of the timed loop, so the conversion costs the measurement
// nothing.
std::vector<qf::binary128> to_b128(const std::vector<double>& x) {
  std::vector<qf::binary128> y;
  for (double v : x) y.push_back(qf::b128(v));
  return y;
}

void BM_coefficient_tables(benchmark::State& state) {
  const std::int32_t n = static_cast<std::int32_t>(state.range(0));
  const std::int32_t a = static_cast<std::int32_t>(state.range(1));
  const std::vector<qf::binary128> A = to_b128(qf_bench::symmetric_matrix(n));
  const std::vector<qf::binary128> d = to_b128(qf_bench::weights(n));
  const std::vector<qf::binary128> mu = to_b128(qf_bench::mean_vector(n));
  // One cell per pair of a row 0..a and a column 0..2n: n = 10 and a = 2 give 3 x 21 = 63, and
  // each of the three tables has that size.
  const std::size_t cells = static_cast<std::size_t>(a + 1) * (2 * n + 1);
  std::vector<qf::binary128> moment_weight(cells), bound_weight(cells), base(cells);
  for (auto _ : state) {
    qf::coefficient_tables(moment_weight.data(), bound_weight.data(), base.data(), A.data(),
                           d.data(), mu.data(), &n, &a);
    benchmark::DoNotOptimize(base.data());
  }
  // Rate and invert together give elapsed time / (iterations x cells): 100 iterations over 63
  // cells in 0.63 s show as 0.0001 s per cell.
  state.counters["per_cell"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(cells),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_coefficient_tables)
    ->ArgsProduct({{10, 30, 60}, {2, 4}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
