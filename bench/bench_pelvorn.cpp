// Timing of the central moment; counter: time per series term. (The
// binary128 kernels are timed on both facilities in bench_kernels.cpp.)
#include <benchmark/benchmark.h>

#include "bench_moment.h"
#include "pelvorn/central_ratio_moment.h"

namespace {

void BM_central_ratio_moment(benchmark::State& state) {
  qf_bench::time_moment(state, qf::central_ratio_moment);
}
BENCHMARK(BM_central_ratio_moment)
    ->ArgsProduct({{10, 30, 60}, {2, 4}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
