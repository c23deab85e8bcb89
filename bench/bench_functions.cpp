// The five functions' compute routines on both facilities, per call, on the
// inputs of the moment benchmarks (bench_moment.h: q = 1, tolerance 0, 50
// terms) at orders 30 and 60, and the coefficient tables of dunmarra.
#include <cstdint>
#include <string>
#include <vector>

#include "bench_inputs.h"
#include "facility_comparison.h"

namespace {

using qfcmp::routines;

// Benchmarks whole compute routines through a qfcmp::routines table, so the same run function
// times whichever facility the table belongs to. The inputs are built before the timed loop and
// held in one object, because the routines take every argument, scalars included, by pointer.
// Registration happens while the array at the end is initialised, before main runs the registered
// benchmarks.
struct inputs {
  std::ptrdiff_t m;
  std::int32_t p, q = 1, max_terms = 50;
  double tolerance = 0.0;
  std::vector<double> A, b, mu;
  inputs(std::ptrdiff_t m_, std::int32_t p_)
      : m(m_), p(p_), A(qf_bench::symmetric_matrix(m_)), b(qf_bench::weights(m_)),
        mu(qf_bench::mean_vector(m_)) {}
};

void central(benchmark::State& state, const routines& r, std::ptrdiff_t m, std::int32_t p) {
  const inputs in(m, p);
  double moment, bound, terms;
  for (auto _ : state) {
    r.central_ratio_moment(&moment, &bound, &terms, in.A.data(), in.b.data(), &in.p, &in.q,
                           &in.tolerance, &in.max_terms, &in.m);
    benchmark::DoNotOptimize(moment);
  }
  // One operation per iteration, so per_op is the time of a whole call, however many series terms
  // it used.
  state.counters["per_op"] = qf_bench::per_op(state, 1);
}

// One of the three noncentral routines, chosen by its member.
void noncentral(benchmark::State& state, const routines& r, routines::noncentral routines::*f,
                std::ptrdiff_t m, std::int32_t p) {
  const inputs in(m, p);
  double moment, bound, terms;
  for (auto _ : state) {
    (r.*f)(&moment, &bound, &terms, in.A.data(), in.b.data(), in.mu.data(), &in.p, &in.q,
           &in.tolerance, &in.max_terms, &in.m);
    benchmark::DoNotOptimize(moment);
  }
  state.counters["per_op"] = qf_bench::per_op(state, 1);
}

void tables(benchmark::State& state, const routines& r, std::int32_t n, std::int32_t a) {
  const std::vector<double> A = qf_bench::symmetric_matrix(n), d = qf_bench::weights(n),
                            mu = qf_bench::mean_vector(n);
  // n = 30 and a = 4 give 5 x 61 = 305 cells in each table; n = 60 gives 605.
  const std::size_t cells = static_cast<std::size_t>(a + 1) * (2 * n + 1);
  std::vector<double> moment_weight(cells), bound_weight(cells), base(cells);
  for (auto _ : state) {
    r.double_coefficient_tables(moment_weight.data(), bound_weight.data(), base.data(), A.data(),
                                d.data(), mu.data(), &n, &a);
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

// The stored ints are all 0 and only the side effect of the initialisers matters: four functions
// at two orders plus two table sizes make ten names, each registered once per facility.
const int registered[] = {
    at_both_orders("pelvorn", central),
    at_both_orders("trisdane", noncentral, &routines::noncentral_matrix_moment),
    at_both_orders("gavolind", noncentral, &routines::noncentral_convolution_moment),
    at_both_orders("sorbeleth", noncentral, &routines::noncentral_table_moment),
    qf_bench::register_comparison<routines>("dunmarra_n30_a4", tables, std::int32_t{30},
                                            std::int32_t{4}),
    qf_bench::register_comparison_repeated<routines>("dunmarra_n60_a4", slow_repetitions, tables,
                                                     std::int32_t{60}, std::int32_t{4}),
};

}  // namespace
