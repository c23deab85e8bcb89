// Workloads timed on both binary128 facilities in one run.
//
// A comparison is registered once per facility as "tests/compare/<name>/<facility>"
// with a counter "per_op" (time per multiply-add for a kernel, per call for a
// whole routine); after all runs, main.cpp prints the ratio gcc / soft of
// each name, from the fastest of its repetitions. A new workload needs only
// a run function and one register_comparison call.
#ifndef QF_BENCH_FACILITY_COMPARISON_H
#define QF_BENCH_FACILITY_COMPARISON_H

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "tests/compare/facility_table.h"

#if defined(QF_BENCH_BASELINE)
namespace qfcmp {
routines baseline_routines();
}
#endif

namespace qf_bench {

// The tables compared (qfcmp::facility for the arithmetic and kernels,
// qfcmp::routines for the compute routines), reference first; the routines
// of a baseline tree last, when the build has them (bench/CMakeLists.txt).
template <class Table>
const Table* compared(int i);
template <>
inline const qfcmp::facility* compared<qfcmp::facility>(int i) {
  static const qfcmp::facility gcc = qfcmp::gcc_facility(), soft = qfcmp::soft_facility();
  return i == 0 ? &gcc : i == 1 ? &soft : nullptr;
}
template <>
inline const qfcmp::routines* compared<qfcmp::routines>(int i) {
  static const qfcmp::routines gcc = qfcmp::gcc_routines(), soft = qfcmp::soft_routines();
#if defined(QF_BENCH_BASELINE)
  static const qfcmp::routines baseline = qfcmp::baseline_routines();
  if (i == 2) return &baseline;
#endif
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

// run(state, table, args...) must set state.counters["per_op"]. A workload
// that takes a second or more per call may run fewer repetitions.
template <class Table, class Run, class... Args>
int register_comparison_repeated(const std::string& name, int repetitions, Run run,
                                 Args... args) {
  for (int i = 0; const Table* t = compared<Table>(i); ++i) {
    const std::string full = "tests/compare/" + name + "/" + t->name;
    benchmark::RegisterBenchmark(full.c_str(), run, *t, args...)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.02)
        ->Repetitions(repetitions)
        ->ComputeStatistics("min", fastest)
        ->ReportAggregatesOnly(true);
  }
  return 0;
}

template <class Table, class Run, class... Args>
int register_comparison(const std::string& name, Run run, Args... args) {
  return register_comparison_repeated<Table>(name, comparison_repetitions, run, args...);
}

inline benchmark::Counter per_op(const benchmark::State& state, double ops_per_iteration) {
  return benchmark::Counter(static_cast<double>(state.iterations()) * ops_per_iteration,
                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace qf_bench

#endif
