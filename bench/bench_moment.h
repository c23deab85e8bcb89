// The timing loop shared by the moment benchmarks: m and p from the
// benchmark's arguments, q = 1, tolerance 0 and max_terms (50 unless given),
// the inputs of bench_inputs.h. `call` runs one moment routine on them.
// Counters: time per series term, and the terms a call used (tolerance 0 can
// end the series early, where the error bound's rounding residue turns it
// negative).
#ifndef QF_BENCH_MOMENT_H
#define QF_BENCH_MOMENT_H

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench_inputs.h"

namespace qf_bench {

struct moment_inputs {
  std::ptrdiff_t m;
  std::int32_t p, q, max_terms;
  double tolerance;
  std::vector<double> A, b, mu;
};

template <class Call>
void time_moment(benchmark::State& state, Call call, std::int32_t max_terms = 50) {
  moment_inputs in;
  in.m = state.range(0);
  in.p = static_cast<std::int32_t>(state.range(1));
  in.q = 1;
  in.max_terms = max_terms;
  in.tolerance = 0.0;
  in.A = symmetric_matrix(in.m);
  in.b = weights(in.m);
  in.mu = mean_vector(in.m);
  double moment, bound, terms = 0;
  for (auto _ : state) {
    call(static_cast<const moment_inputs&>(in), &moment, &bound, &terms);
    benchmark::DoNotOptimize(moment);
  }
  state.counters["terms"] = terms;
  state.counters["per_term"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * (terms + 1),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace qf_bench

#endif
