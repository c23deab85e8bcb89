// The binary128 kernels on both facilities: the matrix product at two
// orders, the matrix-vector product, the dot product and the elementwise
// chains, on full-precision values (doubles divided by 3).
#include <cstddef>
#include <vector>

#include "bench_inputs.h"
#include "facility_comparison.h"

namespace {

using qfcmp::block128;
using qfcmp::facility;

// Times single kernels through a qfcmp::facility table. Operands start as doubles, are divided by
// 3 in the arithmetic of the facility being timed, and are stored in block128 arrays, which that
// facility's kernels then read as their own binary128 type. This preparation stays outside the
// timed loops, and each run function reports per_op from its own count of work per call.
block128 full_precision(const facility& f, const std::vector<double>& v) {
  block128 b(static_cast<std::ptrdiff_t>(v.size()));
  const qfcmp::raw128 three = f.from_double(3.0);
  for (std::size_t i = 0; i < v.size(); ++i)
    b.set(static_cast<std::ptrdiff_t>(i), f.div(f.from_double(v[i]), three));
  return b;
}

// The index is reduced modulo period, so values stay bounded whatever n is: start 0.5, step -1e-3
// and period 89 run from 0.5 down to 0.412 and repeat.
std::vector<double> ramp(std::ptrdiff_t n, double start, double step, int period) {
  std::vector<double> v(n);
  for (std::ptrdiff_t i = 0; i < n; ++i) v[i] = start + step * static_cast<double>(i % period);
  return v;
}

void matmul(benchmark::State& state, const facility& f, std::ptrdiff_t m, std::ptrdiff_t c) {
  const block128 X = full_precision(f, qf_bench::symmetric_matrix(m));
  const block128 Y = full_precision(f, ramp(m * c, 0.5, -1e-3, 89));
  block128 T(m * c);
  for (auto _ : state) {
    f.matmul(X.data(), m, m, Y.data(), c, T.data());
    // The result lies in T's memory rather than in a returned value, so the compiler is made to
    // treat those stores as observed.
    benchmark::ClobberMemory();
  }
  // Each of the m x c results sums m products: m = c = 64 counts 262144 multiply-adds per call.
  state.counters["per_op"] = qf_bench::per_op(state, static_cast<double>(m * m * c));
}

void dot(benchmark::State& state, const facility& f, std::ptrdiff_t n) {
  // The periods 97 and 89 share no factor, so no pairing of x and y values recurs within the 200
  // elements registered.
  const block128 x = full_precision(f, ramp(n, 1.0, 1e-3, 97));
  const block128 y = full_precision(f, ramp(n, 0.5, -1e-3, 89));
  for (auto _ : state) {
    qfcmp::raw128 s = f.dot(x.data(), y.data(), n);
    benchmark::DoNotOptimize(s);
  }
  state.counters["per_op"] = qf_bench::per_op(state, static_cast<double>(n));
}

// out := (((a X) + (b Y)) + T) + (R G), per element (four operations of the
// kind counted, plus three).
void four_terms(benchmark::State& state, const facility& f, std::ptrdiff_t n) {
  const block128 X = full_precision(f, ramp(n, 1.0, 1e-3, 97));
  const block128 Y = full_precision(f, ramp(n, 0.5, -1e-3, 89));
  const block128 T = full_precision(f, ramp(n, 0.25, 1e-3, 83));
  const block128 R = full_precision(f, ramp(n, 0.75, 1e-3, 79));
  const block128 G = full_precision(f, ramp(n, 1.5, -1e-3, 73));
  block128 out(n);
  const qfcmp::raw128 a = f.from_double(0.3), b = f.from_double(-0.7);
  for (auto _ : state) {
    f.four_terms_loop(out.data(), a, X.data(), b, Y.data(), T.data(), R.data(), G.data(), n);
    benchmark::ClobberMemory();
  }
  // Counts elements, so per_op covers the whole chain for one element, not a single multiply-add.
  state.counters["per_op"] = qf_bench::per_op(state, static_cast<double>(n));
}

// The last argument of the matmul entries is the column count c; c = 1 turns the product into
// matrix-vector.
const int registered[] = {
    qf_bench::register_comparison<facility>("matmul_64", matmul, std::ptrdiff_t{64}, std::ptrdiff_t{64}),
    qf_bench::register_comparison<facility>("matmul_200", matmul, std::ptrdiff_t{200}, std::ptrdiff_t{200}),
    qf_bench::register_comparison<facility>("matvec_200", matmul, std::ptrdiff_t{200}, std::ptrdiff_t{1}),
    qf_bench::register_comparison<facility>("dot_200", dot, std::ptrdiff_t{200}),
    qf_bench::register_comparison<facility>("four_terms_4096", four_terms, std::ptrdiff_t{4096}),
};

}  // namespace
