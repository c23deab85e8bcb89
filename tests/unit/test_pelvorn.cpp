// central_ratio_moment end to end, on the diagonal cases whose eigenvalues
// every eigenvalue routine returns exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "pelvorn/central_ratio_moment.h"
#include "test_support.h"

using qf_test::diag;
using qf_test::moment_triple;

namespace {

moment_triple central(const std::vector<double>& A, const std::vector<double>& b, int p, int q,
                      double tol, int max_terms) {
  moment_triple r{-1, -1, -1};
  const std::int32_t p32 = p, q32 = q, mt = max_terms;
  const std::ptrdiff_t m = static_cast<std::ptrdiff_t>(b.size());
  EXPECT_EQ(qf::compute_status::ok,
            qf::central_ratio_moment(&r.moment, &r.error_bound, &r.terms_used, A.data(),
                                     b.data(), &p32, &q32, &tol, &mt, &m));
  return r;
}

struct table_row {
  std::vector<double> a, b;
  int p, q;
  double tol;
  int max_terms;
  moment_triple expected;
};

TEST(CentralRatioMoment, DiagonalTableIsExact) {
  const table_row rows[] = {
      {{2, 1, 3}, {1, 2, 3}, 1, 1, 1e-10, 100, {1.050802694207296, 6.849119577371535e-11, 48}},
      {{2, 1, 3}, {1, 2, 3}, 1, 1, 1e-10, 10, {1.0495553179984605, 0.0015210155660428633, 10}},
      {{2, 1, 3}, {1, 2, 3}, 2, 1, 1e-10, 100, {6.50456828961945, 7.744256341981071e-11, 52}},
      {{-2, -1, -3}, {1, 2, 3}, 2, 1, 1e-10, 100, {6.50456828961945, 7.744256341981071e-11, 52}},
      {{-2, -1, -3}, {1, 2, 3}, 1, 1, 1e-10, 100, {-1.050802694207296, 6.849119577371535e-11, 48}},
      {{2, 1, 3}, {1, 2, 3}, 0, 1, 1e-10, 100, {0.5391289117987268, 7.765521675804776e-11, 46}},
      {{2, 1, 3}, {1, 2, 3}, 2, 0, 1e-10, 100, {64.0, 0.0, 0}},
      {{1, -2}, {1, 3}, 1, 1, 1e-10, 100, {-0.056624327104578744, 8.470355011063562e-11, 50}},
      {{1, -2, 0.5}, {2, 1, 4}, 3, 2, 1e-12, 300, {-1.4661404262086386, 9.859690284193824e-13, 101}},
  };
  for (const table_row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "p=" << row.p << " q=" << row.q << " a0=" << row.a[0]);
    const moment_triple r = central(diag(row.a), row.b, row.p, row.q, row.tol, row.max_terms);
    EXPECT_SAME_DOUBLE(row.expected.moment, r.moment);
    EXPECT_SAME_DOUBLE(row.expected.error_bound, r.error_bound);
    EXPECT_SAME_DOUBLE(row.expected.terms_used, r.terms_used);
  }
}

}  // namespace
