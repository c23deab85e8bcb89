// The timing loop shared by the moment benchmarks: m and p from the
// benchmark's arguments, q = 1, tolerance 0 and max_terms (50 unless given),
// the inputs of bench_inputs.h (the central routine reads no mu). Counters:
// time per series term, and the terms a call used (tolerance 0 can end the
// series early, where the error bound's rounding residue turns it negative).
#ifndef QF_BENCH_MOMENT_H
#define QF_BENCH_MOMENT_H

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bench_inputs.h"
#include "core/series/moment_call.h"

namespace qf_bench {

inline void time_moment(benchmark::State& state, qf::moment_routine routine,
                        std::int32_t max_terms = 50) {
  const std::ptrdiff_t m = state.range(0);
  const std::vector<double> A = symmetric_matrix(m), b = weights(m), mu = mean_vector(m);
  const qf::moment_inputs in{A.data(), b.data(), mu.data(), m,
                             static_cast<std::int32_t>(state.range(1)), 1, 0.0, max_terms};
  double moment, bound, terms = 0;
  const qf::moment_results out{&moment, &bound, &terms};
  for (auto _ : state) {
    routine(in, out);
    benchmark::DoNotOptimize(moment);
  }
  state.counters["terms"] = terms;
  state.counters["per_term"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * (terms + 1),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace qf_bench

#endif
