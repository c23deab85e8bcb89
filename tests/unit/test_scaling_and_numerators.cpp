// scale_and_classify, shrink_step, absolute_numerator and weighted_numerator.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/series/numerators.h"
#include "core/series/scale_and_classify.h"
#include "test_support.h"

namespace {

using qf::b128;
using qf::binary128;
using qf_test::diag;

// Owns the outputs of one scaling call, so a test can check the scalars in s next to the scaled
// matrix and weights.
struct classified {
  qf::scaling s;
  std::vector<binary128> A1, c;
};

// The order m comes from b, so A must hold m * m elements, stored by columns. A1 and c are sized
// before the call because the routine writes through bare pointers.
classified classify(const std::vector<double>& A, const std::vector<double>& b, int p) {
  const std::ptrdiff_t m = static_cast<std::ptrdiff_t>(b.size());
  std::vector<double> em(m * m), w(m), work(3 * m);
  classified r;
  r.A1.resize(m * m);
  r.c.resize(m);
  qf::scale_and_classify(A.data(), b.data(), m, p, em.data(), w.data(), work.data(), r.A1.data(),
                         r.c.data(), &r.s);
  return r;
}

// Expected choice: a mixed-sign spectrum gives absolute_bound for odd p but ordinary for even p, 0
// included. With no positive eigenvalue the case is negated. A zero eigenvalue counts for neither
// sign, so {0, -1} is negated and {2^-1000, 0} ordinary. amax is the largest magnitude, 2 for {1,
// -2}.
TEST(ScaleAndClassify, NumeratorCases) {
  using nc = qf::numerator_case;
  const struct {
    std::vector<double> a;
    int p;
    qf::numerator_case expected_case;
    double amax;
  } cases[] = {
      {{2, 1, 3}, 1, nc::ordinary, 3},
      {{-2, -1, -3}, 1, nc::negated, 3},
      {{1, -2}, 1, nc::absolute_bound, 2},
      {{1, -2}, 2, nc::ordinary, 2},
      {{1, -2}, 0, nc::ordinary, 2},
      {{1, -2}, 3, nc::absolute_bound, 2},
      // Indefinite however small: the product of the extremes underflows to
      // zero, their signs do not.
      {{1e-200, -1e-200}, 1, nc::absolute_bound, 1e-200},
      {{1e-200, -1e-200}, 2, nc::ordinary, 1e-200},
      {{0x1p-1070, -0x1p-1074}, 1, nc::absolute_bound, 0x1p-1070},
      {{0x1p-1000, 0}, 1, nc::ordinary, 0x1p-1000},
      {{0, -1}, 1, nc::negated, 1},
      {{-5}, 1, nc::negated, 5},
      {{5}, 1, nc::ordinary, 5},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << "a0=" << k.a[0] << " p=" << k.p);
    // Unit weights leave the matrix and p as the only inputs that vary between rows.
    const classified r = classify(diag(k.a), std::vector<double>(k.a.size(), 1.0), k.p);
    EXPECT_EQ(k.expected_case, r.s.numerator_case);
    EXPECT_SAME_DOUBLE(k.amax, r.s.amax);
  }
}

TEST(ScaleAndClassify, ScalesEveryElementAndNegatesInTheNegatedCase) {
  // Formed in binary128 because thirds are inexact: a quotient rounded to double first would
  // differ from the scaled elements 2/3 and 1/3.
  const binary128 two_thirds = b128(2) / b128(3), one_third = b128(1) / b128(3);
  for (double sign : {1.0, -1.0}) {
    const classified r = classify(diag({2 * sign, 1 * sign, 3 * sign}), {1, 2, 4}, 2);
    EXPECT_SAME_B128(two_thirds, r.A1[0]);
    EXPECT_SAME_B128(one_third, r.A1[4]);
    EXPECT_SAME_B128(qf::b128_one(), r.A1[8]);
    // Negation reaches the zero off-diagonal elements too, so they are expected as -0.0 when sign
    // is -1.
    EXPECT_SAME_DOUBLE(sign > 0 ? 0.0 : -0.0, qf::to_double(r.A1[1]));
    EXPECT_SAME_DOUBLE(sign > 0 ? 0.0 : -0.0, qf::to_double(r.A1[3]));
    // Weights are divided by the largest, 4: 1, 2, 4 become 0.25, 0.5, 1.
    EXPECT_SAME_B128(b128(0.25), r.c[0]);
    EXPECT_SAME_B128(b128(0.5), r.c[1]);
    EXPECT_SAME_B128(qf::b128_one(), r.c[2]);
    EXPECT_SAME_DOUBLE(4.0, r.s.bmax);
  }
  const classified one = classify({-5}, {2}, 1);
  EXPECT_SAME_B128(qf::b128_one(), one.A1[0]);
}

TEST(ScaleAndClassify, NonSymmetricInputKeepsEveryElement) {
  // Eigenvalues from the upper triangle [2 1; 1 2] (3 and 1); A1 keeps A(2,1) = 5.
  const std::vector<double> A = {2, 5, 1, 2};
  const classified r = classify(A, {1, 1}, 1);
  EXPECT_SAME_DOUBLE(3.0, r.s.amax);
  // Index 1 is row 2 of column 1. The result 5/3 shows that a scaled element can exceed 1 when the
  // lower triangle disagrees with the upper one that set amax.
  EXPECT_SAME_B128(b128(5) / b128(3), r.A1[1]);
}

// Each weight c becomes 1 - c in place: 0.25 gives 0.75 and 1 gives 0. The zero depends on the
// weights having been scaled to a maximum of 1 beforehand.
TEST(ShrinkStep, TheLargestWeightBecomesExactlyZero) {
  std::vector<binary128> c = {b128(0.25), qf::b128_one()};
  qf::shrink_step(c.data(), 2);
  EXPECT_SAME_B128(b128(0.75), c[0]);
  EXPECT_SAME_DOUBLE(0.0, qf::to_double(c[1]));
}

TEST(AbsoluteNumerator, IsExactForDiagonalInput) {
  // A = diag(1, -2), p = 1: A1 = diag(0.5, -1) and |A1| = diag(0.5, 1).
  const classified r = classify(diag({1, -2}), {1, 3}, 1);
  ASSERT_EQ(qf::numerator_case::absolute_bound, r.s.numerator_case);
  // Both forms must agree here, since 0.5 and 1 are exact in double and rounding loses nothing.
  for (qf::eigen_product form : {qf::eigen_product::binary128_exact, qf::eigen_product::rounded_double}) {
    std::vector<double> em(4), w(2), work(6);
    std::vector<binary128> lambda(2), M(4), scratch(4);
    qf::absolute_numerator(r.A1.data(), 2, form, em.data(), w.data(), work.data(), lambda.data(),
                           M.data(), scratch.data());
    const double expected[] = {0.5, 0, 0, 1};
    for (int e = 0; e < 4; ++e) EXPECT_SAME_DOUBLE(expected[e], qf::to_double(M[e])) << e;
  }
}

// Element (i, j) is M(i, j) / sqrt(c_i c_j): 1 / 0.25 = 4, 2 / sqrt(0.25) = 4 and 3 / 1 = 3.
TEST(WeightedNumerator, DividesBySquareRootsOfWeightPairs) {
  const std::vector<binary128> M = {b128(1), b128(2), b128(2), b128(3)};
  const std::vector<binary128> c = {b128(0.25), b128(1)};
  std::vector<binary128> C(4);
  qf::weighted_numerator(M.data(), c.data(), 2, C.data());
  const double expected[] = {4, 4, 4, 3};
  for (int e = 0; e < 4; ++e) EXPECT_SAME_DOUBLE(expected[e], qf::to_double(C[e]));
  // Equal weights: C is M, and its double form is M rounded.
  const std::vector<binary128> ones = {qf::b128_one(), qf::b128_one()};
  const std::vector<binary128> third = {b128(1) / b128(3), b128(1), b128(1), b128(2)};
  std::vector<double> Cd(4);
  qf::weighted_numerator(third.data(), ones.data(), 2, Cd.data());
  EXPECT_SAME_DOUBLE(1.0 / 3.0, Cd[0]);
}

}  // namespace
