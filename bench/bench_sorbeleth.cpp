// Timing of the noncentral moment from coefficient tables.
//
// BM_noncentral_table_moment times whole calls (tolerance 0, so the series
// runs until max_terms or until the bound's rounding residue turns the error
// bound negative); most of a call with large m is the one-off table build.
// BM_table_driven_series times the series alone on tables built once outside
// the timed loop. Step c reads min(c, 2m) earlier indices, so the cost per
// step rises while the window fills (c <= 2m) and is flat from then on: its
// per_term for 2000 and 8000 steps is the same, and for 50 steps the same as
// well when 2m is well below 50 (the windows slide, nothing grows).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench_inputs.h"
#include "bench_moment.h"
#include "core/series/coefficient_tables.h"
#include "core/series/scale_and_classify.h"
#include "sorbeleth/noncentral_table_moment.h"
#include "sorbeleth/table_driven_series.h"

namespace {

void BM_noncentral_table_moment(benchmark::State& state) {
  qf_bench::time_moment(state, qf::noncentral_table_moment,
                        static_cast<std::int32_t>(state.range(2)));
}
BENCHMARK(BM_noncentral_table_moment)
    ->ArgsProduct({{10, 30, 60}, {2, 4}, {50, 2000}})
    ->Unit(benchmark::kMillisecond);

// The tables of the scaled bench matrix with the shrunk bench weights and the
// bench mean vector, as the routine builds them.
struct series_tables {
  std::vector<qf::binary128> weight, bound_weight, base;
  series_tables(std::ptrdiff_t m, std::int32_t p, std::int32_t K) {
    const std::vector<double> A = qf_bench::symmetric_matrix(m), b = qf_bench::weights(m),
                              mu = qf_bench::mean_vector(m);
    std::vector<double> eigen_matrix(m * m), eigenvalues(m), workspace(3 * m);
    std::vector<qf::binary128> A1(m * m), c(m), mu128(m);
    qf::scaling s;
    qf::scale_and_classify(A.data(), b.data(), m, p, eigen_matrix.data(), eigenvalues.data(),
                           workspace.data(), A1.data(), c.data(), &s);
    qf::shrink_step(c.data(), m);
    for (std::ptrdiff_t i = 0; i < m; ++i) mu128[i] = qf::b128(mu[i]);
    const std::size_t cells = static_cast<std::size_t>((K + 1) * (2 * m + 1));
    weight.resize(cells);
    bound_weight.resize(cells);
    base.resize(cells);
    const std::int32_t n = static_cast<std::int32_t>(m);
    qf::coefficient_tables(weight.data(), bound_weight.data(), base.data(), A1.data(), c.data(),
                           mu128.data(), &n, &K);
  }
};

// The series alone, with or without the two shadow windows that the compute
// routine runs beside the moment and bound windows to detect the
// recurrence's drift.
void time_table_series(benchmark::State& state, bool shadows) {
  const std::ptrdiff_t m = state.range(0);
  const std::int32_t p = static_cast<std::int32_t>(state.range(1));
  const std::int64_t steps = state.range(2);
  const std::int32_t K = p < 2 * m ? p : static_cast<std::int32_t>(2 * m);
  const series_tables t(m, p, K);
  const std::size_t cells = static_cast<std::size_t>((p + 1) * (2 * m + 1));
  std::vector<qf::binary128> Y(cells), Yb(cells), Ys(cells), Ybs(cells),
      scratch((p + 1) * 2 * m);
  qf::table_series e{m,
                     p,
                     K,
                     {t.weight.data(), t.base.data(), Y.data()},
                     {t.bound_weight.data(), t.base.data(), Yb.data()},
                     scratch.data(),
                     0,
                     shadows ? Ys.data() : nullptr,
                     shadows ? Ybs.data() : nullptr};
  for (auto _ : state) {
    for (std::size_t x = 0; x < cells; ++x) Y[x] = Yb[x] = qf::b128_zero();
    Y[0] = Yb[0] = qf::b128_one();
    qf::binary128 S = qf::b128_one();
    qf::start_column(e, qf::b128_one(), &S);
    if (shadows) qf::start_shadow(e);
    for (std::int64_t k = 1; k <= steps; ++k) e.advance(k);
    benchmark::DoNotOptimize(e.moment_coefficient());
  }
  state.counters["per_term"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(steps),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_table_driven_series(benchmark::State& state) { time_table_series(state, false); }
BENCHMARK(BM_table_driven_series)
    ->ArgsProduct({{10, 30, 60}, {2, 4}, {50, 2000, 8000}})
    ->Unit(benchmark::kMillisecond);

void BM_table_driven_series_shadowed(benchmark::State& state) { time_table_series(state, true); }
BENCHMARK(BM_table_driven_series_shadowed)
    ->ArgsProduct({{10, 30, 60}, {2, 4}, {2000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
