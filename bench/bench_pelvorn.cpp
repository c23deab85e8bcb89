// Timing of the central moment and of the binary128 matrix product.
// Counters: time per series term (central_ratio_moment) and per multiply-add
// (binary128_matmul).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench_moment.h"
#include "core/binary128_ops.h"
#include "pelvorn/central_ratio_moment.h"

namespace {

void BM_central_ratio_moment(benchmark::State& state) {
  qf_bench::time_moment(state, [](const qf_bench::moment_inputs& in, double* moment,
                                  double* bound, double* terms) {
    qf::central_ratio_moment(moment, bound, terms, in.A.data(), in.b.data(), &in.p, &in.q,
                             &in.tolerance, &in.max_terms, &in.m);
  });
}
BENCHMARK(BM_central_ratio_moment)
    ->ArgsProduct({{10, 30, 60}, {2, 4}})
    ->Unit(benchmark::kMillisecond);

void BM_binary128_matmul(benchmark::State& state) {
  const std::ptrdiff_t m = state.range(0);
  std::vector<qf::binary128> X(m * m), Y(m * m), T(m * m);
  for (std::ptrdiff_t e = 0; e < m * m; ++e) {
    X[e] = qf::b128(1.0 + 1e-3 * static_cast<double>(e % 97));
    Y[e] = qf::b128(0.5 - 1e-3 * static_cast<double>(e % 89));
  }
  for (auto _ : state) {
    qf::binary128_matmul(X.data(), m, m, Y.data(), m, T.data());
    benchmark::DoNotOptimize(T.data());
  }
  state.counters["per_multiply_add"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(m * m * m),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_binary128_matmul)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace
