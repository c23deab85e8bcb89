// Timing of the noncentral moment by matrix recursion, at the sizes of the
// central benchmark. Counter: time per series term.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench_inputs.h"
#include "trisdane/noncentral_matrix_moment.h"

namespace {

void BM_noncentral_matrix_moment(benchmark::State& state) {
  const std::ptrdiff_t m = state.range(0);
  const std::int32_t p = static_cast<std::int32_t>(state.range(1)), q = 1, max_terms = 50;
  const double tol = 0.0;
  const std::vector<double> A = qf_bench::symmetric_matrix(m);
  const std::vector<double> b = qf_bench::weights(m);
  const std::vector<double> mu = qf_bench::mean_vector(m);
  double moment, bound, terms = 0;
  for (auto _ : state) {
    qf::noncentral_matrix_moment(&moment, &bound, &terms, A.data(), b.data(), mu.data(), &p, &q,
                                 &tol, &max_terms, &m);
    benchmark::DoNotOptimize(moment);
  }
  state.counters["per_term"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * (terms + 1),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_noncentral_matrix_moment)
    ->ArgsProduct({{10, 30, 60}, {2, 4}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
