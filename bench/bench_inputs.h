// Deterministic inputs for the benchmarks: a symmetric indefinite matrix and
// positive weights of any order m.
#ifndef QF_BENCH_INPUTS_H
#define QF_BENCH_INPUTS_H

#include <cstddef>
#include <vector>

namespace qf_bench {

// Fills matrices and vectors from index formulas with no random numbers, so benchmarks of the same
// order work on identical values.
inline std::vector<double> symmetric_matrix(std::ptrdiff_t m) {
  std::vector<double> A(m * m);
  for (std::ptrdiff_t j = 0; j < m; ++j)
    for (std::ptrdiff_t i = 0; i <= j; ++i) {
      // Off-diagonal entries lie between -0.25 and 0.25: i = 0, j = 1 gives 0.05 x 3 - 0.25 =
      // -0.1.
      const double v = (i == j) ? 1.0 + 0.1 * static_cast<double>(i)
                                : 0.05 * static_cast<double>((i * 7 + j * 3) % 11) - 0.25;
      A[i + j * m] = v;
      A[j + i * m] = v;
    }
  return A;
}

inline std::vector<double> weights(std::ptrdiff_t m) {
  std::vector<double> b(m);
  // Cycles through 1, 1.5, 2, 2.5 and 3, so the weights stay positive for any m.
  for (std::ptrdiff_t i = 0; i < m; ++i) b[i] = 1.0 + 0.5 * static_cast<double>(i % 5);
  return b;
}

inline std::vector<double> mean_vector(std::ptrdiff_t m) {
  std::vector<double> mu(m);
  // Steps from 0.3 down to -0.3, then repeats every seven entries.
  for (std::ptrdiff_t i = 0; i < m; ++i) mu[i] = 0.3 - 0.1 * static_cast<double>(i % 7);
  return mu;
}

}  // namespace qf_bench

#endif
