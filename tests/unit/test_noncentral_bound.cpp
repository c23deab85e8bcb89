// The noncentral bound total: its pieces, closed-form totals, the order of
// its recursion, the double-C variant, and agreement with the central bound.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/series/noncentral_bound.h"
#include "core/series/noncentral_frame.h"
#include "pelvorn/central_bound.h"
#include "test_support.h"

using qf::b128;
using qf::binary128;
using qf_test::b128_values;
using qf_test::b128_vector;

namespace {

using qf_test::at_most;

// |a - b| <= ulps units of 2^-112 |b|: within that many roundings of b.
bool within_ulps(binary128 a, binary128 b, int ulps) {
  return at_most(qf::b128_abs(a - b), qf::b128_int(ulps) * (qf::b128_abs(b) * b128(0x1p-112)));
}

bool relative_within(binary128 a, binary128 b, double rel) {
  return at_most(qf::b128_abs(a - b), b128(rel) * qf::b128_abs(b));
}

// The whole bound for the bound numerator M (m x m), the scaled weights c
// (before the shrink step) and mu, with the weighted numerator held as CT.
template <class CT>
struct bound_run {
  std::vector<CT> C;
  b128_vector P, u, e, T, y;
  binary128 total;

  bound_run(const b128_vector& M, const b128_vector& c, const b128_vector& mu, int p) {
    const std::ptrdiff_t m = static_cast<std::ptrdiff_t>(c.size());
    C.resize(m * m);
    P.resize(m * m);
    u.resize(m);
    e.resize(p + 1);
    T.resize(m * m);
    y.resize(m);
    const qf::noncentral_bound_arrays<CT> a{C.data(), P.data(), u.data(),
                                            e.data(), T.data(), y.data()};
    const binary128 delta = qf::noncentrality(mu.data(), m);
    EXPECT_EQ(qf::compute_status::ok,
              qf::noncentral_bound(M.data(), c.data(), mu.data(), delta, m, p, a, &total));
  }
};

TEST(NoncentralBound, PiecesFollowTheirFormulas) {
  const b128_vector mu = b128_values({0.5, -1, 2}), c = b128_values({0.5, 1, 0.25});
  EXPECT_SAME_B128(b128(5.25), qf::noncentrality(mu.data(), 3));
  EXPECT_SAME_B128(b128(17.5), qf::weighted_mean_square(mu.data(), c.data(), 3));
  b128_vector u(3);
  qf::weighted_mean(mu.data(), c.data(), 3, u.data());
  EXPECT_SAME_B128(b128(1), u[0]);
  EXPECT_SAME_B128(-qf::b128_sqrt(b128(2)), u[1]);
  EXPECT_SAME_B128(qf::b128_sqrt(b128(8)) * b128(2), u[2]);

  // e_p times the exponential first, then the division by the root.
  const binary128 expected =
      (b128(3) * qf::b128_exp(b128(17.5) - b128(0.5) * b128(5.25))) / qf::b128_sqrt(b128(0.125));
  EXPECT_SAME_B128(expected, qf::bound_total(b128(3), b128(17.5), b128(5.25), c.data(), 3));
}

// The exact totals below are long decimals, read by b128_decimal: it must
// round each once, to nearest with ties to even.
TEST(NoncentralBound, DecimalsOfTheExactTotalsRoundOnce) {
  const struct {
    const char* decimal;
    binary128 nearest;
  } cases[] = {
      {"2.5", b128(2.5)},
      {"0.1", b128(1) / b128(10)},
      {"0.333333333333333333333333333333333333333333333333333333", b128(1) / b128(3)},
      {"10384593717069655257060992658440192", b128(0x1p113)},
      // 2^113 + 1 and 2^113 + 3: ties, to the even neighbour.
      {"10384593717069655257060992658440193", b128(0x1p113)},
      {"10384593717069655257060992658440195", b128(0x1p113) + b128(4)},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.decimal);
    EXPECT_SAME_B128(k.nearest, qf_test::b128_decimal(k.decimal));
  }
}

struct closed_form_case {
  const char* name;
  std::vector<double> M;  // bound numerator, column-major
  std::vector<double> c, mu;
  int p;
  const char* total;      // the exact total, in decimal
  int ulps;               // in units of 2^-112 of the exact total
};

TEST(NoncentralBound, ClosedFormTotals) {
  const closed_form_case cases[] = {
      // m = 1, A = [2], b = [5], mu = [3]: 9.5 exp(4.5).
      {"m1", {1}, {1}, {3}, 1, "855.162747354957228726096839082956428055309421532808", 2},
      // A = I, b = (3, 3), mu = (1, 1): 3e.
      {"identity", {1, 0, 0, 1}, {1, 1}, {1, 1}, 1,
       "8.15484548537713570608086241405798749327174128109988", 2},
      // A = I, b = (3, 3), mu = 0: the coefficients of (1 - z)^-1, all 1, exactly.
      {"identity p0", {1, 0, 0, 1}, {1, 1}, {0, 0}, 0, "1", 0},
      {"identity p1", {1, 0, 0, 1}, {1, 1}, {0, 0}, 1, "1", 0},
      {"identity p2", {1, 0, 0, 1}, {1, 1}, {0, 0}, 2, "1", 0},
      {"identity p5", {1, 0, 0, 1}, {1, 1}, {0, 0}, 5, "1", 0},
      // p = 0: exp(Rs - delta/2) / sqrt(prod c), here 2 exp(3.5) with one rounding.
      {"p0", {0.5, 0.25, 0.25, -1}, {0.25, 1}, {1, 0}, 0,
       "66.2309039173846275013064987007772325849434564529559", 1},
      // b = (1, 4), mu = 0, p = 0: 1 / sqrt(0.25) = 2 exactly.
      {"p0 central", {1, 0, 0, 1}, {0.25, 1}, {0, 0}, 0, "2", 0},
  };
  for (const closed_form_case& k : cases) {
    SCOPED_TRACE(k.name);
    const b128_vector M = b128_values(k.M), c = b128_values(k.c), mu = b128_values(k.mu);
    const binary128 expected = qf_test::b128_decimal(k.total);
    const bound_run<binary128> quad(M, c, mu, k.p);
    const bound_run<double> rounded(M, c, mu, k.p);
    EXPECT_TRUE(within_ulps(quad.total, expected, k.ulps))
        << "binary128 C: " << qf::to_double(quad.total);
    EXPECT_TRUE(within_ulps(rounded.total, expected, k.ulps))
        << "double C: " << qf::to_double(rounded.total);
    if (k.ulps == 0) {
      EXPECT_SAME_B128(expected, quad.total);
    }
  }
}

// p = 0 forms no weighted numerator, no power and no weighted mean.
TEST(NoncentralBound, DegreeZeroTouchesOnlyTheFirstCoefficient) {
  const b128_vector M = b128_values({0.5, 0.25, 0.25, -1}), c = b128_values({0.25, 1}),
                    mu = b128_values({1, 0});
  binary128 e0 = b128(-7), total;
  const qf::noncentral_bound_arrays<binary128> a{nullptr, nullptr, nullptr, &e0, nullptr, nullptr};
  ASSERT_EQ(qf::compute_status::ok,
            qf::noncentral_bound(M.data(), c.data(), mu.data(), b128(1), 2, 0, a, &total));
  EXPECT_SAME_B128(qf::b128_one(), e0);
  EXPECT_SAME_B128(b128(2) * qf::b128_exp(b128(3.5)), total);
}

// The power-trace terms against their definition, and each e_j from them in
// the order t_j e_0 first, t_1 e_{j-1} last.
TEST(NoncentralBound, RecursionTermsAndOrder) {
  const std::ptrdiff_t m = 3;
  const int p = 4;
  const b128_vector M = b128_values({0.5, 0.25, -0.125, 0.25, -1, 0.375, -0.125, 0.375, 0.75});
  const b128_vector c = b128_values({0.5, 1, 0.8});
  const b128_vector mu = b128_values({0.5, -1, 0.3});
  b128_vector C(m * m), P(m * m), u(m), t(p), e(p + 1), T(m * m), y(m);
  qf::weighted_numerator(M.data(), c.data(), m, C.data());
  P = C;
  qf::weighted_mean(mu.data(), c.data(), m, u.data());
  e[0] = qf::b128_one();
  qf::noncentral_bound_recursion(C.data(), u.data(), m, p, P.data(), t.data(), e.data(),
                                 T.data(), y.data());

  // Reference: C^j by plain products, t_j = trace(C^j) + j u'C^j u.
  b128_vector power = C, next(m * m);
  for (int j = 1; j <= p; ++j) {
    binary128 tr = qf::b128_zero(), quad_form = qf::b128_zero();
    for (std::ptrdiff_t i = 0; i < m; ++i) {
      tr = tr + power[i + i * m];
      for (std::ptrdiff_t l = 0; l < m; ++l) quad_form = quad_form + u[i] * power[i + l * m] * u[l];
    }
    EXPECT_TRUE(relative_within(t[j - 1], tr + qf::b128_int(j) * quad_form, 1e-30)) << "t_" << j;
    for (std::ptrdiff_t i = 0; i < m; ++i)
      for (std::ptrdiff_t k = 0; k < m; ++k) {
        binary128 s = qf::b128_zero();
        for (std::ptrdiff_t l = 0; l < m; ++l) s = s + power[i + l * m] * C[l + k * m];
        next[i + k * m] = s;
      }
    power = next;
  }
  for (int j = 1; j <= p; ++j) {
    binary128 S = qf::b128_zero();
    for (int l = j; l >= 1; --l) S = S + t[l - 1] * e[j - l];
    EXPECT_SAME_B128(S / qf::b128_int(2 * j), e[j]) << "e_" << j;
  }
  EXPECT_SAME_B128(t[0] / b128(2), e[1]);
}

// The double-C variant rounds each element of C once and otherwise runs the
// same operations: it equals the binary128 recursion on the rounded C.
TEST(NoncentralBound, DoubleVariantIsTheRecursionOnRoundedC) {
  const std::ptrdiff_t m = 3;
  const b128_vector M = b128_values({0.5, 0.25, -0.125, 0.25, -1, 0.375, -0.125, 0.375, 0.75});
  const b128_vector c = b128_values({0.5, 1, 0.8});
  const b128_vector mu = b128_values({0.5, -1, 0.3});
  for (int p = 1; p <= 4; ++p) {
    SCOPED_TRACE(p);
    const bound_run<double> rounded(M, c, mu, p);
    const bound_run<binary128> quad(M, c, mu, p);
    b128_vector C(m * m), P(m * m), u(m), t(p), e(p + 1), T(m * m), y(m);
    for (std::ptrdiff_t x = 0; x < m * m; ++x) {
      EXPECT_SAME_DOUBLE(qf::to_double(quad.C[x]), rounded.C[x]);
      C[x] = b128(rounded.C[x]);
    }
    P = C;
    qf::weighted_mean(mu.data(), c.data(), m, u.data());
    e[0] = qf::b128_one();
    qf::noncentral_bound_recursion(C.data(), u.data(), m, p, P.data(), t.data(), e.data(),
                                   T.data(), y.data());
    for (int j = 0; j <= p; ++j) EXPECT_SAME_B128(e[j], rounded.e[j]);
    EXPECT_TRUE(relative_within(rounded.total, quad.total, 1e-15));
  }
}

// With mu = 0 the noncentral total is e_p / sqrt(prod c), the central bound
// formed from exact traces instead of double eigenvalues.
TEST(NoncentralBound, ZeroMeanAgreesWithTheCentralBound) {
  const std::ptrdiff_t m = 3;
  const b128_vector M = b128_values({0.5, 0.25, -0.125, 0.25, -1, 0.375, -0.125, 0.375, 0.75});
  const b128_vector c = b128_values({0.5, 1, 0.8});
  const b128_vector mu = b128_values({0, 0, 0});
  for (int p = 0; p <= 5; ++p) {
    SCOPED_TRACE(p);
    const bound_run<binary128> quad(M, c, mu, p);
    binary128 central = qf::weight_root_factor(c.data(), m);
    if (p >= 1) {
      std::vector<double> C(m * m), W(m), work(3 * m);
      qf::weighted_numerator(M.data(), c.data(), m, C.data());
      b128_vector lambda(m), acc(m, qf::b128_zero());
      central = qf::eigen_top_order_recursion(C.data(), W.data(), work.data(), lambda.data(),
                                              acc.data(), m, p, central);
    }
    EXPECT_TRUE(relative_within(quad.total, central, 1e-14))
        << qf::to_double(quad.total) << " vs " << qf::to_double(central);
    EXPECT_SAME_B128(quad.e[p] / qf::b128_sqrt(qf::binary128_product(c.data(), m)), quad.total);
  }
}

// A zero weight leaves no finite bound.
TEST(NoncentralBound, ZeroWeightGivesNoFiniteTotal) {
  const b128_vector M = b128_values({1, 0, 0, 1}), c = b128_values({0, 1});
  for (const std::vector<double>& mu : {std::vector<double>{0, 0}, std::vector<double>{1, 1}})
    for (int p = 0; p <= 2; ++p) {
      const bound_run<binary128> run(M, c, b128_values(mu), p);
      EXPECT_FALSE(std::isfinite(qf::to_double(run.total))) << "p = " << p;
    }
}

// The frame up to the shrink step: in the absolute_bound case the bound numerator is
// |A1| (here diag(0.5, 1) exactly) and the bound total is taken from it.
TEST(NoncentralFrame, BoundNumeratorAndTotal) {
  const std::vector<double> A = {1, 0, 0, -2}, b = {1, 2}, mu = {0.5, -1};
  const std::ptrdiff_t m = 2;
  for (int p = 0; p <= 3; ++p) {
    SCOPED_TRACE(p);
    b128_vector A1(4), c(2), mu128(2), C(4), P(4), u(2), e(p + 1), T(4), y(2);
    std::vector<double> E(4), W(2), work(6);
    qf::work_array<binary128> absolute;
    const qf::noncentral_frame_arrays<binary128> a{
        A1.data(), c.data(),    mu128.data(), E.data(), W.data(), work.data(), &absolute,
        {C.data(), P.data(), u.data(), e.data(), T.data(), y.data()}};
    qf::noncentral_frame f;
    ASSERT_EQ(qf::compute_status::ok,
              qf::noncentral_frame_start(A.data(), b.data(), mu.data(), p, 0.3, m, a, &f));
    EXPECT_SAME_B128(b128(0.3), f.TOL);
    EXPECT_SAME_B128(b128(p + 1), f.H);
    EXPECT_SAME_B128(b128(1.25), f.delta);
    EXPECT_SAME_B128(b128(0.5), c[0]);  // shrunk: 1 - b/bmax
    EXPECT_SAME_B128(b128(0), c[1]);
    const bool absolute_bound = p % 2 == 1;
    EXPECT_EQ(absolute_bound ? qf::numerator_case::absolute_bound : qf::numerator_case::ordinary,
              f.s.numerator_case);
    EXPECT_EQ(absolute_bound, absolute.acquired());
    const binary128* bound_numerator = absolute_bound ? absolute.data() : A1.data();
    EXPECT_EQ(bound_numerator, f.bound_numerator);
    const b128_vector expected_numerator =
        absolute_bound ? b128_values({0.5, 0, 0, 1}) : b128_values({0.5, 0, 0, -1});
    for (int x = 0; x < 4; ++x) EXPECT_SAME_B128(expected_numerator[x], f.bound_numerator[x]);
    const bound_run<binary128> direct(expected_numerator, b128_values({0.5, 1}), b128_values(mu),
                                      p);
    EXPECT_SAME_B128(direct.total, f.bound_total);
  }
}

}  // namespace
