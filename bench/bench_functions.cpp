// The five functions' compute routines on both facilities, per call, on the
// inputs of the moment benchmarks (bench_moment.h: q = 1, tolerance 0, 50
// terms) and the coefficient tables of dunmarra.
#include <cstdint>
#include <vector>

#include "bench_inputs.h"
#include "facility_comparison.h"

namespace {

using qfcmp::routines;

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
  const std::size_t cells = static_cast<std::size_t>(a + 1) * (2 * n + 1);
  std::vector<double> moment_weight(cells), bound_weight(cells), base(cells);
  for (auto _ : state) {
    r.double_coefficient_tables(moment_weight.data(), bound_weight.data(), base.data(), A.data(),
                                d.data(), mu.data(), &n, &a);
    benchmark::DoNotOptimize(base.data());
  }
  state.counters["per_op"] = qf_bench::per_op(state, 1);
}

const std::ptrdiff_t m = 30;
const std::int32_t p = 2;
const int registered[] = {
    qf_bench::register_comparison<routines>("pelvorn_m30_p2", central, m, p),
    qf_bench::register_comparison<routines>("trisdane_m30_p2", noncentral,
                                            &routines::noncentral_matrix_moment, m, p),
    qf_bench::register_comparison<routines>("gavolind_m30_p2", noncentral,
                                            &routines::noncentral_convolution_moment, m, p),
    qf_bench::register_comparison<routines>("sorbeleth_m30_p2", noncentral,
                                            &routines::noncentral_table_moment, m, p),
    qf_bench::register_comparison<routines>("dunmarra_n30_a4", tables, std::int32_t{30},
                                            std::int32_t{4}),
};

}  // namespace
