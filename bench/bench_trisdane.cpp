// Timing of the noncentral moment by matrix recursion, at the sizes of the
// central benchmark.
#include <benchmark/benchmark.h>

#include "bench_moment.h"
#include "trisdane/noncentral_matrix_moment.h"

namespace {

void BM_noncentral_matrix_moment(benchmark::State& state) {
  qf_bench::time_moment(state, [](const qf_bench::moment_inputs& in, double* moment,
                                  double* bound, double* terms) {
    qf::noncentral_matrix_moment(moment, bound, terms, in.A.data(), in.b.data(), in.mu.data(),
                                 &in.p, &in.q, &in.tolerance, &in.max_terms, &in.m);
  });
}
BENCHMARK(BM_noncentral_matrix_moment)
    ->ArgsProduct({{10, 30, 60}, {2, 4}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
