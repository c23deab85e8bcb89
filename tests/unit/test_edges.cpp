// The edges of the moment functions: sizes the platform cannot address or
// the machine cannot hold, tiny and huge scales of A.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/series/scale_and_classify.h"
#include "core/series/work_array.h"
#include "gavolind/noncentral_convolution_moment.h"
#include "pelvorn/central_ratio_moment.h"
#include "sorbeleth/noncentral_table_moment.h"
#include "test_support.h"
#include "trisdane/noncentral_matrix_moment.h"

namespace {

using qf::binary128;
using qf::b128;
using qf_test::diag;
using qf_test::moment_status;
using qf_test::moment_triple;

TEST(WorkArraySizes, RefuseWhatThePlatformCannotAddress) {
  std::size_t bytes = 0;
  EXPECT_TRUE(qf::array_bytes(16, std::int64_t{1} << 31, 3, 1, &bytes));
  EXPECT_EQ(std::size_t{3} << 35, bytes);
  // Extents that pass 2^31 are kept whole, never wrapped to a small size.
  EXPECT_FALSE(qf::array_bytes(16, std::int64_t{1} << 40, std::int64_t{1} << 20, 1, &bytes));
  EXPECT_FALSE(qf::array_bytes(16, std::int64_t{1} << 59, 1, 1, &bytes));  // 2^63 bytes
  EXPECT_FALSE(qf::array_bytes(16, INT64_MAX, 2, 1, &bytes));
  EXPECT_TRUE(qf::array_bytes(16, -5, std::int64_t{1} << 40, 1, &bytes));
  EXPECT_EQ(0u, bytes);
}

TEST(WorkLedger, RefusesArraysThatTogetherPassItsLimit) {
  qf::work_ledger ledger{1000};
  {
    qf::work_array<binary128> a, b, c;
    EXPECT_TRUE(a.acquire(ledger, 40));        // 640 bytes
    EXPECT_FALSE(b.acquire(ledger, 25));       // 400 more would pass 1000
    EXPECT_FALSE(b.acquired());
    EXPECT_EQ(640u, ledger.held);
    EXPECT_TRUE(b.acquire_zeroed(ledger, 5, 4, 1));  // 320 more
    EXPECT_EQ(960u, ledger.held);
    a.release();
    EXPECT_EQ(320u, ledger.held);
    EXPECT_TRUE(c.acquire(ledger, 0));  // empty arrays cost nothing
  }
  EXPECT_EQ(0u, ledger.held);
  qf::work_array<double> d;
  EXPECT_FALSE(d.acquire(ledger, 126));  // 1008 bytes alone
}

TEST(WorkLedger, ACallLedgerHoldsThePhysicalMemory) {
  const std::uint64_t bytes = qf::physical_memory_bytes();
  EXPECT_GT(bytes, std::uint64_t{1} << 26);
  EXPECT_EQ(bytes, qf::call_ledger().limit);
  EXPECT_EQ(0u, qf::call_ledger().held);
}

TEST(WorkArrayGrowth, KeepsItsValuesZeroFillsTheRestAndIsCharged) {
  qf::work_ledger ledger{100 * 16};
  qf::work_array<binary128> a;
  ASSERT_TRUE(a.acquire_zeroed(ledger, 3, 2));
  for (int e = 0; e < 6; ++e) a[e] = b128(e + 1);
  ASSERT_TRUE(a.grow_zeroed(3, 5));
  EXPECT_EQ(15u, a.size());
  EXPECT_EQ(15u * 16, ledger.held);
  for (int e = 0; e < 6; ++e) EXPECT_SAME_B128(b128(e + 1), a[e]);
  for (int e = 6; e < 15; ++e) EXPECT_SAME_B128(qf::b128_zero(), a[e]);
  EXPECT_TRUE(a.grow_zeroed(3, 4));  // never shrinks
  EXPECT_EQ(15u, a.size());
  EXPECT_FALSE(a.grow_zeroed(3, 40));  // 120 elements pass the ledger
  EXPECT_EQ(15u, a.size());
  EXPECT_EQ(15u * 16, ledger.held);
  for (int e = 0; e < 6; ++e) EXPECT_SAME_B128(b128(e + 1), a[e]);
}

// A call whose arrays each fit in physical memory but together do not is
// refused before any work: trisdane with m = 2 holds two m x m x (p + 1)
// stacks and two m x (p + 1) vector stacks, about 192 (p + 1) bytes, and
// each stack alone is about a third of that.
TEST(PhysicalMemory, ACallThatCannotFitIsRefusedUpFront) {
  const std::uint64_t physical = qf::physical_memory_bytes();
  ASSERT_LT(physical, std::uint64_t{1} << 40);
  const std::uint64_t p = physical / 120;
  ASSERT_LT(p, std::uint64_t{INT32_MAX});
  ASSERT_LT(64 * (p + 1), physical);
  moment_triple r{-1, -1, -1};
  const std::vector<double> A = {2, 1, 1, 3}, b = {1, 2}, mu = {0.5, -1};
  EXPECT_EQ(qf::compute_status::out_of_memory,
            moment_status(qf::noncentral_matrix_moment, A, b, mu, static_cast<int>(p), 1, 1e-10,
                          10, &r));
  EXPECT_SAME_DOUBLE(-1.0, r.moment);  // nothing written
  EXPECT_EQ(qf::compute_status::out_of_memory,
            moment_status(qf::central_ratio_moment, diag({1, -2}), b, {},
                          static_cast<int>(p) | 1, 1, 1e-10, 10, &r));
}

// gavolind's tables grow with the terms used: a max_terms of 2^31 - 1 costs
// what the series reaches, and gives what a small max_terms gives.
TEST(PhysicalMemory, GavolindTablesFollowTheTermsUsed) {
  const std::vector<double> A = diag({2, 1}), b = {1, 2}, mu = {1, 1};
  const qf::moment_routine gavolind = qf::noncentral_convolution_moment;
  const moment_triple small = qf_test::moment_of(gavolind, A, b, mu, 1, 1, 1e-10, 200);
  qf_test::expect_same(small, qf_test::moment_of(gavolind, A, b, mu, 1, 1, 1e-10, INT32_MAX));
  EXPECT_LT(small.terms_used, 200);
  // Past the first block of columns, through several growths: the terms
  // agree with those of the series run with a shorter max_terms.
  const moment_triple long_run = qf_test::moment_of(gavolind, A, b, mu, 1, 1, -1, 700);
  EXPECT_SAME_DOUBLE(700.0, long_run.terms_used);
  const moment_triple trisdane = qf_test::moment_of(qf::noncentral_matrix_moment, A, b, mu, 1, 1,
                                                    -1, 700);
  EXPECT_SAME_DOUBLE(trisdane.moment, long_run.moment);
}

TEST(SpectralPrescale, OnlyForAFarFromOne) {
  const struct {
    double largest;
    bool prescaled;
    int exponent;
  } rows[] = {{0x1p400, false, 0},    {0x1p-400, false, 0}, {0x1.8p400, true, 401},
              {0x1p-401, true, -400}, {1e308, true, 1024},  {0x1p-1074, true, -1073},
              {0.0, false, 0},        {INFINITY, false, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.largest);
    const std::vector<double> A = {row.largest / 2, -row.largest, -row.largest, 0};
    std::vector<double> E(4, -7.0);
    int e = 0;
    EXPECT_EQ(row.prescaled, qf::spectral_prescale(A.data(), 2, E.data(), &e));
    if (row.prescaled) {
      EXPECT_EQ(row.exponent, e);
      for (int x = 0; x < 4; ++x) EXPECT_SAME_DOUBLE(std::ldexp(A[x], -e), E[x]);
    } else {
      for (int x = 0; x < 4; ++x) EXPECT_SAME_DOUBLE(-7.0, E[x]);
    }
  }
  EXPECT_SAME_B128(b128(0x1p1000) * b128(16.0), qf::b128_power_of_two(1004));
  EXPECT_SAME_B128(b128(0x1p-1000) * b128(0x1p-74), qf::b128_power_of_two(-1074));
}

// An overflowing largest eigenvalue of a finite A: AMAX holds it exactly,
// A1 is the one of A / 4.
TEST(ScaleAndClassify, EigenvalueBeyondTheDoubleRange) {
  const std::vector<double> A = {1e308, 1e308, 1e308, 1e308}, b = {1, 2};
  std::vector<double> E(4), W(2), work(6), A_quarter(4);
  for (int x = 0; x < 4; ++x) A_quarter[x] = A[x] / 4;
  std::vector<binary128> A1(4), A1_quarter(4), c(2);
  qf::scaling s, s_quarter;
  qf::scale_and_classify(A.data(), b.data(), 2, 1, E.data(), W.data(), work.data(), A1.data(),
                         c.data(), &s);
  qf::scale_and_classify(A_quarter.data(), b.data(), 2, 1, E.data(), W.data(), work.data(),
                         A1_quarter.data(), c.data(), &s_quarter);
  EXPECT_EQ(qf::numerator_case::ordinary, s.numerator_case);
  EXPECT_SAME_B128(s_quarter.AMAX * b128(4.0), s.AMAX);
  EXPECT_SAME_DOUBLE(INFINITY, s.amax);
  for (int x = 0; x < 4; ++x) EXPECT_SAME_B128(A1_quarter[x], A1[x]);
}

// The moment scales as c^p when A is scaled by c = 2^k, exactly, across the
// double range: E[(x'(cA)x)^p/(x'Bx)^q] = c^p E[(x'Ax)^p/(x'Bx)^q], and so
// does the error bound (with the tolerance scaled alike). Compared to the
// last bit wherever the scaled results are normal doubles.
void expect_scales(qf::moment_routine f, const std::vector<double>& mu,
                   const std::vector<double>& A0, int p, int k_max) {
  const std::vector<double> b = {3, 1};
  moment_triple base{-1, -1, -1};
  ASSERT_EQ(qf::compute_status::ok, moment_status(f, A0, b, mu, p, 1, 0x1p-30, 400, &base));
  for (int k = -k_max; k <= k_max; k += (k_max - std::abs(k) < 40 ? 1 : 37)) {
    SCOPED_TRACE(::testing::Message() << "k=" << k << " p=" << p);
    std::vector<double> A(A0.size());
    for (std::size_t x = 0; x < A.size(); ++x) A[x] = std::ldexp(A0[x], k);
    moment_triple r{-1, -1, -1};
    ASSERT_EQ(qf::compute_status::ok,
              moment_status(f, A, b, mu, p, 1, std::ldexp(0x1p-30, k * p), 400, &r));
    EXPECT_SAME_DOUBLE(base.terms_used, r.terms_used);
    for (const auto& pair : {std::make_pair(base.moment, r.moment),
                             std::make_pair(base.error_bound, r.error_bound)}) {
      const double expected = std::ldexp(pair.first, k * p);
      if (std::fabs(expected) >= DBL_MIN && std::fabs(expected) <= DBL_MAX) {
        EXPECT_SAME_DOUBLE(expected, pair.second);
      } else if (std::fabs(expected) < DBL_MIN) {
        EXPECT_NEAR(expected, pair.second, 0x1p-1074);
      }
    }
  }
}

TEST(MomentScaling, ExactAcrossTheDoubleRange) {
  const std::vector<double> mu = {0.5, -1};
  const qf::moment_routine functions[] = {qf::central_ratio_moment, qf::noncentral_matrix_moment,
                                          qf::noncentral_convolution_moment,
                                          qf::noncentral_table_moment};
  const struct {
    std::vector<double> A;
    int p, k_max;
  } rows[] = {
      {diag({1, -1}), 1, 1000},  // indefinite: the absolute_bound case at every scale
      {diag({1, -1}), 3, 330},   {{2, 1, 1, -3}, 1, 1000}, {diag({2, 1}), 2, 500},
      {{-2, 1, 1, -3}, 1, 1000},  // every eigenvalue < 0: the negated case
  };
  int index = 0;
  for (const auto& f : functions) {
    SCOPED_TRACE(::testing::Message() << "function " << index++);
    const std::vector<double> mean = f == qf::central_ratio_moment ? std::vector<double>{} : mu;
    for (const auto& row : rows) expect_scales(f, mean, row.A, row.p, row.k_max);
  }
}

}  // namespace
