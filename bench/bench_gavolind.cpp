// Timing of the noncentral moment by power-trace convolution, at the sizes
// of the central benchmark.
#include <benchmark/benchmark.h>

#include "bench_moment.h"
#include "gavolind/noncentral_convolution_moment.h"

namespace {

void BM_noncentral_convolution_moment(benchmark::State& state) {
  qf_bench::time_moment(state, qf::noncentral_convolution_moment);
}
BENCHMARK(BM_noncentral_convolution_moment)
    ->ArgsProduct({{10, 30, 60}, {2, 4}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
