// Timing of the noncentral moment by power-trace convolution. Counter: time
// per series term (terms_used + 1 terms per call).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench_inputs.h"
#include "gavolind/noncentral_convolution_moment.h"

namespace {

// Times whole calls of qf::noncentral_convolution_moment on inputs built outside the timed loop,
// then divides by the series terms used. The benchmark arguments are the order m and p; the other
// settings are the same in all six cases.
void BM_noncentral_convolution_moment(benchmark::State& state) {
  const std::ptrdiff_t m = state.range(0);
  const std::int32_t p = static_cast<std::int32_t>(state.range(1)), q = 1, max_terms = 50;
  const double tol = 0.0;
  const std::vector<double> A = qf_bench::symmetric_matrix(m);
  const std::vector<double> b = qf_bench::weights(m);
  const std::vector<double> mu = qf_bench::mean_vector(m);
  double moment, bound, terms = 0;
  for (auto _ : state) {
    qf::noncentral_convolution_moment(&moment, &bound, &terms, A.data(), b.data(), mu.data(),
                                      &p, &q, &tol, &max_terms, &m);
    benchmark::DoNotOptimize(moment);
  }
  // terms holds the value from the last call, which stands for all of them because the inputs do
  // not change between iterations. With terms = 50 each call counts as 51 terms.
  state.counters["per_term"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * (terms + 1),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_noncentral_convolution_moment)
    ->ArgsProduct({{10, 30, 60}, {2, 4}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
