// The binary128 layer, the composite operations, the double reductions, the
// reading of integer inputs and the work arrays.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/arith/binary128_ops.h"
#include "core/host/integer_input.h"
#include "core/series/work_array.h"
#include "test_support.h"

namespace {

using qf::b128;
using qf::binary128;

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

// INT32_MIN doubles as the refusal value, so the input -2147483648.0 gives the same result as NaN
// or an out-of-range number. The upper limit applies after rounding: 2147483647.4 rounds down and
// fits, while 2147483647.5 rounds to 2147483648 and is refused.
TEST(IntegerInput, RoundsToNearestAndRefusesWhatDoesNotFit) {
  const struct {
    double x;
    std::int32_t expected;
  } cases[] = {
      {2.6, 3},          {2.4, 2},        {-0.4, 0},          {2.5, 3},  // halves away from zero
      {-2.5, -3},        {3.0, 3},        {2147483647.4, 2147483647},
      {-2147483648.0, INT32_MIN},         {nan, INT32_MIN},   {inf, INT32_MIN},
      {-inf, INT32_MIN}, {1e10, INT32_MIN}, {3e9, INT32_MIN}, {2147483647.5, INT32_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, qf::integer_from_double(c.x)) << c.x;
}

TEST(Binary128, ConversionToDoubleRoundsToNearestEven) {
  const binary128 one = qf::b128_one();
  // Both sums with 1 are exact in binary128, so the only rounding is in to_double. Half the
  // spacing of doubles above 1 is 2^-53: 2^-60 lies below it and 2^-53 exactly on it.
  const binary128 two60 = b128(std::ldexp(1.0, -60)), two53 = b128(std::ldexp(1.0, -53));
  EXPECT_SAME_DOUBLE(1.0, qf::to_double(one + two60));
  EXPECT_SAME_DOUBLE(1.0, qf::to_double(one + two53));  // a tie goes to even
  // The extra 2^-60 lifts the value just past the tie, so it must round up; a conversion that
  // dropped the low bits before deciding would return 1.
  EXPECT_SAME_DOUBLE(1.0 + std::ldexp(1.0, -52), qf::to_double((one + two53) + two60));
}

TEST(Binary128, ComparisonIsFalseWithNaN) {
  const binary128 n = b128(nan), one = qf::b128_one();
  EXPECT_FALSE(n > one);
  EXPECT_FALSE(one > n);
  EXPECT_FALSE(n > n);
  // A true case, so that a comparison returning false for everything would not pass.
  EXPECT_TRUE(b128(2.0) > one);
}

TEST(Binary128, NegationFlipsTheSignOfZero) {
  // Negation computed as 0 - x would give +0 here, since 0 - 0 is +0 when rounding to nearest.
  EXPECT_SAME_DOUBLE(-0.0, qf::to_double(-qf::b128_zero()));
  EXPECT_SAME_DOUBLE(0.0, qf::to_double(-b128(-0.0)));
}

TEST(Binary128Sums, TermsThatAreAllNegativeZeroGivePositiveZero) {
  const std::vector<binary128> v(4, b128(-0.0));
  // Adding -0 to a starting +0 gives +0, whereas a sum started from its first term would stay -0.
  EXPECT_SAME_DOUBLE(0.0, qf::to_double(qf::binary128_sum(v.data(), 4)));
  const std::vector<binary128> x(3, b128(-0.0)), y(3, b128(1.0));
  EXPECT_SAME_DOUBLE(0.0, qf::to_double(qf::binary128_dot(x.data(), y.data(), 3)));
}

TEST(Binary128Sums, AreAccumulatedInAscendingOrder) {
  // 1 + 2^-113 + 2^-113: in ascending order both small terms are lost to
  // rounding (ties to even); any other order would keep them.
  const binary128 tiny = b128(std::ldexp(1.0, -113));
  const std::vector<binary128> v = {qf::b128_one(), tiny, tiny};
  EXPECT_SAME_B128(qf::b128_one(), qf::binary128_sum(v.data(), 3));
  const std::vector<binary128> w = {tiny, tiny, qf::b128_one()};
  EXPECT_FALSE(qf_test::bits_of(qf::b128_one()) == qf_test::bits_of(qf::binary128_sum(w.data(), 3)));
}

TEST(Binary128Matmul, ZeroTimesInfinityGivesNaNInThatElementOnly) {
  // X = [0 1; 1 1], Y = [inf 1; 1 1]: T(1,1) = 0*inf + 1*1 = NaN.
  const std::vector<binary128> X = {b128(0), b128(1), b128(1), b128(1)};
  const std::vector<binary128> Y = {b128(inf), b128(1), b128(1), b128(1)};
  std::vector<binary128> T(4);
  // Storage is column-major, so T[1] is row 2, column 1: 1*inf + 1*1 = inf. Skipping zero factors
  // would turn T[0] into 1.
  qf::binary128_matmul(X.data(), 2, 2, Y.data(), 2, T.data());
  EXPECT_TRUE(std::isnan(qf::to_double(T[0])));
  EXPECT_TRUE(std::isinf(qf::to_double(T[1])));
  EXPECT_SAME_DOUBLE(1.0, qf::to_double(T[2]));
  EXPECT_SAME_DOUBLE(2.0, qf::to_double(T[3]));
}

TEST(Binary128Matmul, MatrixVectorAndTransposedRead) {
  // X = [1 2; 3 4] (column-major 1 3 2 4).
  const std::vector<binary128> X = {b128(1), b128(3), b128(2), b128(4)};
  const std::vector<double> v = {5, 6};
  std::vector<binary128> y(2);
  // The count after the right operand is the number of result columns, 1 for a vector: 1*5 + 2*6 =
  // 17 and 3*5 + 4*6 = 39.
  qf::binary128_matmul(X.data(), 2, 2, v.data(), 1, y.data());
  EXPECT_SAME_DOUBLE(17.0, qf::to_double(y[0]));
  EXPECT_SAME_DOUBLE(39.0, qf::to_double(y[1]));
  // X times the transpose of V = [1 2; 3 4]: [5 11; 11 25].
  const std::vector<double> V = {1, 3, 2, 4};
  std::vector<binary128> T(4);
  // Steps of 2 along a column and 1 along a row read the column-major V as its transpose without
  // copying; the plain reading would give 7 as the first element.
  qf::binary128_matmul(X.data(), 2, 2, qf::matrix_view<double>{V.data(), 2, 1}, 2, T.data());
  const double expected[] = {5, 11, 11, 25};
  for (int e = 0; e < 4; ++e) EXPECT_SAME_DOUBLE(expected[e], qf::to_double(T[e]));
}

// The diagonal alone must carry the bits the full product gives it: on
// dense values that round, on exact zeros of both signs among them (a sum of
// zeros is +0), on cancellation, and where an infinity or NaN of X meets a
// zero of Y. Orders across the matrix product's blocks and panels.
TEST(Binary128Matmul, DiagonalAloneHasTheBitsOfTheFullProduct) {
  const double specials[] = {0.0, -0.0, inf, -inf, nan, std::ldexp(1.0, -1074), 0.1, -3.0};
  for (std::ptrdiff_t n : {1, 2, 7, 8, 13, 33, 70}) {
    for (int variant = 0; variant < 4; ++variant) {
      SCOPED_TRACE(::testing::Message() << "n " << n << " variant " << variant);
      std::vector<binary128> X(n * n), Y(n * n);
      for (std::ptrdiff_t e = 0; e < n * n; ++e) {
        // Values that do not round exactly, with a sign pattern.
        X[e] = b128(1.0 + e % 11) / b128(3.0 + e % 7);
        Y[e] = b128((e % 5 == 0) ? -1.0 : 1.0) * (b128(2.0 + e % 13) / b128(7.0));
      }
      if (variant == 1 || variant == 2)  // Y diagonal, its zeros of both signs
        for (std::ptrdiff_t e = 0; e < n * n; ++e)
          if (e % (n + 1) != 0) Y[e] = b128(e % 3 == 0 ? -0.0 : 0.0);
      if (variant == 2)  // special values of X, some against those zeros
        for (std::ptrdiff_t e = 0; e < n * n; e += 5) X[e] = b128(specials[(e / 5) % 8]);
      if (variant == 3)  // products that cancel the ones before them exactly
        for (std::ptrdiff_t k = 0; k + 1 < n; k += 2)
          for (std::ptrdiff_t i = 0; i < n; ++i) {
            X[i + (k + 1) * n] = -X[i + k * n];
            Y[k + 1 + i * n] = Y[k + i * n];
          }
      std::vector<binary128> T(n * n), d(n), row(n);
      qf::binary128_matmul(X.data(), n, n, Y.data(), n, T.data());
      qf::binary128_matmul_diagonal(X.data(), Y.data(), n, d.data(), row.data());
      for (std::ptrdiff_t i = 0; i < n; ++i) EXPECT_SAME_B128(T[i + i * n], d[i]) << "i " << i;
    }
  }
}

// A diagonal right factor needs no sums, with the full product's bits:
// +0 where the one product is a zero of either sign or underflows, an
// infinity where it overflows; an infinity or NaN in X or on the diagonal,
// or one nonzero off the diagonal, must leave the product to the sums.
TEST(Binary128Matmul, DiagonalRightFactorHasTheBitsOfTheFullProduct) {
  const double big = 1e300, tiny = 1e-300;
  const struct {
    const char* name;
    std::ptrdiff_t n;
    double x_special, y_diagonal_special, y_off_diagonal;
  } cases[] = {
      {"plain", 9, 0.5, 0.75, 0.0},          {"negative zeros", 9, -0.0, -0.0, -0.0},
      {"zero weights", 13, -2.0, 0.0, 0.0},  {"overflow", 9, big, big, -0.0},
      {"underflow", 9, tiny, -tiny, 0.0},    {"infinite X", 9, inf, 1.0, 0.0},
      {"NaN in X", 9, nan, 1.0, -0.0},       {"infinite diagonal", 9, 1.0, -inf, 0.0},
      {"not diagonal", 9, 1.0, 1.0, 0.125},  {"order one", 1, -0.0, 3.0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::ptrdiff_t n = c.n;
    std::vector<binary128> X(n * n), Y(n * n, b128(0.0));
    for (std::ptrdiff_t e = 0; e < n * n; ++e)
      X[e] = e % 4 == 1 ? b128(c.x_special) : b128(1.0 + e % 11) / b128(e % 2 ? -3.0 : 7.0);
    for (std::ptrdiff_t j = 0; j < n; ++j)
      Y[j + j * n] = j % 3 == 1 ? b128(c.y_diagonal_special) : b128(2.0 + j) / b128(9.0);
    if (n > 1) Y[n - 1] = b128(c.y_off_diagonal);
    std::vector<binary128> T(n * n), U(n * n);
    qf::binary128_matmul(X.data(), n, n, Y.data(), n, T.data());
    qf::binary128_matmul_by_diagonal(X.data(), Y.data(), n, U.data());
    for (std::ptrdiff_t e = 0; e < n * n; ++e) EXPECT_SAME_B128(T[e], U[e]) << "element " << e;
  }
}

TEST(Binary128Ops, TraceAndProduct) {
  // The off-diagonal 9s would show up in the trace if a wrong element were read.
  const std::vector<binary128> X = {b128(2), b128(9), b128(9), b128(3)};
  EXPECT_SAME_DOUBLE(5.0, qf::to_double(qf::binary128_trace(X.data(), 2)));
  const std::vector<binary128> c = {b128(0.5), b128(4), b128(3)};
  EXPECT_SAME_DOUBLE(6.0, qf::to_double(qf::binary128_product(c.data(), 3)));
  EXPECT_SAME_DOUBLE(1.0, qf::to_double(qf::binary128_product(c.data(), 0)));
}

TEST(DoubleReductions, PassOverNaNAndHaveFixedEmptyValues) {
  // Input holding nothing but NaN and input of length 0 have different results: an infinity for
  // the former, a finite DBL_MAX limit for the latter.
  const double v1[] = {nan, 2, nan}, v2[] = {nan, nan}, v3[] = {3, nan, -1}, v4[] = {-7, 2};
  EXPECT_SAME_DOUBLE(2.0, qf::double_max(v1, 3));
  EXPECT_SAME_DOUBLE(-inf, qf::double_max(v2, 2));
  EXPECT_SAME_DOUBLE(-DBL_MAX, qf::double_max(v1, 0));
  EXPECT_SAME_DOUBLE(-1.0, qf::double_min(v3, 3));
  EXPECT_SAME_DOUBLE(inf, qf::double_min(v2, 2));
  EXPECT_SAME_DOUBLE(DBL_MAX, qf::double_min(v3, 0));
  EXPECT_SAME_DOUBLE(7.0, qf::double_abs_max(v4, 2));
  EXPECT_SAME_DOUBLE(0.0, qf::double_abs(-0.0));
}

TEST(WorkArray, RefusesSizesThatOverflowAndTakesNegativeExtentsAsZero) {
  qf::work_array<binary128> a;
  EXPECT_FALSE(a.acquire(PTRDIFF_MAX, 2));
  EXPECT_FALSE(a.acquired());
  // The first two extents give 2^62, which still fits in 64 bits; the third makes 2^66, which
  // would wrap to 0 and pass for an empty request.
  EXPECT_FALSE(a.acquire(std::ptrdiff_t{1} << 31, std::ptrdiff_t{1} << 31, 16));
  // Success does not imply any elements: the extent -3 counts as 0, so callers must not index the
  // array afterwards.
  EXPECT_TRUE(a.acquire(-3, 5));
  EXPECT_EQ(0u, a.size());
  qf::work_array<double> z;
  // The check is fatal because the loop below reads the 3*2*2 = 12 elements.
  ASSERT_TRUE(z.acquire_zeroed(3, 2, 2));
  EXPECT_EQ(12u, z.size());
  for (std::size_t i = 0; i < z.size(); ++i) EXPECT_SAME_DOUBLE(0.0, z[i]);
}

}  // namespace
