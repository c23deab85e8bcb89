// pelvorn's compute routine and its pieces: the central bound, the top-order
// recursion and the driver's edge behaviours.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "central_cases.h"
#include "core/arith/binary128_ops.h"
#include "pelvorn/central_bound.h"
#include "pelvorn/central_ratio_moment.h"
#include "pelvorn/top_order_recursion.h"
#include "test_support.h"

using qf::b128;
using qf::binary128;
using qf_test::diag;
using qf_test::expect_same;
using qf_test::moment_of;
using qf_test::moment_status;
using qf_test::moment_triple;

namespace {

TEST(CentralRatioMoment, DiagonalTableIsExact) {
  for (const qf_test::central_case& k : qf_test::central_diagonal_cases()) {
    SCOPED_TRACE(::testing::Message() << "p=" << k.p << " q=" << k.q << " a0=" << k.a[0]
                                      << " max_terms=" << k.max_terms);
    expect_same(k.expected, moment_of(qf::central_ratio_moment, diag(k.a), k.b, {}, k.p, k.q,
                                      k.tolerance, k.max_terms));
  }
}

TEST(CentralRatioMoment, EdgeBehaviours) {
  const std::vector<double> A = diag({2, 1, 3});
  const struct {
    const char* what;
    std::vector<double> A, b;
    int p, q;
    double tol;
    int max_terms;
    moment_triple expected;
  } cases[] = {
      // q = 0: E[(x'Ax)^p], only the index-0 term, the error bound a signed zero.
      {"q=0 p=1", A, {1, 2, 3}, 1, 0, 1e-10, 100, {6.0, 0.0, 0}},
      {"q=0 p=2", A, {1, 2, 3}, 2, 0, 1e-10, 100, {64.0, 0.0, 0}},
      {"q=0 equal weights", A, {1, 1, 1}, 2, 0, 1e-10, 100, {64.0, -0.0, 0}},
      // A negative tolerance runs to the term limit; with q = 0 every term is 0.
      {"q=0 negative tolerance", A, {1, 2, 3}, 2, 0, -1, 25, {64.0, 0.0, 25}},
      // All weights equal: the bound total from double eigenvalues falls just
      // below d_{2,0}, so the first error bound is already negative.
      {"equal weights", A, {1, 1, 1}, 2, 1, 1e-10, 100, {12.8, -1.7763568394002503e-16, 0}},
      // m = 1: the ratio is the constant a/w.
      {"m=1", {3}, {2}, 1, 1, 1e-10, 100, {1.5, 0.0, 0}},
      // A = 0 has the exact moment 0 for p >= 1.
      {"A=0", diag({0, 0, 0}), {1, 2, 3}, 2, 1, 1e-10, 100, {0.0, 0.0, 0}},
      {"A=0 p=1", diag({0, -0.0, 0}), {1, 2, 3}, 1, 1, 1e-10, 100, {0.0, 0.0, 0}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    expect_same(k.expected,
                moment_of(qf::central_ratio_moment, k.A, k.b, {}, k.p, k.q, k.tol, k.max_terms));
  }
}

TEST(CentralRatioMoment, TermLimitAndSignRule) {
  const std::vector<double> A = diag({2, 1, 3}), minusA = diag({-2, -1, -3});
  const std::vector<double> b = {1, 2, 3};
  // max_terms 0: only the index-0 term, whatever the error bound.
  const moment_triple none = moment_of(qf::central_ratio_moment, A, b, {}, 1, 1, 1e-10, 0);
  EXPECT_SAME_DOUBLE(0.0, none.terms_used);
  EXPECT_GT(none.error_bound, 1e-10);
  // Every eigenvalue <= 0: p even gives A's results, p odd the negated moment.
  for (int p : {1, 2, 3}) {
    const moment_triple r = moment_of(qf::central_ratio_moment, A, b, {}, p, 1, 1e-10, 100);
    const moment_triple n = moment_of(qf::central_ratio_moment, minusA, b, {}, p, 1, 1e-10, 100);
    EXPECT_SAME_DOUBLE(p % 2 ? -r.moment : r.moment, n.moment);
    EXPECT_SAME_DOUBLE(r.error_bound, n.error_bound);
    EXPECT_SAME_DOUBLE(r.terms_used, n.terms_used);
  }
  // p = 0 does not depend on A beyond its being read, even A = 0.
  expect_same(moment_of(qf::central_ratio_moment, A, b, {}, 0, 1, 1e-10, 100),
              moment_of(qf::central_ratio_moment, diag({0, 0, 0}), b, {}, 0, 1, 1e-10, 100));
}

TEST(CentralRatioMoment, WorkArraysTooLargeAreReportedNotUsed) {
  moment_triple r{-1, -1, -1};
  EXPECT_EQ(qf::compute_status::out_of_memory, moment_status(qf::central_ratio_moment, diag({1, 2}),
                                                             {1, 1}, {}, 2147483647, 0, 0, 0, &r));
  EXPECT_SAME_DOUBLE(-1.0, r.moment);  // nothing written
}

TEST(CentralBound, WeightRootFactor) {
  const std::vector<binary128> c = {b128(0.25), b128(1)}, ones = {b128(1), b128(1), b128(1)};
  EXPECT_SAME_B128(b128(2), qf::weight_root_factor(c.data(), 2));
  EXPECT_SAME_B128(b128(1), qf::weight_root_factor(ones.data(), 3));
}

TEST(CentralBound, EigenRecursionGivesTheCoefficientsOfTheDeterminant) {
  // C = [1]: the coefficients of (1 - t)^(-1/2); C = I_2: those of (1 - t)^(-1),
  // for C formed from A and from -A alike.
  const struct {
    std::vector<double> C;
    int p;
    double expected;
  } cases[] = {
      {{1}, 1, 0.5}, {{1}, 2, 0.375}, {{1}, 3, 0.3125}, {{1, 0, 0, 1}, 1, 1.0},
      {{1, 0, 0, 1}, 4, 1.0},
  };
  for (const auto& k : cases) {
    const std::ptrdiff_t m = k.C.size() == 1 ? 1 : 2;
    std::vector<double> em = k.C, w(m), work(3 * m);
    std::vector<binary128> lambda(m), u(m, qf::b128_zero());
    const binary128 T = qf::eigen_top_order_recursion(em.data(), w.data(), work.data(),
                                                      lambda.data(), u.data(), m, k.p,
                                                      qf::b128_one());
    EXPECT_SAME_DOUBLE(k.expected, qf::to_double(T)) << "p=" << k.p;
  }
  // Through the routine: A = -diag(1, 1), b = (3, 3) has bound total 1, and q = 0
  // leaves the first error bound exactly 0 when the bound matches d_{p,0}.
  const moment_triple r =
      moment_of(qf::central_ratio_moment, diag({-1, -1}), {3, 3}, {}, 2, 0, 0, 0);
  EXPECT_SAME_DOUBLE(0.0, r.error_bound);
}

// The m = 1 engine against the closed form d_{i,k} = (1/2)_{i+k} a^i w^k / (i! k!).
TEST(TopOrderRecursion, OneByOneClosedForms) {
  const binary128 a = b128(0.5), w = b128(0.25);
  for (bool with_bound : {false, true}) {
    std::vector<binary128> A1 = {a}, c = {w}, sd(1), sr(1), cur(1), scratch(1);
    std::vector<binary128> G(3), d(3), G2(3, qf::b128_zero()), e(3);
    const std::vector<binary128> absA1 = {a};
    qf::top_order_engine eng{1,        2,         c.data(),
                             sd.data(), sr.data(), cur.data(),
                             scratch.data(), {A1.data(), G.data(), d.data()},
                             {absA1.data(), G2.data(), e.data()}, with_bound};
    qf::top_order_start(eng);
    qf::top_order_degree_step(eng, 1);
    qf::top_order_degree_step(eng, 2);
    EXPECT_SAME_DOUBLE(0.25, qf::to_double(d[1]));      // a/2
    EXPECT_SAME_DOUBLE(0.09375, qf::to_double(d[2]));   // 3a^2/8
    eng.advance(1);
    EXPECT_SAME_DOUBLE(0.125, qf::to_double(d[0]));     // w/2
    EXPECT_SAME_DOUBLE(0.09375, qf::to_double(d[1]));   // 3aw/4
    eng.advance(2);
    EXPECT_SAME_DOUBLE(0.0234375, qf::to_double(d[0]));  // 3w^2/8
    if (with_bound) {
      // The bound chain on the same matrix repeats the moment chain exactly.
      for (int i = 0; i < 3; ++i) EXPECT_SAME_B128(d[i], e[i]);
    }
  }
}

TEST(TopOrderRecursion, EqualWeightsLeaveOnlyTheIndexZeroTerms) {
  // c = 0 after the shrink: every d_{i,k} with k >= 1 is zero.
  std::vector<binary128> A1 = {b128(1), b128(0.5), b128(0.5), b128(-1)}, c(2, qf::b128_zero());
  std::vector<binary128> sd(4), sr(4), cur(4), scratch(4), G(12), d(3);
  qf::top_order_engine eng{2, 2, c.data(), sd.data(), sr.data(), cur.data(), scratch.data(),
                           {A1.data(), G.data(), d.data()}, {nullptr, nullptr, nullptr}, false};
  qf::top_order_start(eng);
  qf::top_order_degree_step(eng, 1);
  qf::top_order_degree_step(eng, 2);
  EXPECT_SAME_DOUBLE(0.0, qf::to_double(d[1]));  // trace(A1)/2
  for (int k = 1; k <= 3; ++k) {
    eng.advance(k);
    for (int i = 0; i < 3; ++i) EXPECT_SAME_DOUBLE(0.0, qf::to_double(d[i])) << k << i;
  }
}

}  // namespace
