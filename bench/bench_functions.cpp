// The five functions' compute routines on both facilities, per call, on the
// inputs of the moment benchmarks (bench_moment.h: q = 1, tolerance 0, 50
// terms) and with q = 2 and exactly 40 terms, at orders 30 and 60, and the
// coefficient tables of dunmarra.
#include <cstdint>
#include <string>
#include <vector>

#include "bench_inputs.h"
#include "facility_comparison.h"

namespace {

using qfcmp::routines;

// One of the four moment routines, chosen by its member (the central one
// reads no mu).
// The series settings of a workload.
struct series {
  std::int32_t q;
  double tolerance;
  std::int32_t max_terms;
};
constexpr series moment_series{1, 0.0, 50};  // bench_moment.h's
constexpr series forty_terms{2, -1.0, 40};   // a negative tolerance: exactly 40 terms

void moment_function(benchmark::State& state, const routines& r, routines::moment routines::*f,
                     series s, std::ptrdiff_t m, std::int32_t p) {
  const std::vector<double> A = qf_bench::symmetric_matrix(m), b = qf_bench::weights(m),
                            mu = qf_bench::mean_vector(m);
  const qf::moment_inputs in{A.data(), b.data(), mu.data(), m, p, s.q, s.tolerance, s.max_terms};
  double moment, bound, terms;
  const qf::moment_results out{&moment, &bound, &terms};
  for (auto _ : state) {
    (r.*f)(in, out);
    benchmark::DoNotOptimize(moment);
  }
  state.counters["per_op"] = qf_bench::per_op(state, 1);
}

void tables(benchmark::State& state, const routines& r, std::int32_t n, std::int32_t a) {
  const std::vector<double> A = qf_bench::symmetric_matrix(n), d = qf_bench::weights(n),
                            mu = qf_bench::mean_vector(n);
  const std::size_t cells = static_cast<std::size_t>(a + 1) * (2 * n + 1);
  std::vector<double> moment_weight(cells), bound_weight(cells), base(cells);
  for (auto _ : state) {
    r.double_coefficient_tables(A.data(), d.data(), mu.data(), n, a, moment_weight.data(),
                                bound_weight.data(), base.data());
    benchmark::DoNotOptimize(base.data());
  }
  state.counters["per_op"] = qf_bench::per_op(state, 1);
}

// Each function at order 30 and 60 (p = 2); the order-60 calls take about a
// second on the reference facility, so they repeat fewer times.
constexpr int slow_repetitions = 5;
// args come before the order and p in the call, matching the parameter order of central and
// noncentral; noncentral needs one extra, the member pointer that selects the routine.
template <class Run, class... Args>
int at_both_orders(const std::string& name, Run run, Args... args) {
  // Order 30 keeps the default of 15 repetitions; the order-60 case below runs 5.
  qf_bench::register_comparison<routines>(name + "_m30_p2", run, args..., std::ptrdiff_t{30},
                                          std::int32_t{2});
  return qf_bench::register_comparison_repeated<routines>(
      name + "_m60_p2", slow_repetitions, run, args..., std::ptrdiff_t{60}, std::int32_t{2});
}

// Both series settings of one function: "<name>_m30_p2" and so on for
// moment_series, "<name>_q2_40_m30_p2" for forty_terms.
int both_series(const std::string& name, routines::moment routines::*f) {
  at_both_orders(name, moment_function, f, moment_series);
  return at_both_orders(name + "_q2_40", moment_function, f, forty_terms);
}

const int registered[] = {
    both_series("pelvorn", &routines::central_ratio_moment),
    both_series("trisdane", &routines::noncentral_matrix_moment),
    both_series("gavolind", &routines::noncentral_convolution_moment),
    both_series("sorbeleth", &routines::noncentral_table_moment),
    qf_bench::register_comparison<routines>("dunmarra_n30_a4", tables, std::int32_t{30},
                                            std::int32_t{4}),
    qf_bench::register_comparison_repeated<routines>("dunmarra_n60_a4", slow_repetitions, tables,
                                                     std::int32_t{60}, std::int32_t{4}),
};

}  // namespace
