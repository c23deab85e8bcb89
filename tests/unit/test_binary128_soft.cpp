// The special cases of every binary128 operation, bit for bit. They hold for
// both facilities (QF_BINARY128=soft or gcc), so the same table checks our
// arithmetic and confirms the expectations against libgcc.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/arith/binary128_ops.h"
#include "test_support.h"

namespace {

using qf::binary128;

// Takes the high and low halves of the encoding and copies them in unchanged, so signed zeros,
// subnormals and NaN payloads arrive exactly as written. The high word holds the sign, 15 exponent
// bits and the top 48 fraction bits.
binary128 q(std::uint64_t hi, std::uint64_t lo = 0) {
  binary128 x;
  // The low word comes first, which is the order a little-endian machine keeps in memory.
  const qf_test::binary128_bits b{lo, hi};
  std::memcpy(&x, &b, sizeof x);
  return x;
}

// 2^k exactly (k from -16494 to 16383).
binary128 pow2(int k) {
  // The fraction is zero, so only the biased exponent is set: k = 0 gives 0x3fff, and k = -16382
  // gives 1, the lowest exponent of a normal number. k = 16384 would already be the encoding of
  // infinity.
  if (k >= -16382) return q(static_cast<std::uint64_t>(k + 16383) << 48);
  // Bit 0 of a subnormal is worth 2^-16494. For k = -16383 the position is 111, which is bit 47 of
  // the high word; the split at 64 also keeps each shift below the word width.
  const int bit = k + 16494;  // position in the fraction of a subnormal
  return bit >= 64 ? q(std::uint64_t{1} << (bit - 64)) : q(0, std::uint64_t{1} << bit);
}

// The operands are given by their encodings, so they do not depend on the arithmetic being
// checked.
const binary128 pz = q(0), nz = q(0x8000000000000000u);
const binary128 one = q(0x3fff000000000000u), two = q(0x4000000000000000u);
const binary128 half = q(0x3ffe000000000000u), three = q(0x4000800000000000u);
const binary128 inf = q(0x7fff000000000000u), ninf = q(0xffff000000000000u);
// The top fraction bit marks a quiet NaN. The signalling one has it clear and needs the 1 in the
// low word, because with an all-zero fraction the encoding would be infinity.
const binary128 qnan = q(0x7fff800000000000u), snan = q(0x7fff000000000000u, 1);
// This is 2^16384 - 2^16271. Its unit in the last place is 2^16271 and its last bit is odd, which
// the overflow ties below rely on.
const binary128 largest = q(0x7ffeffffffffffffu, ~std::uint64_t{0});
const binary128 smallest_normal = q(0x0001000000000000u);
const binary128 smallest_subnormal = q(0, 1);
const binary128 largest_subnormal = q(0x0000ffffffffffffu, ~std::uint64_t{0});

// Reads the encoding, so it does not depend on the comparisons under test. Both words of the
// fraction count: snan has its only fraction bit in the low word and would otherwise pass for
// infinity.
bool is_nan(binary128 x) {
  const qf_test::binary128_bits b = qf_test::bits_of(x);
  return ((b.hi >> 48) & 0x7fff) == 0x7fff && ((b.hi & 0xffffffffffffu) | b.lo) != 0;
}

// Results are compared as these 32 hex digits, high word first, so +0 and -0 differ and a failure
// prints the full encoding.
std::string show(binary128 x) {
  const qf_test::binary128_bits b = qf_test::bits_of(x);
  char s[40];
  std::snprintf(s, sizeof s, "%016llx%016llx", static_cast<unsigned long long>(b.hi),
                static_cast<unsigned long long>(b.lo));
  return s;
}

// A NaN expected: any NaN; otherwise the exact bits.
void expect_result(binary128 expected, binary128 got, const std::string& what) {
  // The expected value chooses the kind of check. The sign and payload of a NaN are left free
  // because the facilities may produce different ones.
  if (is_nan(expected))
    EXPECT_TRUE(is_nan(got)) << what << ": expected a NaN, got " << show(got);
  else
    EXPECT_EQ(show(expected), show(got)) << what;
}

// One row serves for all four operators. The operands are kept in order, which matters for
// subtraction and division and for the position of a NaN.
struct binary_case {
  const char* name;
  binary128 x, y, expected;
};

TEST(Binary128Arithmetic, Addition) {
  // Sums written inside the rows must be exact, or the row would test another value. For example,
  // 2^-113 - 2^-226 is a run of 113 one bits and just fits the significand.
  const binary_case cases[] = {
      {"+0 + +0", pz, pz, pz},
      {"-0 + -0", nz, nz, nz},
      {"+0 + -0", pz, nz, pz},
      {"-0 + +0", nz, pz, pz},
      {"-0 + 1", nz, one, one},
      {"1 + -1", one, -one, pz},
      {"-3 + 3", -three, three, pz},
      {"subnormal + its negation", largest_subnormal, -largest_subnormal, pz},
      {"inf + inf", inf, inf, inf},
      {"inf + -inf", inf, ninf, qnan},
      {"-inf + 1", ninf, one, ninf},
      {"NaN + 1", qnan, one, qnan},
      {"1 + signalling NaN", one, snan, qnan},
      // 1 + 2^-113 lies halfway between 1 and its successor: to even.
      {"tie to even, down", one, pow2(-113), one},
      {"tie to even, up", one + pow2(-112), pow2(-113), one + pow2(-111)},
      {"above the tie by the last bit", one, pow2(-113) + pow2(-225), one + pow2(-112)},
      {"just below the tie", one, pow2(-113) - pow2(-226), one},
      {"all ones plus half a unit (a tie) rounds up to a power of two", two - pow2(-112),
       pow2(-113), two},
      {"the largest subnormal plus the smallest is the smallest normal", largest_subnormal,
       smallest_subnormal, smallest_normal},
      {"largest + largest overflows", largest, largest, inf},
      {"largest + half a unit (a tie, largest is odd) overflows", largest, pow2(16270), inf},
      {"largest + less than half a unit stays", largest, pow2(16269), largest},
      {"subnormal sums are exact", smallest_subnormal, smallest_subnormal, q(0, 2)},
      {"smallest normal - smallest subnormal is subnormal", smallest_normal, -smallest_subnormal,
       largest_subnormal},
  };
  for (const binary_case& c : cases) expect_result(c.expected, c.x + c.y, c.name);
}

TEST(Binary128Arithmetic, Subtraction) {
  // Results just below a power of two have half the spacing of those above it. 2 - 2^-112 is
  // therefore representable, while rounding at the spacing of 2, which is 2^-111, would make it a
  // tie and return 2.
  const binary_case cases[] = {
      {"x - x", three, three, pz},
      {"-x - -x", -three, -three, pz},
      {"+0 - +0", pz, pz, pz},
      {"-0 - +0", nz, pz, nz},
      {"+0 - -0", pz, nz, pz},
      {"-0 - -0", nz, nz, pz},
      {"inf - inf", inf, inf, qnan},
      {"inf - -inf", inf, ninf, inf},
      {"1 - NaN", one, qnan, qnan},
      {"2 - 2^-112: into the binade below, exact", two, pow2(-112), two - pow2(-112)},
      {"1 - 2^-114: a tie in the binade below, to even", one, pow2(-114), one},
      {"-largest - largest", -largest, largest, ninf},
  };
  for (const binary_case& c : cases) expect_result(c.expected, c.x - c.y, c.name);
}

TEST(Binary128Arithmetic, Multiplication) {
  // The factors are chosen so that the exact product ends in 2^-113, half the spacing of 2^-112
  // above 1. The bit at 2^-112 is zero, so the tie rounds down.
  const binary128 a = one + pow2(-57), b = one + pow2(-56);
  // Near underflow the unit is fixed at 2^-16494: half a unit ties to zero and keeps the sign, 3/4
  // rounds up to one unit, and 3/2 ties to two.
  const binary_case cases[] = {
      {"0 x inf", pz, inf, qnan},
      {"-inf x 0", ninf, pz, qnan},
      {"-0 x 5", nz, three, nz},
      {"-0 x -0", nz, nz, pz},
      {"-1 x -1", -one, -one, one},
      {"inf x -3", inf, -three, ninf},
      {"NaN x 0", qnan, pz, qnan},
      // (1 + 2^-57)(1 + 2^-56) = 1 + 2^-56 + 2^-57 + 2^-113: a tie, to even.
      {"tie to even", a, b, one + pow2(-56) + pow2(-57)},
      // The same with 2^-169 more: just above the tie, sticky only far down.
      {"above the tie by a low bit", a, b + pow2(-112), one + pow2(-56) + pow2(-57) + pow2(-111)},
      {"largest x 2 overflows", largest, two, inf},
      {"largest x (1 + 2^-112) overflows", largest, one + pow2(-112), inf},
      {"-largest x largest", -largest, largest, ninf},
      {"smallest normal x 1/2 is subnormal", smallest_normal, half, pow2(-16383)},
      {"smallest subnormal x 1/2: a tie, to zero", smallest_subnormal, half, pz},
      {"-smallest subnormal x 1/2", -smallest_subnormal, half, nz},
      {"smallest subnormal x 3/4 rounds up", smallest_subnormal, half + q(0x3ffd000000000000u),
       smallest_subnormal},
      {"smallest subnormal x 3/2: a tie, to even", smallest_subnormal, one + half, q(0, 2)},
      {"2^-8300 x 2^-8300 underflows to zero", pow2(-8300), pow2(-8300), pz},
      {"2^-8000 x -2^-8494 is subnormal", pow2(-8000), -pow2(-8494), -smallest_subnormal},
  };
  for (const binary_case& c : cases) expect_result(c.expected, c.x * c.y, c.name);
}

TEST(Binary128Arithmetic, Division) {
  // 1/3 is 1.0101... in binary times 2^-2, hence the exponent 0x3ffd. The 112 fraction bits are 28
  // hex digits of 5, and the discarded rest starts with a 0 bit, so it rounds down.
  const binary128 third = q(0x3ffd555555555555u, 0x5555555555555555u);
  // The sign of a zero or infinite quotient comes from both operands, and a zero divisor's sign
  // counts too. With 6 and 3 smallest subnormals the quotient is an ordinary 2, although neither
  // operand has a leading one bit.
  const binary_case cases[] = {
      {"1 / 0", one, pz, inf},
      {"-1 / 0", -one, pz, ninf},
      {"1 / -0", one, nz, ninf},
      {"0 / 0", pz, pz, qnan},
      {"inf / inf", inf, ninf, qnan},
      {"1 / inf", one, inf, pz},
      {"-1 / inf", -one, inf, nz},
      {"inf / -3", inf, -three, ninf},
      {"0 / -3", pz, -three, nz},
      {"NaN / 1", qnan, one, qnan},
      {"1 / 3", one, three, third},
      {"2 / 3", two, three, q(0x3ffe555555555555u, 0x5555555555555555u)},
      {"-1 / 3", -one, three, -third},
      {"3 / 3", three, three, one},
      {"largest / (1/2) overflows", largest, half, inf},
      {"smallest normal / 2 is subnormal", smallest_normal, two, pow2(-16383)},
      {"smallest subnormal / 2: a tie, to zero", smallest_subnormal, two, pz},
      {"3 smallest subnormals / 2: a tie, to even", q(0, 3), two, q(0, 2)},
      {"subnormal / subnormal", q(0, 6), q(0, 3), two},
  };
  for (const binary_case& c : cases) expect_result(c.expected, c.x / c.y, c.name);
}

TEST(Binary128Arithmetic, Comparisons) {
  // The two outcomes are stored separately because neither follows from the other: for a NaN
  // operand, and for equal values including +0 and -0, both are false.
  struct compare_case {
    const char* name;
    binary128 x, y;
    bool greater, less;
  };
  const compare_case cases[] = {
      {"NaN, 1", qnan, one, false, false},
      {"1, NaN", one, qnan, false, false},
      {"NaN, NaN", qnan, qnan, false, false},
      {"-NaN, inf", -qnan, inf, false, false},
      {"+0, -0", pz, nz, false, false},
      {"-0, +0", nz, pz, false, false},
      {"1, -1", one, -one, true, false},
      {"-1, -3", -one, -three, true, false},
      {"-3, -1", -three, -one, false, true},
      {"inf, largest", inf, largest, true, false},
      {"-inf, -largest", ninf, -largest, false, true},
      {"smallest subnormal, +0", smallest_subnormal, pz, true, false},
      {"-smallest subnormal, -0", -smallest_subnormal, nz, false, true},
      {"1, 1 + 2^-112", one, one + pow2(-112), false, true},
      {"3, 3", three, three, false, false},
  };
  for (const compare_case& c : cases) {
    EXPECT_EQ(c.greater, c.x > c.y) << c.name << " (>)";
    EXPECT_EQ(c.less, c.x < c.y) << c.name << " (<)";
  }
}

// The encodings are compared directly, not through expect_result, which would accept any NaN. Even
// snan must keep its payload and stay signalling. Computing 0 - x would not do for negation, since
// it turns +0 into +0.
TEST(Binary128Arithmetic, NegationAndAbsoluteValueTouchOnlyTheSign) {
  const binary128 values[] = {pz, nz, one, -three, inf, ninf, qnan, snan, smallest_subnormal};
  for (const binary128 x : values) {
    const qf_test::binary128_bits b = qf_test::bits_of(x);
    EXPECT_EQ(show(q(b.hi ^ 0x8000000000000000u, b.lo)), show(-x));
    EXPECT_EQ(show(q(b.hi & 0x7fffffffffffffffu, b.lo)), show(qf::b128_abs(x)));
  }
}

TEST(Binary128Conversions, ToDoubleRoundsToNearestEven) {
  struct to_double_case {
    const char* name;
    binary128 x;
    double expected;
  };
  // This is 2^-1074, the spacing of all subnormal doubles.
  const double tiny = std::numeric_limits<double>::denorm_min();
  // Rounding must happen once, at the final precision. Rounding 2^-1075 + 2^-1140 to 53 bits first
  // would drop the small term, leave a tie and give 0 instead of 2^-1074. At the top, the spacing
  // is 2^971, so the overflow tie lies at 2^1024 - 2^970.
  const to_double_case cases[] = {
      {"1 + 2^-60", one + pow2(-60), 1.0},
      {"1 + 2^-53 (a tie)", one + pow2(-53), 1.0},
      {"1 + 2^-53 + 2^-60", one + pow2(-53) + pow2(-60), 1.0 + std::ldexp(1.0, -52)},
      {"1 + 2^-52 + 2^-53 (a tie, up to even)", one + pow2(-52) + pow2(-53),
       1.0 + std::ldexp(1.0, -51)},
      {"-0", nz, -0.0},
      {"+0", pz, 0.0},
      {"inf", ninf, -std::numeric_limits<double>::infinity()},
      {"largest binary128", largest, std::numeric_limits<double>::infinity()},
      {"halfway above the largest double (a tie, to even) overflows",
       pow2(1024) - pow2(1024 - 54), std::numeric_limits<double>::infinity()},
      {"just below that halfway point", pow2(1024) - pow2(1024 - 54) - pow2(1024 - 100), DBL_MAX},
      {"smallest normal double", pow2(-1022), DBL_MIN},
      {"just below the smallest normal double rounds up to it", pow2(-1022) - pow2(-1130), DBL_MIN},
      {"half the smallest subnormal (a tie) gives 0", pow2(-1075), 0.0},
      {"just above half the smallest subnormal", pow2(-1075) + pow2(-1140), tiny},
      {"three halves of the smallest subnormal (a tie, to even)", pow2(-1074) + pow2(-1075),
       2 * tiny},
      {"subnormal binary128", -smallest_subnormal, -0.0},
  };
  for (const to_double_case& c : cases)
    EXPECT_SAME_DOUBLE(c.expected, qf::to_double(c.x)) << c.name;
  EXPECT_TRUE(std::isnan(qf::to_double(qnan)));
  // The payload of snan is the lowest fraction bit. Merely cutting the fraction to 52 bits would
  // lose it and leave the encoding of infinity.
  EXPECT_TRUE(std::isnan(qf::to_double(snan)));
}

TEST(Binary128Conversions, FromDoubleAndIntegersAreExact) {
  struct from_case {
    const char* name;
    binary128 got, expected;
  };
  const double inf_d = std::numeric_limits<double>::infinity();
  // The double 0.1 has the fraction 999999999999a: twelve digits fill the high word and the last
  // one starts the low word. 2^53 + 1 and INT64_MAX are not doubles, so a detour through double
  // would change them, and the magnitude of INT64_MIN does not fit in an int64_t.
  const from_case cases[] = {
      {"0.1", qf::b128(0.1), q(0x3ffb999999999999u, 0xa000000000000000u)},
      {"-0.0", qf::b128(-0.0), nz},
      {"1", qf::b128(1.0), one},
      {"smallest subnormal double", qf::b128(std::numeric_limits<double>::denorm_min()),
       pow2(-1074)},
      {"largest double", qf::b128(DBL_MAX), pow2(1024) - pow2(1024 - 53)},
      {"-inf", qf::b128(-inf_d), ninf},
      {"0 (integer)", qf::b128_int(0), pz},
      {"-3 (integer)", qf::b128_int(-3), -three},
      {"INT64_MIN", qf::b128_int(INT64_MIN), -pow2(63)},
      {"INT64_MAX", qf::b128_int(INT64_MAX), pow2(63) - one},
      {"INT32_MIN", qf::b128_int(INT32_MIN), -pow2(31)},
      {"2^53 + 1", qf::b128_int((std::int64_t{1} << 53) + 1), pow2(53) + one},
  };
  for (const from_case& c : cases) EXPECT_EQ(show(c.expected), show(c.got)) << c.name;
  EXPECT_TRUE(is_nan(qf::b128(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_TRUE(is_nan(qf::b128(std::numeric_limits<double>::signaling_NaN())));
}

TEST(Binary128Chains, EachOperationIsRoundedOnItsOwn) {
  // x y = 1 + 2^-59 + 2^-120 rounds to 1 + 2^-59; adding its negation must
  // then give +0 (a fused multiply-add would leave 2^-120).
  const binary128 x = one + pow2(-60), t = -(one + pow2(-59));
  // The spacing above 1 is 2^-112, so 2^-120 is far less than half a unit and vanishes when the
  // product is rounded.
  EXPECT_EQ(show(pz), show(qf::b128_add_product(t, x, x)));
  EXPECT_EQ(show(pz), show(qf::b128_product_add(x, x, t)));
  EXPECT_EQ(show(pz), show(qf::b128_sum_of_products(x, x, t, one)));
  // The two products cancel to +0, then 1 and the zero product are added, which leaves exactly 1.
  EXPECT_EQ(show(one), show(qf::b128_four_terms(x, x, t, one, one, pz, one)));
  struct chain_case {
    const char* name;
    binary128 t, x, y;
  };
  // A zero sum is -0 only when the addend and the product are both -0, so the signs of zero
  // factors have to reach the result. An infinity times zero must still turn the chain into a NaN.
  const chain_case cases[] = {
      {"zero product", one, pz, three},
      {"-0 + -0 x 1", nz, nz, one},
      {"+0 + -0 x 1", pz, nz, one},
      {"-0 + -0 x +0", nz, nz, pz},
      {"-0 + +0 x -subnormal", nz, pz, -smallest_subnormal},
      {"-0 + -subnormal x +0", nz, -largest_subnormal, pz},
      {"inf x 0", one, inf, pz},
      {"NaN addend", qnan, one, one},
      {"overflowing product", one, largest, two},
      {"subnormal product", one, smallest_normal, half},
      {"exact cancellation", -three, three, one},
      {"tie in the sum", one, pow2(-57), pow2(-56)},
  };
  for (const chain_case& c : cases) {
    // The expected values come from the plain operators, which the tests above pin down, so a
    // chain has to round, overflow and underflow after each step just as they do.
    expect_result(c.t + c.x * c.y, qf::b128_add_product(c.t, c.x, c.y), c.name);
    expect_result(c.x * c.y + c.t, qf::b128_product_add(c.x, c.y, c.t), c.name);
    expect_result((c.x * c.y) + (c.t * three), qf::b128_sum_of_products(c.x, c.y, c.t, three),
                  c.name);
  }
}

TEST(Binary128Kernels, SumsOfNegativeZerosStartFromPlusZero) {
  const std::vector<binary128> x = {nz, nz, pz}, y = {one, one, nz};
  // Each product is -0, so a sum that began with the first product would end at -0. Starting from
  // +0 gives +0, which is also the result for length 0.
  EXPECT_EQ(show(pz), show(qf::binary128_dot(x.data(), y.data(), 3)));
  EXPECT_EQ(show(pz), show(qf::binary128_dot(x.data(), y.data(), 0)));
}

TEST(Binary128Kernels, ZeroMeetingInfinityGivesNaNInThatElementOnly) {
  // X = [0 1; 2 3] (column-major), Y = [inf 1; 1 1]: T(1,1) = 0 inf + 1 = NaN.
  const std::vector<binary128> X = {pz, two, one, three}, Y = {inf, one, one, one};
  std::vector<binary128> T(4);
  qf::binary128_matmul(X.data(), 2, 2, Y.data(), 2, T.data());
  // Leaving out terms with a zero factor as a shortcut would give 1 here. The other element of
  // that column is 2 inf + 3 = inf, and the second column stays finite.
  EXPECT_TRUE(is_nan(T[0]));
  EXPECT_EQ(show(inf), show(T[1]));
  EXPECT_EQ(show(one), show(T[2]));
  EXPECT_EQ(show(two + three), show(T[3]));
}

// The matrix product in blocks of columns and panels of rows: X of 70 x 13
// (two row panels, column blocks of 8 and 4 and one column left) with zeros
// of both signs, subnormals and an infinity that meets a zero of Y; Y with
// zeros and one subnormal. Every element must equal the sum taken operation
// by operation.
TEST(Binary128Kernels, MatrixProductInBlocksMatchesTheOperators) {
  const std::ptrdiff_t r = 70, K = 13, c = 3;
  std::vector<binary128> X(r * K), Y(K * c), T(r * c);
  for (std::ptrdiff_t k = 0; k < K; ++k)
    for (std::ptrdiff_t i = 0; i < r; ++i) {
      const std::ptrdiff_t e = i + k * r;
      // Thirds fill the whole significand, so nearly every addition rounds and a change in the
      // order of summation can show in the last bits.
      binary128 v = qf::b128_int(e % 17 - 8) / three + pow2(static_cast<int>(e % 5) - 2);
      if (e % 7 == 0) v = (e % 2) ? nz : pz;
      // This overrides the zero where both periods meet, as at e = 203 = 7 x 29, so the order of
      // these two lines fixes the data.
      if (e % 29 == 0) v = largest_subnormal;
      X[e] = v;
    }
  // Row 5 meets Y(11, j). That element is nonzero for j = 0 and 1, so T(5,0) and T(5,1) are
  // infinite; for j = 2 its index is 37, 37 % 4 = 1 makes it zero, and T(5,2) is a NaN.
  X[5 + 11 * r] = inf;
  for (std::ptrdiff_t e = 0; e < K * c; ++e)
    Y[e] = (e % 4 == 1) ? pz : qf::b128_int(e % 5 + 1) / three - pow2(-3);
  Y[2 + 1 * K] = nz;
  Y[9 + 2 * K] = smallest_subnormal;
  qf::binary128_matmul(X.data(), r, K, Y.data(), c, T.data());
  for (std::ptrdiff_t j = 0; j < c; ++j)
    for (std::ptrdiff_t i = 0; i < r; ++i) {
      binary128 expected = pz;
      // The sum starts from +0 and takes k in ascending order, rounding each product and each
      // addition. The blocked product must keep this order within every element to match.
      for (std::ptrdiff_t k = 0; k < K; ++k) expected = expected + X[i + k * r] * Y[k + j * K];
      expect_result(expected, T[i + j * r], "T(" + std::to_string(i) + "," + std::to_string(j) + ")");
    }
}

TEST(Binary128Kernels, ElementwiseChainsMatchTheOperators) {
  // Each index carries its own hazard. At 0, a X + T cancels to +0 only if the product is rounded
  // first; at 1, R G is 0 times infinity; at 2, negative zeros meet; at 3, X is infinite.
  const std::vector<binary128> X = {one + pow2(-60), three, nz, inf}, Y = {half, -three, one, pz},
                               T = {-(one + pow2(-59)), one, nz, one}, R = {two, pz, nz, one},
                               G = {pow2(-113), inf, one, one};
  const binary128 a = one + pow2(-60), b = -half;
  std::vector<binary128> out(4);
  qf::binary128_scaled_add(out.data(), a, X.data(), T.data(), 4);
  for (int i = 0; i < 4; ++i) expect_result((a * X[i]) + T[i], out[i], "scaled_add");
  qf::binary128_two_products(out.data(), a, X.data(), R.data(), G.data(), 4);
  for (int i = 0; i < 4; ++i) expect_result((a * X[i]) + (R[i] * G[i]), out[i], "two_products");
  qf::binary128_four_terms(out.data(), a, X.data(), b, Y.data(), T.data(), R.data(), G.data(), 4);
  // The parentheses fix the order: both scaled products first, then T, then R G. Another grouping
  // could round differently.
  for (int i = 0; i < 4; ++i)
    expect_result((((a * X[i]) + (b * Y[i])) + T[i]) + (R[i] * G[i]), out[i], "four_terms");
}

}  // namespace
