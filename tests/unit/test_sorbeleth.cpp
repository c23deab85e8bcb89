// sorbeleth's compute routine and its engine: the table-driven series with
// its two sliding windows, and the routine end to end.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "central_cases.h"
#include "core/series/coefficient_tables.h"
#include "pelvorn/central_ratio_moment.h"
#include "sorbeleth/noncentral_table_moment.h"
#include "sorbeleth/table_driven_series.h"
#include "test_support.h"
#include "trisdane/noncentral_matrix_moment.h"

using qf::b128;
using qf::binary128;
using qf_test::b128_vector;
using qf_test::diag;
using qf_test::expect_same;
using qf_test::moment_of;
using qf_test::moment_status;
using qf_test::moment_triple;

namespace {

const binary128 not_a_number = b128(std::numeric_limits<double>::quiet_NaN());

// An engine over caller tables: windows in the start state, scratch for the
// slide.
struct series_setup {
  std::ptrdiff_t m;
  int p, K;
  b128_vector W, P, Wb, Pb, Y, Yb, scratch;
  qf::table_series e;

  series_setup(std::ptrdiff_t m_in, int p_in, const b128_vector& weight, const b128_vector& base,
               const b128_vector& bound_weight, const b128_vector& bound_base)
      : m(m_in),
        p(p_in),
        K(p_in < 2 * m_in ? p_in : static_cast<int>(2 * m_in)),
        W(weight),
        P(base),
        Wb(bound_weight),
        Pb(bound_base) {
    Y.assign((p + 1) * (2 * m + 1), qf::b128_zero());
    Y[0] = qf::b128_one();
    Yb = Y;
    scratch.assign((p + 1) * 2 * m, not_a_number);
    e = qf::table_series{
        m, p, K, {W.data(), P.data(), Y.data()}, {Wb.data(), Pb.data(), Yb.data()}, scratch.data(),
        0};
  }
  binary128 window(const b128_vector& y, int n, std::ptrdiff_t w) const {
    return y[n + w * (p + 1)];
  }
};

// Tables of (K + 1) x (2m + 1) cells from a generator, NaN in every cell that
// the series must not read: (0, 0), column 2m and l + j > 2m.
template <class F>
b128_vector table(std::ptrdiff_t m, int K, F cell) {
  b128_vector t((K + 1) * (2 * m + 1));
  for (std::ptrdiff_t j = 0; j <= 2 * m; ++j)
    for (int l = 0; l <= K; ++l) {
      const bool read = !(l == 0 && j == 0) && j <= 2 * m - 1 && l + j <= 2 * m;
      t[l + j * (K + 1)] = read ? cell(l, j) : not_a_number;
    }
  return t;
}

// The series with every index kept, no window: Y[n][c] by the cell rule.
b128_vector full_series(std::ptrdiff_t m, int p, int K, const b128_vector& W, const b128_vector& P,
                        int last) {
  b128_vector Y((p + 1) * (last + 1), qf::b128_zero());
  Y[0] = qf::b128_one();
  for (int c = 0; c <= last; ++c)
    for (int n = (c == 0 ? 1 : 0); n <= p; ++n) {
      binary128 sum = qf::b128_zero();
      const binary128 N = qf::b128_int(n + c);
      for (int j = 0; j <= c && j <= 2 * m - 1; ++j)
        for (int l = (j == 0 ? 1 : 0); l <= n && l <= 2 * m - j; ++l)
          sum = sum +
                ((W[l + j * (K + 1)] / N) - P[l + j * (K + 1)]) * Y[(n - l) + (c - j) * (p + 1)];
      Y[n + c * (p + 1)] = sum;
    }
  return Y;
}

TEST(TableDrivenSeries, SquareRootWindowOfOneByOneMatrix) {
  // The tables of A = [1], diagonal 0, mean 0: P = (1 - s)^2, W = -1.5 s + 1.5 s^2.
  // Column 0 is then (1 - s)^(-1/2), every later column 0, through slides.
  const std::ptrdiff_t m = 1;
  const int p = 4, K = 2;
  auto base = [](int l, std::ptrdiff_t j) { return b128(j == 0 ? (l == 1 ? -2.0 : 1.0) : 0.0); };
  auto weight = [](int l, std::ptrdiff_t j) { return b128(j == 0 ? (l == 1 ? -1.5 : 1.5) : 0.0); };
  series_setup s(m, p, table(m, K, weight), table(m, K, base), table(m, K, weight),
                 table(m, K, base));
  binary128 S = qf::b128_one();
  qf::start_column(s.e, b128(1.0), &S);
  const double column0[] = {1, 0.5, 0.375, 0.3125, 0.2734375};
  for (int n = 0; n <= p; ++n) {
    EXPECT_SAME_B128(b128(column0[n]), s.window(s.Y, n, 0));
    EXPECT_SAME_B128(b128(column0[n]), s.window(s.Yb, n, 0));
  }
  EXPECT_SAME_B128(b128(384.0), S);  // 2 x 4 x 6 x 8, the degree factors
  EXPECT_SAME_B128(b128(0.2734375), s.e.moment_coefficient());
  for (int c = 1; c <= 6; ++c) {
    s.e.advance(c);
    for (int n = 0; n <= p; ++n) EXPECT_SAME_B128(b128(0.0), s.window(s.Y, n, c < 2 ? c : 2));
    EXPECT_SAME_B128(b128(0.0), s.e.bound_coefficient());
  }
}

TEST(TableDrivenSeries, WindowEqualsTheFullSeriesThroughSlides) {
  // Arbitrary tables, unread cells NaN; the windows must hold the cells of the
  // series with every index kept, at column min(c, 2m), through many slides.
  const struct {
    std::ptrdiff_t m;
    int p;
  } shapes[] = {{1, 0}, {1, 1}, {1, 4}, {2, 0}, {2, 3}, {2, 6}, {3, 2}};
  for (const auto& sh : shapes) {
    SCOPED_TRACE(::testing::Message() << "m=" << sh.m << " p=" << sh.p);
    const int K = sh.p < 2 * sh.m ? sh.p : static_cast<int>(2 * sh.m);
    auto W = table(sh.m, K, [](int l, std::ptrdiff_t j) {
      return b128(0.3 + 0.17 * l - 0.11 * static_cast<double>(j)) / b128(3.0);
    });
    auto P = table(sh.m, K, [](int l, std::ptrdiff_t j) {
      return b128(-0.4 + 0.05 * l * static_cast<double>(j)) / b128(7.0);
    });
    auto Wb = table(sh.m, K, [](int l, std::ptrdiff_t j) {
      return b128(0.9 - 0.2 * l + 0.03 * static_cast<double>(j)) / b128(11.0);
    });
    auto Pb = table(sh.m, K, [](int l, std::ptrdiff_t j) {
      return b128(0.25 * l - 0.5 + 0.1 * static_cast<double>(j));
    });
    const int last = static_cast<int>(4 * (2 * sh.m + 1) + 3);
    const b128_vector full = full_series(sh.m, sh.p, K, W, P, last);
    const b128_vector full_bound = full_series(sh.m, sh.p, K, Wb, Pb, last);
    series_setup s(sh.m, sh.p, W, P, Wb, Pb);
    binary128 S = qf::b128_one();
    qf::start_column(s.e, b128(0.5), &S);
    for (int c = 0; c <= last; ++c) {
      if (c > 0) s.e.advance(c);
      const std::ptrdiff_t w = c < 2 * sh.m ? c : 2 * sh.m;
      // Every index the window still holds, newest at column w.
      for (std::ptrdiff_t back = 0; back <= w; ++back)
        for (int n = 0; n <= sh.p; ++n) {
          const std::ptrdiff_t cell = n + (c - back) * (sh.p + 1);
          EXPECT_SAME_B128(full[cell], s.window(s.Y, n, w - back));
          EXPECT_SAME_B128(full_bound[cell], s.window(s.Yb, n, w - back));
        }
      EXPECT_SAME_B128(full[sh.p + c * (sh.p + 1)], s.e.moment_coefficient());
      EXPECT_SAME_B128(full_bound[sh.p + c * (sh.p + 1)], s.e.bound_coefficient());
    }
  }
}

TEST(TableDrivenSeries, DivisorIsTheTrueSeriesIndexAfterSlides) {
  // p = 0, m = 1 and W(0, 1) = 1, P(0, 1) = 0: Y[0][c] = (1 / c) Y[0][c - 1],
  // so index c holds 1/c! only if the divisor is c, not the window column 2.
  const std::ptrdiff_t m = 1;
  auto W = table(m, 0, [](int, std::ptrdiff_t) { return b128(1.0); });
  auto P = table(m, 0, [](int, std::ptrdiff_t) { return b128(0.0); });
  series_setup s(m, 0, W, P, W, P);
  binary128 S = qf::b128_one();
  qf::start_column(s.e, b128(3.0), &S);
  EXPECT_SAME_B128(b128(1.0), S);  // p = 0: no degree factor
  binary128 expected = qf::b128_one();
  for (int c = 1; c <= 9; ++c) {
    s.e.advance(c);
    expected = (qf::b128_one() / qf::b128_int(c)) * expected;
    EXPECT_SAME_B128(expected, s.e.moment_coefficient()) << "c=" << c;
    EXPECT_SAME_B128(expected, s.window(s.Yb, 0, c < 2 ? c : 2)) << "c=" << c;
  }
}

TEST(TableDrivenSeries, SlideDropsColumnZeroAndClearsTheLast) {
  const std::ptrdiff_t m = 1;
  const int p = 1;
  b128_vector Y(2 * 3), scratch(2 * 2, not_a_number);
  for (int x = 0; x < 6; ++x) Y[x] = qf::b128_int(x + 1);
  qf::column_slide(Y.data(), m, p, scratch.data());
  const double expected[] = {3, 4, 5, 6, 0, 0};
  for (int x = 0; x < 6; ++x) EXPECT_SAME_B128(b128(expected[x]), Y[x]);
}

TEST(TableDrivenSeries, NegativeZeroTermsGiveAPositiveZeroCell) {
  // Every read cell -0 (as the base table holds where its sum vanishes):
  // each term is -0 and the cells are +0.
  const std::ptrdiff_t m = 1;
  const int p = 2;
  auto negative_zero = table(m, 2, [](int, std::ptrdiff_t) { return b128(-0.0); });
  series_setup s(m, p, negative_zero, negative_zero, negative_zero, negative_zero);
  binary128 S = qf::b128_one();
  qf::start_column(s.e, b128(1.0), &S);
  for (int c = 1; c <= 4; ++c) s.e.advance(c);
  for (int w = 0; w <= 2; ++w)
    for (int n = (w == 0 ? 1 : 0); n <= p; ++n) {
      EXPECT_SAME_B128(b128(0.0), s.window(s.Y, n, w));
      EXPECT_SAME_B128(b128(0.0), s.window(s.Yb, n, w));
    }
}

TEST(TableDrivenSeries, KernelTablesOfOneByOneMatrixGiveTheSquareRootColumn) {
  // The same column 0 from the tables that the kernel builds for [1], 0, 0.
  const std::ptrdiff_t m = 1;
  const std::int32_t n = 1, K = 2;
  const b128_vector A = {b128(1.0)}, d = {b128(0.0)}, mu = {b128(0.0)};
  b128_vector W(3 * 3, not_a_number), Wb(W), P(W);
  ASSERT_EQ(qf::compute_status::ok, qf::coefficient_tables(W.data(), Wb.data(), P.data(), A.data(),
                                                           d.data(), mu.data(), &n, &K));
  series_setup s(m, 4, W, P, Wb, P);
  binary128 S = qf::b128_one();
  qf::start_column(s.e, b128(1.0), &S);
  const double column0[] = {1, 0.5, 0.375, 0.3125, 0.2734375};
  for (int r = 0; r <= 4; ++r) EXPECT_SAME_B128(b128(column0[r]), s.window(s.Y, r, 0));
}

// ---- the routine ----------------------------------------------------------

TEST(NoncentralTableMoment, KnownResults) {
  const std::vector<double> S = {2, 1, 1, 3}, b2 = {1, 0.5}, mu2 = {1, -0.5};
  const struct {
    const char* what;
    std::vector<double> A, b, mu;
    int p, q;
    double tol;
    int max_terms;
    moment_triple expected;
  } cases[] = {
      // The ratio is exactly 2 for every x.
      {"constant ratio",
       diag({2, 1}),
       b2,
       {0, 0},
       1,
       1,
       1e-10,
       200,
       {1.9999999999060074, 9.684187650793362e-11, 30}},
      {"m=1 noncentral",
       {3},
       {2},
       {0.5},
       2,
       1,
       1e-12,
       300,
       {5.6250000000005045, 5.191662674654435e-13, 8}},
      // q = 0: E[x'Ax] = trace(A) + mu'A mu and E[(x'Ax)^2], one term.
      {"q=0 p=1", S, b2, mu2, 1, 0, 1e-10, 100, {6.75, 0.0, 0}},
      {"q=0 p=2", S, b2, mu2, 2, 0, 1e-10, 100, {85.5625, 0.0, 0}},
      // A = 0 has the exact moment 0 for p >= 1.
      {"A=0", diag({0, 0}), b2, mu2, 2, 1, 1e-10, 100, {0.0, 0.0, 0}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    expect_same(k.expected, moment_of(qf::noncentral_table_moment, k.A, k.b, k.mu, k.p, k.q, k.tol,
                                      k.max_terms));
  }
}

TEST(NoncentralTableMoment, ZeroMeanStopsWhereTheCentralMomentStops) {
  // The central table: same index, same moment; error bounds up to the
  // rounding of the bound total (from the double weighted numerator here, from
  // double eigenvalues there).
  for (const qf_test::central_case& k : qf_test::central_diagonal_cases()) {
    SCOPED_TRACE(::testing::Message() << "p=" << k.p << " q=" << k.q << " a0=" << k.a[0]
                                      << " max_terms=" << k.max_terms);
    const std::vector<double> mu(k.b.size(), 0.0);
    const moment_triple r = moment_of(qf::noncentral_table_moment, diag(k.a), k.b, mu, k.p, k.q,
                                      k.tolerance, k.max_terms);
    EXPECT_SAME_DOUBLE(k.expected.terms_used, r.terms_used);
    EXPECT_SAME_DOUBLE(k.expected.moment, r.moment);
    const double first =
        moment_of(qf::central_ratio_moment, diag(k.a), k.b, {}, k.p, k.q, k.tolerance, 0)
            .error_bound;
    EXPECT_NEAR(k.expected.error_bound, r.error_bound, 1e-15 * first);
  }
}

TEST(NoncentralTableMoment, AgreesWithTheMatrixRecursion) {
  // The other route to the same series: the same moment and number of terms;
  // error bounds up to the rounding of the bound total, which is at most a few
  // units in the last place of the first error bound.
  const std::vector<double> full = {2, 0.5, -0.25, 0.5, 1, 0.75, -0.25, 0.75, 3},
                            indefinite = {1, 2, 2, -1};
  const struct {
    std::vector<double> A, b, mu;
    int p, q;
    double tol;
  } cases[] = {
      {full, {1, 2, 3}, {0.5, -1, 0.3}, 0, 1, 1e-10},
      {full, {1, 2, 3}, {0.5, -1, 0.3}, 1, 1, 1e-10},
      {full, {1, 2, 3}, {0.5, -1, 0.3}, 2, 1, 1e-11},
      {full, {1, 2, 3}, {0.5, -1, 0.3}, 3, 2, 1e-11},
      {full, {1, 2, 3}, {0.5, -1, 0.3}, 4, 1, 1e-9},
      {indefinite, {1, 2}, {0.5, -1}, 1, 1, 1e-10},
      {indefinite, {1, 2}, {0.5, -1}, 3, 1, 1e-10},
      {indefinite, {1, 2}, {0.5, -1}, 5, 2, 1e-9},
      {{3}, {2}, {0.7}, 4, 1, 1e-10},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << "m=" << k.b.size() << " p=" << k.p << " q=" << k.q);
    const moment_triple r =
        moment_of(qf::noncentral_table_moment, k.A, k.b, k.mu, k.p, k.q, k.tol, 500);
    const moment_triple t =
        moment_of(qf::noncentral_matrix_moment, k.A, k.b, k.mu, k.p, k.q, k.tol, 500);
    const double first =
        moment_of(qf::noncentral_matrix_moment, k.A, k.b, k.mu, k.p, k.q, k.tol, 0).error_bound;
    EXPECT_SAME_DOUBLE(t.moment, r.moment);
    EXPECT_SAME_DOUBLE(t.terms_used, r.terms_used);
    EXPECT_LT(r.terms_used, 500);
    EXPECT_NEAR(t.error_bound, r.error_bound, 1e-16 * first);
  }
}

TEST(NoncentralTableMoment, IndefiniteOddPowerTakesTheBoundFromTheAbsoluteNumerator) {
  // For diagonal A, |A1| is exact, so the bound window driven by the second
  // kernel call (on |A1|) equals the one of the routine run on |A| itself:
  // the same error bound and number of terms, while the moments differ.
  const std::vector<double> b = {2, 1, 4}, mu = {0.5, -1, 0.25};
  for (int p : {1, 3}) {
    SCOPED_TRACE(::testing::Message() << "p=" << p);
    const moment_triple indefinite =
        moment_of(qf::noncentral_table_moment, diag({1, -2, 0.5}), b, mu, p, 1, 1e-11, 400);
    const moment_triple absolute =
        moment_of(qf::noncentral_table_moment, diag({1, 2, 0.5}), b, mu, p, 1, 1e-11, 400);
    EXPECT_SAME_DOUBLE(absolute.error_bound, indefinite.error_bound);
    EXPECT_SAME_DOUBLE(absolute.terms_used, indefinite.terms_used);
    EXPECT_GT(std::fabs(absolute.moment - indefinite.moment), 0.1);
  }
}

TEST(NoncentralTableMoment, EdgeBehaviours) {
  const std::vector<double> A = {2, 1, 0.5, 1, 3, 0, 0.5, 0, 1}, b = {1, 2, 3},
                            mu = {0.5, -1, 0.25};
  // max_terms 0: only the index-0 term.
  const moment_triple none = moment_of(qf::noncentral_table_moment, A, b, mu, 2, 1, 1e-10, 0);
  EXPECT_SAME_DOUBLE(0.0, none.terms_used);
  EXPECT_GT(none.error_bound, 1e-10);
  // A negative tolerance runs to the term limit.
  EXPECT_SAME_DOUBLE(10.0,
                     moment_of(qf::noncentral_table_moment, A, b, mu, 2, 1, -1, 10).terms_used);
  // Every eigenvalue <= 0: p even gives A's results, p odd the negated moment.
  const std::vector<double> positive = {2, 0.5, 0.5, 0.5, 3, 0, 0.5, 0, 1};
  std::vector<double> negative(positive);
  for (double& x : negative) x = -x;
  for (int p : {1, 2}) {
    const moment_triple r =
        moment_of(qf::noncentral_table_moment, positive, b, mu, p, 1, 1e-10, 200);
    const moment_triple n =
        moment_of(qf::noncentral_table_moment, negative, b, mu, p, 1, 1e-10, 200);
    EXPECT_SAME_DOUBLE(p % 2 ? -r.moment : r.moment, n.moment);
    EXPECT_SAME_DOUBLE(r.error_bound, n.error_bound);
    EXPECT_SAME_DOUBLE(r.terms_used, n.terms_used);
  }
  // p = 0: the moment of (x'Bx)^-q alone, and A = 0 gives the same.
  expect_same(moment_of(qf::noncentral_table_moment, A, b, mu, 0, 1, 1e-10, 200),
              moment_of(qf::noncentral_table_moment, diag({0, 0, 0}), b, mu, 0, 1, 1e-10, 200));
  // p > 2m: the tables stop at row 2m, the windows keep every degree. With
  // m = 1 the ratio is (3^p / 2^q) x^(2(p-q)) for x ~ N(0.5, 1), whose moments are
  // known: E x^4 = 4.5625, E x^6 = 27.203125.
  const struct {
    int p, q;
    double exact;
  } powers[] = {{3, 1, 13.5 * 4.5625}, {5, 2, 60.75 * 27.203125}};
  for (const auto& k : powers) {
    const moment_triple r =
        moment_of(qf::noncentral_table_moment, {3}, {2}, {0.5}, k.p, k.q, 1e-12 * k.exact, 300);
    EXPECT_NEAR(k.exact, r.moment, 1e-11 * k.exact) << "p=" << k.p;
    EXPECT_LT(r.terms_used, 300) << "p=" << k.p;
  }
}

TEST(NoncentralTableMoment, WorkArraysTooLargeAreReportedNotUsed) {
  moment_triple r{-1, -1, -1};
  EXPECT_EQ(qf::compute_status::out_of_memory,
            moment_status(qf::noncentral_table_moment, diag({1, 2}), {1, 1}, {0, 0}, 2147483647, 0,
                          0, 0, &r));
  EXPECT_SAME_DOUBLE(-1.0, r.moment);  // nothing written
}

}  // namespace
