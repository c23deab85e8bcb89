// Workloads timed on both binary128 facilities in one run.
//
// A comparison is registered once per facility as "compare/<name>/<facility>"
// with a counter "per_op" (time per multiply-add for a kernel, per call for a
// whole routine); after all runs, main.cpp prints the ratio gcc / soft of
// each name, from the fastest of its repetitions. A new workload needs only a run function and one
// register_comparison call, e.g. a moment routine reached through an entry
// of qfcmp::facility.
#ifndef QF_BENCH_FACILITY_COMPARISON_H
#define QF_BENCH_FACILITY_COMPARISON_H

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "compare/facility_table.h"

namespace qf_bench {

// The facilities compared, reference first.
inline const qfcmp::facility* compared_facilities(int i) {
  static const qfcmp::facility gcc = qfcmp::gcc_facility(), soft = qfcmp::soft_facility();
  return i == 0 ? &gcc : i == 1 ? &soft : nullptr;
}

// Each comparison runs several times (main.cpp interleaves the repetitions
// of all benchmarks at random), and the ratio is taken of the fastest
// repetitions: other load on the machine only ever slows a run down.
constexpr int comparison_repetitions = 15;
inline double fastest(const std::vector<double>& v) {
  double m = v.empty() ? 0 : v[0];
  for (double x : v) m = x < m ? x : m;
  return m;
}

// run(state, facility, args...) must set state.counters["per_op"].
template <class Run, class... Args>
int register_comparison(const std::string& name, Run run, Args... args) {
  for (int i = 0; const qfcmp::facility* f = compared_facilities(i); ++i) {
    const std::string full = "compare/" + name + "/" + f->name;
    benchmark::RegisterBenchmark(full.c_str(), run, *f, args...)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.02)
        ->Repetitions(comparison_repetitions)
        ->ComputeStatistics("min", fastest)
        ->ReportAggregatesOnly(true);
  }
  return 0;
}

inline benchmark::Counter per_op(const benchmark::State& state, double ops_per_iteration) {
  return benchmark::Counter(static_cast<double>(state.iterations()) * ops_per_iteration,
                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace qf_bench

#endif
