// Timing of the noncentral moment by matrix recursion, at the sizes of the
// central benchmark.
#include <benchmark/benchmark.h>

#include "bench_moment.h"
#include "trisdane/noncentral_matrix_moment.h"

namespace {

void BM_noncentral_matrix_moment(benchmark::State& state) {
  qf_bench::time_moment(state, qf::noncentral_matrix_moment);
}
BENCHMARK(BM_noncentral_matrix_moment)
    ->ArgsProduct({{10, 30, 60}, {2, 4}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
