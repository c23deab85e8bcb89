// gavolind's compute routine and its engine: the power-trace tables filled by
// total degree, the coefficient convolution, and the routine end to end.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "central_cases.h"
#include "core/arith/binary128_ops.h"
#include "gavolind/coefficient_convolution.h"
#include "gavolind/convolution_moment_work.h"
#include "gavolind/noncentral_convolution_moment.h"
#include "gavolind/power_trace_tables.h"
#include "test_support.h"

using qf::b128;
using qf::binary128;
using qf_test::diag;
using qf_test::moment_of;
using qf_test::moment_status;
using qf_test::moment_triple;

namespace {

std::vector<binary128> quad(const std::vector<double>& v) {
  std::vector<binary128> out;
  for (double x : v) out.push_back(b128(x));
  return out;
}

// The engine's arrays for diagonal numerators, the shrunk weights c (already
// 1 - b/max b) and mu; tables of p + max_terms + 1 columns, zero-filled.
struct trace_setup {
  std::ptrdiff_t m;
  int p;
  std::vector<binary128> A1, absolute, c, mu, rows, T, t;
  std::vector<binary128> slices, vectors, forms, bound_slices, bound_vectors, bound_forms;
  std::vector<binary128> g, g_bound;
  qf::power_trace_engine e;

  trace_setup(const std::vector<double>& a1, const std::vector<double>& abs_a1,
              const std::vector<double>& c_in, const std::vector<double>& mu_in, int p_in,
              int max_terms)
      : trace_setup(quad(diag(a1)), quad(diag(abs_a1)), c_in, mu_in, p_in, max_terms) {}
  // The same for full m x m numerators (column-major); absolute empty
  // outside the absolute_bound case.
  trace_setup(const std::vector<binary128>& a1, const std::vector<binary128>& abs_a1,
              const std::vector<double>& c_in, const std::vector<double>& mu_in, int p_in,
              int max_terms)
      : m(static_cast<std::ptrdiff_t>(c_in.size())), p(p_in), A1(a1), absolute(abs_a1),
        c(quad(c_in)), mu(quad(mu_in)) {
    const std::size_t mm = m * m, n = p + 1;
    rows.resize(mm);
    T.resize(mm);
    t.resize(m);
    slices.resize(mm * n);
    vectors.resize(m * n);
    forms.resize(n);
    bound_slices.resize(mm * n);
    bound_vectors.resize(m * n);
    bound_forms.resize(n);
    g.assign(n * (p + max_terms + 1), qf::b128_zero());
    g_bound = g;
    binary128 delta = qf::b128_zero();
    for (binary128 x : mu) delta = delta + x * x;
    const bool absolute_bound = !abs_a1.empty();
    e = qf::power_trace_engine{
        m,
        p,
        c.data(),
        mu.data(),
        delta,
        rows.data(),
        T.data(),
        t.data(),
        {A1.data(), slices.data(), vectors.data(), forms.data(), g.data(),
         absolute_bound ? nullptr : g_bound.data(), false},
        {absolute.data(), bound_slices.data(), bound_vectors.data(), bound_forms.data(),
         g_bound.data(), nullptr, true},
        absolute_bound};
    qf::power_trace_start(e);
    qf::power_trace_build_up(e);
  }
  binary128 at(const std::vector<binary128>& table, int i, int j) const {
    return table[i + j * (p + 1)];
  }
  // Every cell of total degree above s is still +0.
  void expect_zero_beyond(int s) const {
    const int columns = static_cast<int>(g.size()) / (p + 1);
    for (int j = 0; j < columns; ++j)
      for (int i = 0; i <= p; ++i)
        if (i + j > s || i + j == 0) {
          EXPECT_SAME_B128(qf::b128_zero(), at(g, i, j)) << "g cell " << i << "," << j;
          EXPECT_SAME_B128(qf::b128_zero(), at(g_bound, i, j)) << "g' cell " << i << "," << j;
        }
  }
};

// The example data: A = diag(2, 1), b = (1, 2), mu = (1, 1), so A1 = diag(1, 0.5),
// the shrunk weights (0.5, 0) and mu'mu = 2.
const std::vector<double> example_A1 = {1, 0.5}, example_c = {0.5, 0}, example_mu = {1, 1};

struct cell {
  int i, j;
  double g, g_bound;
};

void expect_cells(const trace_setup& s, const std::vector<cell>& cells) {
  for (const cell& x : cells) {
    SCOPED_TRACE(::testing::Message() << "cell " << x.i << "," << x.j);
    EXPECT_SAME_B128(b128(x.g), s.at(s.g, x.i, x.j));
    EXPECT_SAME_B128(b128(x.g_bound), s.at(s.g_bound, x.i, x.j));
  }
}

TEST(PowerTraceTables, DegreeZeroNumeratorOnlyShrinks) {
  trace_setup s(example_A1, {}, example_c, example_mu, 0, 2);
  s.expect_zero_beyond(0);
  qf::power_trace_advance(s.e, 1);
  expect_cells(s, {{0, 1, -1, 3}});
  s.expect_zero_beyond(1);
  qf::power_trace_advance(s.e, 2);
  expect_cells(s, {{0, 1, -1, 3}, {0, 2, -0.25, 1.75}});
  // Slice 1 is (I - D)^2, vector 1 is (I - D)^2 mu.
  EXPECT_SAME_B128(b128(0.25), s.slices[0]);
  EXPECT_SAME_B128(qf::b128_zero(), s.slices[3]);
  EXPECT_SAME_B128(b128(0.25), s.vectors[0]);
  EXPECT_SAME_B128(qf::b128_zero(), s.vectors[1]);
}

TEST(PowerTraceTables, DegreeOneBuildUpAndAdvance) {
  trace_setup s(example_A1, {}, example_c, example_mu, 1, 2);
  expect_cells(s, {{1, 0, 3, 3}, {0, 1, -1, 3}});
  s.expect_zero_beyond(1);
  qf::power_trace_advance(s.e, 1);
  expect_cells(s, {{1, 0, 3, 3}, {0, 1, -1, 3}, {1, 1, 0, 6}, {0, 2, -0.25, 1.75}});
  s.expect_zero_beyond(2);
}

TEST(PowerTraceTables, IndefiniteNumeratorRunsTheBoundingChain) {
  // A = diag(2, -1): A1 = diag(1, -0.5), |A1| = diag(1, 0.5).
  trace_setup s({1, -0.5}, {1, 0.5}, example_c, example_mu, 1, 2);
  expect_cells(s, {{1, 0, 1, 3}, {0, 1, -1, 3}});
  qf::power_trace_advance(s.e, 1);
  expect_cells(s, {{1, 0, 1, 3}, {0, 1, -1, 3}, {1, 1, 2, 6}, {0, 2, -0.25, 1.75}});
  s.expect_zero_beyond(2);
}

TEST(PowerTraceTables, ZeroMeanGivesTracesInBothTables) {
  trace_setup s({1, 0.5}, {}, example_c, {0, 0}, 2, 1);
  expect_cells(s, {{1, 0, 1.5, 1.5}, {0, 1, 0.5, 0.5}, {2, 0, 1.25, 1.25}, {1, 1, 1, 1},
                   {0, 2, 0.25, 0.25}});
  s.expect_zero_beyond(2);
  qf::power_trace_advance(s.e, 1);
  for (std::size_t x = 0; x < s.g.size(); ++x) EXPECT_SAME_B128(s.g[x], s.g_bound[x]);
  // trace(A_{2,1}) = 3 (0.5) + 0 = 1.5 (the sums of products of two A1 and one I - D).
  expect_cells(s, {{2, 1, 1.5, 1.5}, {1, 2, 0.75, 0.75}});
  s.expect_zero_beyond(3);
}

TEST(PowerTraceTables, NoTermsFillsOnlyTheBuildUpDegrees) {
  trace_setup s(example_A1, {}, example_c, example_mu, 1, 0);
  ASSERT_EQ(2u * 2u, s.g.size());
  expect_cells(s, {{1, 0, 3, 3}, {0, 1, -1, 3}});
  s.expect_zero_beyond(1);
}

TEST(PowerTraceTables, FullWeightZeroesItsRowOfTheShrunkPowers) {
  // c_2 = 0: row 2 of A_{0,j} is +0 for j >= 1 (slice 2 holds A_{0,1} after the build-up).
  trace_setup s(example_A1, {}, example_c, example_mu, 1, 1);
  EXPECT_SAME_B128(b128(0.5), s.slices[4 + 0]);
  EXPECT_SAME_B128(qf::b128_zero(), s.slices[4 + 1]);
  EXPECT_SAME_B128(qf::b128_zero(), s.slices[4 + 2]);
  EXPECT_SAME_B128(qf::b128_zero(), s.slices[4 + 3]);
}

// Past degree p the engine keeps only the diagonal of slice 1; each of its
// elements must still be what the full recursion A_{p,j} = M A_{p-1,j} +
// N A_{p,j-1} gives, with full matrix products, for a dense M of an order
// that is not a multiple of the product's blocks, in both chains.
TEST(PowerTraceTables, TopSliceDiagonalIsThatOfTheFullRecursion) {
  const std::ptrdiff_t m = 11;
  std::vector<binary128> A1(m * m), absolute(m * m);
  for (std::ptrdiff_t j = 0; j < m; ++j)
    for (std::ptrdiff_t i = 0; i < m; ++i) {
      const binary128 x = b128((i + 2 * j) % 5 - 2.0) / b128(9.0 + i + j);
      A1[i + j * m] = x;
      absolute[i + j * m] = x > qf::b128_zero() ? x : -x;
    }
  std::vector<double> c(m), mu(m);
  for (std::ptrdiff_t r = 0; r < m; ++r) {
    c[r] = r == 3 ? 0.0 : 1.0 / (2.0 + r);
    mu[r] = r % 4 == 1 ? 0.0 : 0.3 - 0.1 * r;
  }
  for (int p : {1, 2, 3}) {
    for (bool absolute_bound : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "p " << p << " absolute_bound " << absolute_bound);
      const int terms = 6;
      trace_setup s(A1, absolute_bound ? absolute : std::vector<binary128>{}, c, mu, p, terms);
      std::vector<qf::power_trace_chain*> chains = {&s.e.moment};
      if (absolute_bound) chains.push_back(&s.e.bound);
      const std::size_t mm = m * m;
      // The full slice 1 of each chain, carried along beside the engine.
      std::vector<std::vector<binary128>> full;
      for (const qf::power_trace_chain* ch : chains) full.emplace_back(ch->slices, ch->slices + mm);
      for (int J = 1; J <= terms; ++J) {
        std::vector<std::vector<binary128>> second;
        for (const qf::power_trace_chain* ch : chains)
          second.emplace_back(ch->slices + mm, ch->slices + 2 * mm);
        qf::power_trace_advance(s.e, J);
        for (std::size_t h = 0; h < chains.size(); ++h) {
          std::vector<binary128> T(mm);
          qf::binary128_matmul(chains[h]->numerator, m, m, second[h].data(), m, T.data());
          for (std::size_t x = 0; x < mm; ++x)
            full[h][x] = qf::b128_add_product(T[x], s.rows[x], full[h][x]);
          for (std::ptrdiff_t r = 0; r < m; ++r)
            EXPECT_SAME_B128(full[h][r + r * m], chains[h]->slices[r + r * m])
                << "chain " << h << " degree " << p + J << " element " << r;
        }
      }
    }
  }
}

// Coefficient tables for given trace tables of p + 1 rows and p + columns
// columns; zero-filled as the routine acquires them.
struct convolution_setup {
  int p, columns;
  std::vector<binary128> g, g_bound, d, d_bound;
  qf::convolution_tables t;
  binary128 S;
  convolution_setup(const std::vector<binary128>& g_in, const std::vector<binary128>& gb_in,
                    int p_in, int columns_in, double amax = 1.0)
      : p(p_in), columns(columns_in), g(g_in), g_bound(gb_in),
        d((p_in + 1) * columns_in, qf::b128_zero()), d_bound(d) {
    t = qf::convolution_tables{g.data(), g_bound.data(), d.data(), d_bound.data(), p};
    qf::convolution_start(t, b128(amax), &S);
    for (int j = 1; j < columns; ++j) qf::convolution_column(t, j);
  }
  binary128 at(const std::vector<binary128>& table, int i, int j) const {
    return table[i + j * (p + 1)];
  }
};

TEST(CoefficientConvolution, ExampleTablesAreExact) {
  trace_setup s(example_A1, {}, example_c, example_mu, 1, 2);
  qf::power_trace_advance(s.e, 1);
  qf::power_trace_advance(s.e, 2);
  convolution_setup c(s.g, s.g_bound, 1, 3);
  const struct {
    int i, j;
    double d, d_bound;
  } expected[] = {{0, 0, 1, 1},          {1, 0, 1.5, 1.5},         {0, 1, -0.5, 1.5},
                  {1, 1, -0.75, 3.75},   {0, 2, 0.0625, 1.5625},   {1, 2, 0.09375, 5.59375}};
  for (const auto& x : expected) {
    SCOPED_TRACE(::testing::Message() << "cell " << x.i << "," << x.j);
    EXPECT_SAME_B128(b128(x.d), c.at(c.d, x.i, x.j));
    EXPECT_SAME_B128(b128(x.d_bound), c.at(c.d_bound, x.i, x.j));
  }
}

TEST(CoefficientConvolution, CellAddsItsProductsInOrderFromPlusZero) {
  // p = 1, g(1,0) = 2, g(0,1) = 2^-113, g(1,1) = 1: d(1,1) = ((1 + P) + P) / 4
  // with P = 2^-113, half an ulp of 1, so each addition rounds back to 1;
  // adding the two P first would give (1 + 2^-112) / 4.
  const double tiny = std::ldexp(1.0, -113);
  std::vector<binary128> g = quad({0, 2, tiny, 1});
  convolution_setup c(g, g, 1, 2);
  EXPECT_SAME_B128(b128(1.0), c.at(c.d, 1, 0));
  EXPECT_SAME_B128(b128(tiny / 2), c.at(c.d, 0, 1));
  EXPECT_SAME_B128(b128(0.25), c.at(c.d, 1, 1));

  // A single product -0 added to the starting +0 gives +0.
  convolution_setup z(quad({0, -0.0}), quad({0, -0.0}), 0, 2);
  EXPECT_SAME_B128(qf::b128_zero(), z.at(z.d, 0, 1));
}

TEST(CoefficientConvolution, ColumnZeroCarriesThePrefactorDegreeFactors) {
  // g(1, 0) = 2 alone: d(i, 0) = 1/i! up to rounding, later columns +0;
  // S = (2 x 2)(4 x 2)(6 x 2) for AMAX = 2.
  const int p = 3, columns = 3;
  std::vector<binary128> g((p + 1) * (p + columns), qf::b128_zero());
  g[1] = b128(2);
  convolution_setup c(g, g, p, columns, 2.0);
  EXPECT_SAME_B128(b128(384), c.S);
  const double factorial[] = {1, 1, 2, 6};
  for (int i = 0; i <= p; ++i) {
    EXPECT_NEAR(1.0 / factorial[i], qf::to_double(c.at(c.d, i, 0)), 1e-16);
    for (int j = 1; j < columns; ++j) {
      EXPECT_SAME_B128(qf::b128_zero(), c.at(c.d, i, j));
      EXPECT_SAME_B128(qf::b128_zero(), c.at(c.d_bound, i, j));
    }
  }
}

TEST(CoefficientConvolution, SingleShrinkTraceGivesTheExponentialSeries) {
  // g(0, 1) = 2x alone: d(0, j) = x^j / j!, rows i >= 1 stay +0.
  const int p = 2, columns = 6;
  const double x = 0.75;
  std::vector<binary128> g((p + 1) * (p + columns), qf::b128_zero());
  g[0 + 1 * (p + 1)] = b128(2 * x);
  convolution_setup c(g, g, p, columns);
  double term = 1;
  for (int j = 0; j < columns; ++j) {
    if (j > 0) term *= x / j;
    EXPECT_NEAR(term, qf::to_double(c.at(c.d, 0, j)), 1e-16) << "column " << j;
    for (int i = 1; i <= p; ++i) EXPECT_SAME_B128(qf::b128_zero(), c.at(c.d, i, j));
  }
}

// The routine through its work arrays, so that the tables can be inspected.
struct routine_call {
  qf::convolution_moment_work w;
  moment_triple r{-1, -1, -1};
  qf::compute_status status;
  routine_call(const std::vector<double>& A, const std::vector<double>& b,
               const std::vector<double>& mu, int p, int q, double tol, int max_terms) {
    status = qf::convolution_moment_run(qf_test::moment_inputs_of(A, b, mu, p, q, tol, max_terms),
                                        qf_test::results_into(&r), w);
  }
};

TEST(NoncentralConvolutionMoment, ExactCases) {
  const std::vector<double> S = {2, 1, 1, 3}, indefinite = {1, 2, 2, -1};
  const struct {
    std::vector<double> A, b, mu;
    int p, q;
    double tol;
    int max_terms;
    double moment, terms_used;
  } rows[] = {
      // the series 1.5 - 0.375 + 0.03125 of the example data
      {diag({2, 1}), {1, 2}, {1, 1}, 1, 1, 1e-30, 2, 1.15625, 2},
      // q = 0: E[(x'Ax)^p] = trace(A) + mu'A mu, and its square plus 2 trace(A^2) + 4 mu'A^2 mu
      {S, {1, 2}, {0.5, -1}, 1, 0, 1e-10, 100, 7.5, 0},
      {S, {1, 2}, {0.5, -1}, 2, 0, 1e-10, 100, 111.25, 0},
      {indefinite, {1, 2}, {0.5, -1}, 1, 0, 1e-10, 100, -2.75, 0},
      // equal weights: every coefficient after index 0 is zero
      {S, {1, 1}, {0, 0}, 1, 1, 1e-10, 100, 2.5, 0},
      {S, {1, 2}, {0.5, -1}, 0, 0, 1e-10, 100, 1, 0},
      // A = 0: exactly 0
      {std::vector<double>(4, 0.0), {1, 2}, {0.5, -1}, 2, 1, 1e-10, 100, 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::Message() << "p=" << row.p << " q=" << row.q << " A0=" << row.A[0]);
    const moment_triple r = moment_of(qf::noncentral_convolution_moment, row.A, row.b, row.mu,
                                      row.p, row.q, row.tol, row.max_terms);
    EXPECT_SAME_DOUBLE(row.moment, r.moment);
    EXPECT_SAME_DOUBLE(row.terms_used, r.terms_used);
    if (row.q == 0) {
      EXPECT_EQ(0.0, r.error_bound);
    }
  }
}

TEST(NoncentralConvolutionMoment, ScalarSeriesLeavesLaterColumnsZero) {
  const struct {
    int p;
    double moment, terms_used;
  } rows[] = {{1, 1.5, 14}, {2, 6.705, 15}};
  const int max_terms = 400;
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::Message() << "p=" << row.p);
    routine_call c({3}, {2}, {0.7}, row.p, 1, 1e-20, max_terms);
    ASSERT_EQ(qf::compute_status::ok, c.status);
    EXPECT_SAME_DOUBLE(row.moment, c.r.moment);
    EXPECT_SAME_DOUBLE(row.terms_used, c.r.terms_used);
    EXPECT_LT(c.r.error_bound, 1e-20);
    const int n = row.p + 1, K = static_cast<int>(row.terms_used);
    // The tables grow with the terms used: room for index K, never past max_terms.
    const int held = static_cast<int>(c.w.coefficients.size()) / n;
    ASSERT_EQ(static_cast<std::size_t>(n * held), c.w.coefficients.size());
    ASSERT_GT(held, K);
    ASSERT_LE(held, max_terms + 1);
    ASSERT_EQ(static_cast<std::size_t>(n * (row.p + held)), c.w.trace_table.size());
    for (int j = 0; j < held; ++j)
      for (int i = 0; i < n; ++i) {
        const binary128 d = c.w.coefficients[i + j * n], db = c.w.bound_coefficients[i + j * n];
        if (j > K) {
          EXPECT_SAME_B128(qf::b128_zero(), d) << "column " << j;
          EXPECT_SAME_B128(qf::b128_zero(), db) << "column " << j;
        }
      }
    for (int j = 0; j < row.p + held; ++j)
      for (int i = 0; i < n; ++i)
        if (i + j > row.p + K) {
          EXPECT_SAME_B128(qf::b128_zero(), c.w.trace_table[i + j * n]);
          EXPECT_SAME_B128(qf::b128_zero(), c.w.bound_trace_table[i + j * n]);
        }
  }
}

TEST(NoncentralConvolutionMoment, BoundingChainArraysOnlyForIndefiniteOddPowers) {
  routine_call indefinite({1, 2, 2, -1}, {1, 2}, {0.5, -1}, 1, 0, 1e-10, 100);
  EXPECT_SAME_DOUBLE(-2.75, indefinite.r.moment);
  EXPECT_TRUE(indefinite.w.absolute.acquired());
  EXPECT_TRUE(indefinite.w.bound_mean_forms.acquired());
  EXPECT_TRUE(indefinite.w.bound_slices.acquired());
  EXPECT_TRUE(indefinite.w.bound_vectors.acquired());
  routine_call definite({2, 1, 1, 3}, {1, 2}, {0.5, -1}, 1, 0, 1e-10, 100);
  EXPECT_FALSE(definite.w.absolute.acquired());
  EXPECT_FALSE(definite.w.bound_slices.acquired());
}

TEST(NoncentralConvolutionMoment, NoTermsAfterIndexZero) {
  routine_call c(diag({2, 1}), {1, 2}, {1, 1}, 1, 1, 1e-30, 0);
  ASSERT_EQ(qf::compute_status::ok, c.status);
  EXPECT_SAME_DOUBLE(0.0, c.r.terms_used);
  EXPECT_SAME_DOUBLE(1.5, c.r.moment);  // S0 d(1, 0) with S0 = 1
  EXPECT_EQ(2u, c.w.coefficients.size());
  EXPECT_EQ(4u, c.w.trace_table.size());
}

// A zero weight makes the bound total infinite and the bound NaN, which says
// nothing about the truncation: the series runs to the term limit and
// returns the NaN rather than stopping as converged after index 0.
TEST(NoncentralConvolutionMoment, ZeroWeightRunsToTheTermLimit) {
  const moment_triple r = moment_of(qf::noncentral_convolution_moment, {2, 1, 1, 3}, {1, 0},
                                    {0.5, -1}, 1, 1, 1e-10, 100);
  EXPECT_TRUE(std::isnan(r.error_bound));
  EXPECT_SAME_DOUBLE(100.0, r.terms_used);
}

// The term ratio after index K, S0 (q)_{K+1} / (H)_{K+1}, in double.
double term_ratio(const qf_test::central_case& k, int K) {
  const int m = static_cast<int>(k.b.size());
  double amax = 0, bmax = 0;
  for (double a : k.a) amax = std::fmax(amax, std::fabs(a));
  for (double b : k.b) bmax = std::fmax(bmax, b);
  double R = 1;
  for (int l = 1; l <= k.p; ++l) R *= 2 * l * amax;
  for (int l = 1; l <= k.q; ++l) R /= (m + 2 * k.p - 2 * l) * bmax;
  const double H = m / 2.0 + k.p;
  for (int j = 0; j <= K; ++j) R *= (k.q + j) / (H + j);
  return R;
}

// With mu = 0 the series is the central one: the same index and moment as
// pelvorn's table, the error bound equal up to the rounding of the bound total
// (taken here from traces in binary128, there from eigenvalues in double),
// which enters the error bound times the term ratio.
TEST(NoncentralConvolutionMoment, ZeroMeanReproducesTheCentralTable) {
  for (const qf_test::central_case& k : qf_test::central_diagonal_cases()) {
    SCOPED_TRACE(::testing::Message() << "p=" << k.p << " q=" << k.q << " a0=" << k.a[0]
                                      << " max_terms=" << k.max_terms);
    const std::vector<double> mu(k.b.size(), 0.0);
    const moment_triple r = moment_of(qf::noncentral_convolution_moment, diag(k.a), k.b, mu, k.p,
                                      k.q, k.tolerance, k.max_terms);
    EXPECT_SAME_DOUBLE(k.expected.moment, r.moment);
    EXPECT_SAME_DOUBLE(k.expected.terms_used, r.terms_used);
    const double rounding = 1e-13 * term_ratio(k, static_cast<int>(r.terms_used));
    EXPECT_NEAR(k.expected.error_bound, r.error_bound, rounding);
  }
}

TEST(NoncentralConvolutionMoment, TablesTooLargeFailCleanly) {
  // (p + 1)(p + max_terms + 1) binary128 values overflow the byte count, and
  // p + max_terms + 1 passes 2^32.
  const struct {
    std::int32_t p, max_terms;
  } rows[] = {{2147483647, 2147483647}, {1000000000, 2147483647}, {2147483647, 0}};
  for (const auto& row : rows) {
    moment_triple r{-1, -1, -1};
    EXPECT_EQ(qf::compute_status::out_of_memory,
              moment_status(qf::noncentral_convolution_moment, {2}, {1}, {0.5}, row.p, 0, 1e-10,
                            row.max_terms, &r));
    EXPECT_SAME_DOUBLE(-1.0, r.moment);
    EXPECT_SAME_DOUBLE(-1.0, r.terms_used);
  }
}

// The four tables are reserved for max_terms terms, but a call touches only
// the columns its series reaches: zero-filled arrays come untouched from the
// allocator, so reserving 1 GB adds next to nothing to the resident size.
long peak_resident_kb() {
  rusage u;
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

TEST(NoncentralConvolutionMoment, ZeroFilledTablesAreNotTouchedWhenReserved) {
  const long before = peak_resident_kb();
  qf::work_array<binary128> table;
  ASSERT_TRUE(table.acquire_zeroed(2, std::ptrdiff_t{1} << 25));  // 1 GiB
  EXPECT_SAME_B128(qf::b128_zero(), table[0]);
  EXPECT_SAME_B128(qf::b128_zero(), table[(std::ptrdiff_t{2} << 25) - 1]);
  EXPECT_LT(peak_resident_kb() - before, 64 * 1024);
}

}  // namespace
