// The four moment routines sum the same series by different engines: for
// tolerances above the rounding level of the bound total they stop at the
// same index, return the same moment unless their binary128 sums straddle a
// rounding boundary of double, and error bounds that agree up to the rounding
// of the bound total (trisdane and gavolind to the last bit).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "gavolind/noncentral_convolution_moment.h"
#include "pelvorn/central_ratio_moment.h"
#include "sorbeleth/noncentral_table_moment.h"
#include "test_support.h"
#include "trisdane/noncentral_matrix_moment.h"

namespace {

using qf_test::moment_triple;

struct inputs {
  const char* what;
  std::vector<double> A, b, mu;
  int p, q;
  double tol;
};

moment_triple run(qf::moment_routine f, const inputs& in, int max_terms) {
  return qf_test::moment_of(f, in.A, in.b, in.mu, in.p, in.q, in.tol, max_terms);
}

// Moments that differ only by the rounding of nearly equal binary128 sums.
void expect_same_moment(double expected, double actual, const char* who) {
  EXPECT_LE(std::fabs(expected - actual), std::ldexp(std::fabs(expected), -52))
      << who << ": " << expected << " vs " << actual;
}

// Error bounds that differ by the rounding of the bound total, scaled by the
// first error bound (the bound total times the first term ratio, roughly).
void expect_close_bound(double expected, double actual, double scale, const char* who) {
  EXPECT_LE(std::fabs(expected - actual), 1e-14 * scale)
      << who << ": " << expected << " vs " << actual;
}

const std::vector<double> A3 = {2, 0.5, -0.25, 0.5, 1, 0.3, -0.25, 0.3, 3};     // positive definite
const std::vector<double> A3n = {-2, 0.5, -0.25, 0.5, -1, 0.3, -0.25, 0.3, -3};  // negative definite
const std::vector<double> A3i = {1, 0.7, 0.2, 0.7, -2, 0.4, 0.2, 0.4, 0.5};      // indefinite
const std::vector<double> A4 = {1.5, 0.2, 0, 0.1, 0.2, 2, 0.3, 0, 0, 0.3, 0.8, -0.2,
                                0.1, 0, -0.2, 1.2};
const std::vector<double> b3 = {1, 2, 3}, b3b = {0.5, 1.5, 1}, b4 = {1, 0.7, 2.2, 1.4};

std::vector<inputs> cases() {
  std::vector<inputs> v;
  const double tols[] = {1e-6, 1e-10, 1e-14};
  int t = 0;
  for (int p = 0; p <= 5; ++p) {
    const double tol = tols[t++ % 3];
    v.push_back({"positive definite", A3, b3, {0.3, -0.5, 0.2}, p, 1, tol});
    v.push_back({"negative definite", A3n, b3b, {0.1, 0.4, -0.6}, p, p == 0 ? 1 : 2, tol});
    v.push_back({"indefinite", A3i, b3, {-0.2, 0.3, 0.5}, p, 1, tol});
    v.push_back({"order 4", A4, b4, {0.5, 0, -0.3, 0.2}, p, p == 0 ? 1 : 2, tol});
  }
  return v;
}

TEST(Agreement, NoncentralRoutinesSumTheSameSeries) {
  for (const inputs& in : cases()) {
    SCOPED_TRACE(::testing::Message() << in.what << " p=" << in.p << " q=" << in.q
                                      << " tol=" << in.tol);
    const moment_triple t = run(qf::noncentral_matrix_moment, in, 2000);
    const moment_triple g = run(qf::noncentral_convolution_moment, in, 2000);
    const moment_triple s = run(qf::noncentral_table_moment, in, 2000);
    const double scale = std::fabs(run(qf::noncentral_matrix_moment, in, 0).error_bound) +
                         std::fabs(t.moment);
    EXPECT_GT(t.terms_used, 0);
    EXPECT_EQ(t.terms_used, g.terms_used);
    EXPECT_EQ(t.terms_used, s.terms_used);
    expect_same_moment(t.moment, g.moment, "gavolind");
    expect_same_moment(t.moment, s.moment, "sorbeleth");
    EXPECT_SAME_DOUBLE(t.error_bound, g.error_bound);
    expect_close_bound(t.error_bound, s.error_bound, scale, "sorbeleth");
  }
}

TEST(Agreement, WithAZeroMeanAllFourRoutinesAgree) {
  for (inputs in : cases()) {
    in.mu.assign(in.b.size(), 0.0);
    SCOPED_TRACE(::testing::Message() << in.what << " p=" << in.p << " q=" << in.q
                                      << " tol=" << in.tol);
    const moment_triple c = run(qf::central_ratio_moment, in, 2000);
    const double scale =
        std::fabs(run(qf::central_ratio_moment, in, 0).error_bound) + std::fabs(c.moment);
    const qf::moment_routine routines[] = {qf::noncentral_matrix_moment,
                                           qf::noncentral_convolution_moment,
                                           qf::noncentral_table_moment};
    for (qf::moment_routine f : routines) {
      const moment_triple r = run(f, in, 2000);
      EXPECT_EQ(c.terms_used, r.terms_used);
      expect_same_moment(c.moment, r.moment, "noncentral");
      expect_close_bound(c.error_bound, r.error_bound, scale, "noncentral");
    }
  }
}

}  // namespace
