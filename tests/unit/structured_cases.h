// Structured inputs for the output-bit regression table: diagonal, banded
// and sparse matrices with exact zeros, unit vectors, negated matrices, zero
// and partly zero mean vectors, orders that are not multiples of the blocks
// of the matrix products, m = 1, and, for the coefficient tables, signed
// zeros, infinities and NaNs next to zeros and values that overflow.
//
// run_structured_cases() calls every moment routine on every moment case and
// dunmarra's compute routine on every table case, and hands each call's
// results to a visitor as a name and a list of doubles. The recorder
// (tests/record_structured_outputs.cpp) prints them into
// tests/data/structured_outputs.txt; test_structured_outputs.cpp compares
// them bit for bit with that file.
#ifndef QF_TESTS_STRUCTURED_CASES_H
#define QF_TESTS_STRUCTURED_CASES_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "dunmarra/double_coefficient_tables.h"
#include "gavolind/noncentral_convolution_moment.h"
#include "pelvorn/central_ratio_moment.h"
#include "sorbeleth/noncentral_table_moment.h"
#include "trisdane/noncentral_matrix_moment.h"

namespace qf_structured {

using vec = std::vector<double>;

struct moment_case {
  std::string name;
  vec A, b, mu;  // A column-major m x m, m = b.size()
  std::int32_t p, q;
  double tolerance;
  std::int32_t max_terms;
};

struct table_case {
  std::string name;
  vec A, d, mu;  // A column-major n x n, n = d.size()
  std::int32_t k;
};

inline vec diagonal(const vec& d) {
  const std::size_t n = d.size();
  vec A(n * n, 0.0);
  for (std::size_t i = 0; i < n; ++i) A[i + i * n] = d[i];
  return A;
}

// Symmetric band matrix: value(i, j) for |i - j| <= width, zero elsewhere.
template <class Value>
vec banded(std::ptrdiff_t m, std::ptrdiff_t width, Value value) {
  vec A(m * m, 0.0);
  for (std::ptrdiff_t j = 0; j < m; ++j)
    for (std::ptrdiff_t i = 0; i < m; ++i) {
      const std::ptrdiff_t d = i > j ? i - j : j - i;
      if (d <= width) A[i + j * m] = value(i < j ? i : j, i < j ? j : i);
    }
  return A;
}

// Dense symmetric matrix with a full-precision pattern.
inline vec dense(std::ptrdiff_t m) {
  return banded(m, m, [](std::ptrdiff_t i, std::ptrdiff_t j) {
    return i == j ? 1.0 + 0.1 * static_cast<double>(i) : 0.3 / (1.0 + static_cast<double>(i + 2 * j));
  });
}

// Symmetric with exact zeros wherever (i + 1)(j + 1) mod 5 is not 1 or 4.
inline vec sparse(std::ptrdiff_t m) {
  return banded(m, m, [](std::ptrdiff_t i, std::ptrdiff_t j) {
    const std::ptrdiff_t r = ((i + 1) * (j + 1)) % 5;
    if (i == j) return 0.5 + 0.25 * static_cast<double>(i % 3);
    return r == 1 ? 0.125 * static_cast<double>(1 + (i + j) % 4) : r == 4 ? -0.375 : 0.0;
  });
}

inline vec ramp(std::ptrdiff_t n, double start, double step) {
  vec v(n);
  for (std::ptrdiff_t i = 0; i < n; ++i) v[i] = start + step * static_cast<double>(i);
  return v;
}

inline vec unit(std::ptrdiff_t n, std::ptrdiff_t i, double scale = 1.0) {
  vec v(n, 0.0);
  v[i] = scale;
  return v;
}

inline vec negated(vec v) {
  for (double& x : v) x = -x;
  return v;
}

// Every third element zeroed (starting with the first).
inline vec with_zeros(vec v) {
  for (std::size_t i = 0; i < v.size(); i += 3) v[i] = 0.0;
  return v;
}

inline std::vector<moment_case> moment_cases() {
  const vec tri9 = banded(9, 1, [](std::ptrdiff_t i, std::ptrdiff_t j) {
    return i == j ? 2.0 + 0.125 * static_cast<double>(i) : -1.0;
  });
  const vec penta13 = banded(13, 2, [](std::ptrdiff_t i, std::ptrdiff_t j) {
    return i == j ? (i % 2 == 0 ? 1.5 : -0.75) : 0.25 * static_cast<double>(j - i);
  });
  vec units6(36, 0.0);  // e1 e1' + e4 e4' + (e2 e6' + e6 e2') / 2
  units6[0 + 0 * 6] = 1.0;
  units6[3 + 3 * 6] = 1.0;
  units6[1 + 5 * 6] = 0.5;
  units6[5 + 1 * 6] = 0.5;
  vec pair8(64, 0.0);  // one symmetric pair of off-diagonal elements
  pair8[2 + 6 * 8] = 1.0;
  pair8[6 + 2 * 8] = 1.0;
  return {
      {"diagonal_indefinite_7", diagonal({3, -1, 0.5, 2, -2.5, 1, 4}), {1, 2, 3, 1, 2, 3, 1},
       {0.5, 0, -1, 0, 0.25, 0, 2}, 2, 1, 1e-12, 60},
      {"diagonal_positive_5_p3", diagonal({1, 2, 3, 4, 5}), {5, 4, 3, 2, 1}, unit(5, 2), 3, 2, 0.0,
       50},
      {"tridiagonal_9", tri9, ramp(9, 1, 0.25), with_zeros(ramp(9, -1, 0.3)), 2, 2, -1.0, 40},
      {"pentadiagonal_indefinite_13_p1", penta13, ramp(13, 0.5, 0.125), ramp(13, 0.2, -0.05), 1,
       1, 1e-14, 80},
      {"pentadiagonal_indefinite_13_p3", penta13, ramp(13, 0.5, 0.125), ramp(13, 0.2, -0.05), 3,
       1, -1.0, 12},
      {"sparse_17", sparse(17), ramp(17, 1, 0.0625), with_zeros(ramp(17, 0.5, -0.0625)), 2, 1,
       1e-10, 60},
      {"unit_vectors_6", units6, {1, 1.5, 2, 2.5, 3, 3.5}, unit(6, 1, 0.75), 2, 1, 0.0, 40},
      {"one_pair_8", pair8, ramp(8, 1, 0.5), unit(8, 6), 2, 2, -1.0, 25},
      {"negated_tridiagonal_9_p2", negated(tri9), ramp(9, 1, 0.25), ramp(9, 0.1, 0.1), 2, 1,
       1e-12, 60},
      {"negated_tridiagonal_9_p3", negated(tri9), ramp(9, 1, 0.25), ramp(9, 0.1, 0.1), 3, 1, -1.0,
       30},
      {"zero_mean_dense_10", dense(10), ramp(10, 2, -0.125), vec(10, 0.0), 2, 2, -1.0, 40},
      {"negative_zero_mean_dense_10", dense(10), ramp(10, 2, -0.125), vec(10, -0.0), 2, 1, 1e-12,
       40},
      {"m1", {2.5}, {3}, {0.5}, 2, 1, 1e-15, 60},
      {"m1_negative_p3", {-1.5}, {0.5}, {-2}, 3, 1, -1.0, 20},
      {"m1_zero_mean", {0.75}, {2}, {0.0}, 1, 0, 1e-12, 30},
      {"dense_11", dense(11), ramp(11, 0.75, 0.1), ramp(11, -0.5, 0.1), 2, 1, -1.0, 35},
      {"dense_19_p1", dense(19), ramp(19, 3, -0.125), with_zeros(ramp(19, 0.3, 0.02)), 1, 1,
       1e-12, 60},
      {"equal_weights_8", sparse(8), vec(8, 2.0), ramp(8, 0.1, 0.1), 2, 1, 1e-12, 30},
      {"p0_5", dense(5), ramp(5, 1, 1), ramp(5, 0.5, 0), 0, 1, 1e-13, 60},
      {"q0_6", sparse(6), ramp(6, 1, 0.5), with_zeros(ramp(6, 1, -0.3)), 2, 0, 1e-12, 40},
      {"long_series_4", dense(4), {1, 10, 100, 1000}, {0.5, -0.5, 0, 1}, 2, 1, 1e-20, 400},
      {"several_panels_70", dense(70), ramp(70, 1, 0.03125), with_zeros(ramp(70, 0.2, -0.01)), 2,
       1, -1.0, 4},
      {"several_panels_sparse_67_p1", sparse(67), ramp(67, 2, -0.015625), unit(67, 40, 0.5), 1, 2,
       -1.0, 6},
  };
}

inline std::vector<table_case> table_cases() {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  vec nonsymmetric5(25);
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 5; ++i)
      nonsymmetric5[i + j * 5] = (i - j > 1 || j - i > 2) ? 0.0 : 0.25 * (i + 1) - 0.5 * j;
  vec permutation10(100, 0.0);
  for (int j = 0; j < 10; ++j) permutation10[(j * 3) % 10 + j * 10] = 1.0;
  vec inf_a6 = diagonal({0.5, 0, 0.25, 0, 1, 0});
  inf_a6[1 + 4 * 6] = inf;
  vec nan_a5 = sparse(5);
  nan_a5[3 + 2 * 5] = nan;
  vec signed_zeros6 = sparse(6);
  for (double& x : signed_zeros6)
    if (x == 0.0) x = -0.0;
  vec huge9 = dense(9);
  for (double& x : huge9) x *= 1e300;
  return {
      {"n1", {0.5}, {0.25}, {1}, 2},
      {"diagonal_3", diagonal({2, -1, 0.5}), {0, 1, 0.5}, {1, 0, -2}, 6},
      {"nonsymmetric_band_5", nonsymmetric5, ramp(5, 0.5, -0.25), ramp(5, 1, 0.5), 3},
      {"sparse_7_full_order", sparse(7), {0, 1, 0, 2, 0, -1, 0.5}, unit(7, 3), 14},
      {"zero_matrix_4", vec(16, 0.0), {1, 2, 0, -1}, {0.5, 0, 0, 1}, 8},
      {"infinity_next_to_zeros_6", inf_a6, {0.5, 0, 1, 0, 0.25, 0}, {1, 0, 0, 2, 0, 1}, 4},
      {"nan_5", nan_a5, ramp(5, 1, 0.25), ramp(5, -1, 0.5), 4},
      {"infinite_weight_6", sparse(6), {1, inf, 0, 0.5, 0, 2}, ramp(6, 0.25, 0.25), 3},
      {"infinite_mean_5", diagonal({1, 0, 2, 0, 3}), ramp(5, 0.5, 0.5), {0, inf, 0, 1, 0}, 5},
      {"dense_9_order0", dense(9), ramp(9, 1, -0.25), ramp(9, 0.1, 0.1), 0},
      {"dense_9_order1", dense(9), ramp(9, 1, -0.25), ramp(9, 0.1, 0.1), 1},
      {"dense_9_full_order", dense(9), ramp(9, 1, -0.25), ramp(9, 0.1, 0.1), 18},
      {"permutation_10", permutation10, with_zeros(ramp(10, 1, 0.1)), unit(10, 7, 2), 5},
      {"signed_zeros_6", signed_zeros6, {-0.0, 1, -0.0, 0.5, 0, 2}, {-0.0, 0, 1, -0.0, 0.5, 0},
       12},
      {"overflowing_9", huge9, ramp(9, 1e300, 1e299), ramp(9, 1e200, 0), 6},
      {"several_panels_67", dense(67), with_zeros(ramp(67, 1, 0.01)), ramp(67, 0.5, -0.01), 1},
  };
}

// visit(name, results) for every call, in a fixed order: for each moment
// case pelvorn, trisdane, gavolind, sorbeleth (moment, error bound, terms
// used, status); for each table case the status, then the three tables
// (moment weight, bound weight, base) cell by cell, each cell first holding
// a marker value, so that the cells the routine leaves alone are recorded
// too.
template <class Visit>
void run_structured_cases(Visit visit) {
  const struct {
    const char* name;
    qf::moment_routine f;
  } routines[] = {{"pelvorn", qf::central_ratio_moment},
                  {"trisdane", qf::noncentral_matrix_moment},
                  {"gavolind", qf::noncentral_convolution_moment},
                  {"sorbeleth", qf::noncentral_table_moment}};
  for (const moment_case& c : moment_cases()) {
    const qf::moment_inputs in{c.A.data(),  c.b.data(), c.mu.data(), static_cast<std::ptrdiff_t>(c.b.size()),
                               c.p,         c.q,        c.tolerance, c.max_terms};
    for (const auto& f : routines) {
      double r[3] = {-1, -1, -1};
      const int status = static_cast<int>(f.f(in, qf::moment_results{&r[0], &r[1], &r[2]}));
      visit(c.name + " " + f.name, vec{r[0], r[1], r[2], static_cast<double>(status)});
    }
  }
  for (const table_case& c : table_cases()) {
    const std::int32_t n = static_cast<std::int32_t>(c.d.size());
    const std::int32_t a = c.k < 2 * n ? c.k : 2 * n;
    const std::size_t cells = static_cast<std::size_t>(a + 1) * static_cast<std::size_t>(2 * n + 1);
    vec moment_weight(cells, -12345.0), bound_weight(cells, -12345.0), base(cells, -12345.0);
    const int status = static_cast<int>(qf::double_coefficient_tables(
        qf::table_inputs{c.A.data(), c.d.data(), c.mu.data(), n, a},
        qf::table_results{moment_weight.data(), bound_weight.data(), base.data()}));
    vec all{static_cast<double>(status)};
    all.insert(all.end(), moment_weight.begin(), moment_weight.end());
    all.insert(all.end(), bound_weight.begin(), bound_weight.end());
    all.insert(all.end(), base.begin(), base.end());
    visit(c.name + " dunmarra", all);
  }
}

inline std::uint64_t bits(double x) {
  std::uint64_t u;
  std::memcpy(&u, &x, sizeof u);
  return u;
}

}  // namespace qf_structured

#endif
