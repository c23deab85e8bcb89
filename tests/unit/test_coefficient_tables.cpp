// The coefficient tables kernel and dunmarra's double wrapper: exact small
// cases, the cells each table receives, the agreement of table orders, and a
// check against det(I - sA - tD) expanded by cofactors in long double.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/series/coefficient_tables.h"
#include "dunmarra/double_coefficient_tables.h"
#include "test_support.h"

namespace {

using qf::b128;
using qf::binary128;

// A value the kernel never produces from the inputs below.
const binary128 marker = b128(-12345.0);

// One kernel result: three tables of identical shape, a + 1 rows by 2n + 1 columns, stored
// column-major. Cell (p, q) holds the coefficient of s^p t^q, where s goes with A and t with the
// diagonal d.
struct tables {
  int n, a;
  std::vector<binary128> moment_weight, bound_weight, base;
  // The stride is a + 1, so the same (p, q) sits at a different element when the order changes:
  // cell (1, 2) is element 7 for a = 2 but 15 for a = 6. Tables of different orders can be
  // compared only through cell(), not element by element.
  std::ptrdiff_t cell(int p, int q) const { return p + static_cast<std::ptrdiff_t>(q) * (a + 1); }
};

std::vector<binary128> to_b128(const std::vector<double>& x) {
  std::vector<binary128> y;
  for (double v : x) y.push_back(b128(v));
  return y;
}

// The kernel on A (n x n, column-major), d and mu, every table cell holding
// the marker before the call.
tables run_kernel(const std::vector<double>& A, const std::vector<double>& d,
                  const std::vector<double>& mu, int a) {
  tables t;
  t.n = static_cast<int>(d.size());
  t.a = a;
  // The cast comes first so that the product is formed in size_t rather than int.
  const std::size_t cells = static_cast<std::size_t>(a + 1) * (2 * t.n + 1);
  t.moment_weight.assign(cells, marker);
  t.bound_weight.assign(cells, marker);
  t.base.assign(cells, marker);
  const std::vector<binary128> A128 = to_b128(A), d128 = to_b128(d), mu128 = to_b128(mu);
  const std::int32_t n32 = t.n, a32 = a;
  // EXPECT and not ASSERT, because ASSERT needs a function returning void. After a failed status
  // the tables still go back to the caller, with the marker in whatever the kernel did not write.
  EXPECT_EQ(qf::compute_status::ok,
            qf::coefficient_tables(t.moment_weight.data(), t.bound_weight.data(), t.base.data(),
                                   A128.data(), d128.data(), mu128.data(), &n32, &a32));
  return t;
}

// Compares bits rather than values, so a NaN result is simply not the marker.
bool is_marker(binary128 x) { return qf_test::bits_of(x) == qf_test::bits_of(marker); }

// Expected table as rows of doubles; NaN stands for "left alone" (marker).
void expect_table(const std::vector<std::vector<double>>& expected,
                  const std::vector<binary128>& got, const tables& t, const char* name) {
  // The expected rows are indexed [p][q], as they read on the page, while the kernel's cells go
  // through cell(); the two layouts are transposes of each other in memory.
  for (int p = 0; p <= t.a; ++p)
    for (int q = 0; q <= 2 * t.n; ++q) {
      SCOPED_TRACE(::testing::Message() << name << " cell (" << p << ", " << q << ")");
      const double e = expected[p][q];
      const binary128 g = got[t.cell(p, q)];
      if (std::isnan(e))
        EXPECT_TRUE(is_marker(g)) << qf::to_double(g);
      else
        EXPECT_SAME_B128(b128(e), g);
    }
}

// Only expect_table gives this NaN its meaning. A kernel that wrote a real NaN into such a cell
// would still fail, since the cell is tested for the marker's bits.
const double kept = std::numeric_limits<double>::quiet_NaN();

TEST(CoefficientTables, OneByOneIsExact) {
  // Here det = 1 - 0.5s - 0.25t, whose square gives the base table. For moment cell (0, 1): 0.75 *
  // 1 * (-0.5) + 0.5 * (0.25 - 1) = -0.75; the bound uses 0.25 + 1 instead and gives 0.25. Every
  // input and result is a short binary fraction, so equality to the last bit can be asked.
  const tables t = run_kernel({0.5}, {0.25}, {1.0}, 2);
  expect_table({{1, -0.5, 0.0625}, {-1, 0.25, 0.0}, {0.25, 0.0, 0.0}}, t.base, t, "base");
  expect_table({{kept, -0.75, 0.09375}, {-0.5, 0.375, kept}, {0.375, kept, kept}}, t.moment_weight,
               t, "moment weight");
  expect_table({{kept, 0.25, 0.09375}, {-0.5, 0.375, kept}, {0.375, kept, kept}}, t.bound_weight, t,
               "bound weight");
}

// A = [1 2; 3 4] with d = 0: det(I - sA) = 1 - 5s - 2s^2, no power of t.
TEST(CoefficientTables, TwoByTwoWithZeroDiagonal) {
  const std::vector<double> A = {1, 3, 2, 4};
  const tables t = run_kernel(A, {0, 0}, {1, 0}, 2);
  // Zeros inside the total degree 2n = 4 are expected as -0 and those beyond it as +0, for example
  // cells (1, 4) and (2, 3). The comparison is by bits, so the sign matters.
  const double z = -0.0;
  expect_table({{1, z, z, z, z}, {-10, z, z, z, 0.0}, {21, z, z, 0.0, 0.0}}, t.base, t, "base");
  // With mu = (1, 0) only the first row and column of the quadratic form count. For cell (1, 0):
  // 0.75 * (-10) + 0.5 * 1 = -7. In the cells with q = 1 the base is zero and only the -t or +t
  // term is left, so moment and bound are opposite.
  const struct {
    int p, q;
    double moment, bound;
  } listed[] = {
      {0, 1, -0.5, 0.5}, {1, 0, -7, -7}, {1, 1, 4, -4}, {2, 0, 33.5, 33.5}, {2, 1, -11, 11}};
  for (const auto& c : listed) {
    SCOPED_TRACE(::testing::Message() << "cell (" << c.p << ", " << c.q << ")");
    EXPECT_SAME_B128(b128(c.moment), t.moment_weight[t.cell(c.p, c.q)]);
    EXPECT_SAME_B128(b128(c.bound), t.bound_weight[t.cell(c.p, c.q)]);
  }
  // The coefficients of t^2 and higher vanish.
  for (int p = 0; p <= 2; ++p)
    for (int q = 2; p + q <= 4; ++q) {
      // EXPECT_EQ takes zeros of either sign. The loop stops at p + q = 4 because the cells beyond
      // it keep the marker, which is not zero.
      EXPECT_EQ(0.0, qf::to_double(t.moment_weight[t.cell(p, q)])) << p << "," << q;
      EXPECT_EQ(0.0, qf::to_double(t.bound_weight[t.cell(p, q)])) << p << "," << q;
    }
}

// Order 0: row 0 of the base table is prod_i (1 - t d_i)^2, and A is never
// read (NaN there would reach every table).
TEST(CoefficientTables, OrderZeroLeavesAUnread) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct { std::vector<double> d; } cases[] = {{{1, 1}}, {{0.5, -2, 3}}, {{0.25}}};
  for (const auto& c : cases) {
    const int n = static_cast<int>(c.d.size());
    std::vector<double> product = {1};
    for (double di : c.d)
      for (int twice = 0; twice < 2; ++twice) {
        // One multiplication by (1 - di t), done twice per entry to square the factor. For d = (1,
        // 1) the result is (1 - t)^4, that is 1, -4, 6, -4, 1. The entries of d are chosen so that
        // these double products are exact and can be compared by bits.
        std::vector<double> next(product.size() + 1, 0.0);
        for (std::size_t j = 0; j < product.size(); ++j) {
          next[j] += product[j];
          next[j + 1] -= di * product[j];
        }
        product = next;
      }
    const tables t =
        run_kernel(std::vector<double>(n * n, nan), c.d, std::vector<double>(n, 1.0), 0);
    for (int q = 0; q <= 2 * n; ++q) {
      SCOPED_TRACE(::testing::Message() << "n = " << n << ", t^" << q);
      EXPECT_SAME_B128(b128(product[q]), t.base[t.cell(0, q)]);
      // Cell (0, 0) of the weight tables is never written, so the check starts at q = 1.
      if (q >= 1) {
        EXPECT_FALSE(std::isnan(qf::to_double(t.moment_weight[t.cell(0, q)])));
        EXPECT_FALSE(std::isnan(qf::to_double(t.bound_weight[t.cell(0, q)])));
      }
    }
  }
  const tables t = run_kernel({nan, nan, nan, nan}, {1, 1}, {1, 1}, 0);
  expect_table({{1, -4, 6, -4, 1}}, t.base, t, "base with d = (1, 1)");
}

// A general input: not symmetric, a mixed-sign diagonal, a nonzero mean.
const std::vector<double> general_A = {0.3, 0.4, -0.05, -0.2, 0.25, 0.2, 0.1, -0.15, 0.35};
// Three entries make n = 3. The tests that use this input write 2n as the literal 6, in loop
// bounds and in the left-alone condition, so a change of size must reach them as well.
const std::vector<double> general_d = {0.2, -0.3, 0.5};
const std::vector<double> general_mu = {0.7, -0.4, 1.1};

TEST(CoefficientTables, LowerOrdersRepeatTheRowsOfHigherOrders) {
  // The order a = 2n = 6 is the largest with a row of nonzero coefficients, as det^2 has total
  // degree 2n.
  const tables full = run_kernel(general_A, general_d, general_mu, 6);
  for (int a = 0; a < 6; ++a) {
    const tables t = run_kernel(general_A, general_d, general_mu, a);
    for (int p = 0; p <= a; ++p)
      for (int q = 0; q <= 6; ++q) {
        SCOPED_TRACE(::testing::Message() << "order " << a << " cell (" << p << ", " << q << ")");
        EXPECT_SAME_B128(full.base[full.cell(p, q)], t.base[t.cell(p, q)]);
        // Unwritten cells take part too: whether a cell is left alone depends on p and q and not
        // on the order, so both sides then hold the marker.
        EXPECT_SAME_B128(full.moment_weight[full.cell(p, q)], t.moment_weight[t.cell(p, q)]);
        EXPECT_SAME_B128(full.bound_weight[full.cell(p, q)], t.bound_weight[t.cell(p, q)]);
      }
  }
}

TEST(CoefficientTables, WritesExactlyTheCellsOfPositiveDegreeUpTo2n) {
  for (int a = 0; a <= 6; ++a) {
    const tables t = run_kernel(general_A, general_d, general_mu, a);
    for (int p = 0; p <= a; ++p)
      for (int q = 0; q <= 6; ++q) {
        SCOPED_TRACE(::testing::Message() << "order " << a << " cell (" << p << ", " << q << ")");
        // The constant term and the cells above total degree 2n are skipped in the weight tables.
        // The base table has no such gaps: it is written everywhere, with +0 above degree 2n.
        const bool left_alone = (p == 0 && q == 0) || p + q > 6;
        EXPECT_EQ(left_alone, is_marker(t.moment_weight[t.cell(p, q)]));
        EXPECT_EQ(left_alone, is_marker(t.bound_weight[t.cell(p, q)]));
        EXPECT_FALSE(is_marker(t.base[t.cell(p, q)]));
        if (p + q > 6) {
          EXPECT_SAME_B128(qf::b128_zero(), t.base[t.cell(p, q)]);
        }
      }
  }
}

TEST(CoefficientTables, ZeroMeanGivesEqualWeightTables) {
  // The two weight tables differ only in the term quadratic in mu, so with a zero mean they must
  // agree to the bit, markers included.
  const tables t = run_kernel(general_A, general_d, {0, 0, 0}, 4);
  for (std::size_t e = 0; e < t.base.size(); ++e)
    EXPECT_SAME_B128(t.moment_weight[e], t.bound_weight[e]) << "element " << e;
}

TEST(CoefficientTables, ZeroMatrixGivesNegativeZeroRows) {
  for (int a = 1; a <= 4; ++a) {
    // Without A the determinant has no power of s, so each row p >= 1 is zero. Its cells up to
    // degree 2n = 4 must carry the minus sign, which a comparison by value would not notice.
    const tables t = run_kernel({0, 0, 0, 0}, {0.5, -1}, {1, 2}, a);
    for (int p = 1; p <= a; ++p)
      for (int q = 0; p + q <= 4; ++q)
        EXPECT_SAME_B128(-qf::b128_zero(), t.base[t.cell(p, q)]) << a << ": " << p << "," << q;
  }
}

// ---- reference: polynomials in s and t, long double ------------------------

struct poly {
  int D;  // highest power kept in each variable
  std::vector<long double> c;
  // Keeps the full square of (D + 1)^2 coefficients, all starting at zero. The operators below
  // take D from the left operand and expect both operands to share it.
  explicit poly(int D_) : D(D_), c((D_ + 1) * (D_ + 1), 0.0L) {}
  long double& at(int p, int q) { return c[p + q * (D + 1)]; }
  long double at(int p, int q) const { return c[p + q * (D + 1)]; }
};

poly operator+(poly x, const poly& y) {
  for (std::size_t e = 0; e < x.c.size(); ++e) x.c[e] += y.c[e];
  return x;
}
poly operator*(long double k, poly x) {
  for (long double& v : x.c) v *= k;
  return x;
}
// Powers above D in either variable are dropped. With D = 2n nothing is lost here: det(M)^2 has
// total degree 2n, and N adj(M)^2 has 2n - 1.
poly operator*(const poly& x, const poly& y) {
  poly r(x.D);
  for (int p1 = 0; p1 <= x.D; ++p1)
    for (int q1 = 0; q1 <= x.D; ++q1)
      if (x.at(p1, q1) != 0)
        for (int p2 = 0; p1 + p2 <= x.D; ++p2)
          for (int q2 = 0; q1 + q2 <= x.D; ++q2)
            r.at(p1 + p2, q1 + q2) += x.at(p1, q1) * y.at(p2, q2);
  return r;
}

using poly_matrix = std::vector<std::vector<poly>>;

// Determinant of the submatrix of rows `rows` and columns `cols`, by cofactors.
poly determinant(const poly_matrix& M, const std::vector<int>& rows, const std::vector<int>& cols) {
  const int D = M[0][0].D;
  // Ends the recursion. The lists must be of equal length and not empty, as an empty one would
  // miss this case and step past its end below.
  if (rows.size() == 1) return M[rows[0]][cols[0]];
  poly r(D);
  const std::vector<int> rest(rows.begin() + 1, rows.end());
  for (std::size_t k = 0; k < cols.size(); ++k) {
    std::vector<int> others = cols;
    others.erase(others.begin() + k);
    // The sign follows the position k within cols, not the column's own number; after earlier
    // removals the two differ.
    const long double sign = k % 2 == 0 ? 1.0L : -1.0L;
    r = r + sign * (M[rows[0]][cols[k]] * determinant(M, rest, others));
  }
  return r;
}

// poly has no default constructor, so an object of this type must be given all three members when
// it is made.
struct reference {
  poly base, moment_weight, bound_weight;
};

// det(M)^2 and (3/4)(s d/ds + t d/dt) det(M)^2 + (1/2) mu'(N -+ tI) adj(M)^2 mu.
reference reference_tables(const std::vector<double>& A, const std::vector<double>& d,
                           const std::vector<double>& mu) {
  const int n = static_cast<int>(d.size()), D = 2 * n;
  poly_matrix M(n, std::vector<poly>(n, poly(D))), N = M;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      // A is column-major, so entry (i, j) is A[i + j * n]. N becomes sA + tD and M becomes I - N.
      N[i][j].at(1, 0) = A[i + j * n];
      if (i == j) N[i][j].at(0, 1) = d[i];
      M[i][j] = -1.0L * N[i][j];
      if (i == j) M[i][j].at(0, 0) = 1;
    }
  std::vector<int> all(n);
  for (int i = 0; i < n; ++i) all[i] = i;
  const poly det = determinant(M, all, all);
  poly_matrix adj(n, std::vector<poly>(n, poly(D)));
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      std::vector<int> rows = all, cols = all;
      // The adjugate is the transposed cofactor matrix: entry (i, j) leaves out row j and column
      // i. For n = 1 both lists become empty, so determinant is not called and the entry is set to
      // 1.
      rows.erase(rows.begin() + j);
      cols.erase(cols.begin() + i);
      adj[i][j] =
          ((i + j) % 2 == 0 ? 1.0L : -1.0L) * (n == 1 ? poly(D) : determinant(M, rows, cols));
      if (n == 1) adj[i][j].at(0, 0) = 1;
    }
  auto times = [&](const poly_matrix& X, const std::vector<poly>& v) {
    std::vector<poly> r(n, poly(D));
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) r[i] = r[i] + X[i][j] * v[j];
    return r;
  };
  std::vector<poly> v(n, poly(D));
  for (int i = 0; i < n; ++i) v[i].at(0, 0) = mu[i];
  // adj(M)^2 mu is formed as two matrix-vector products, and serves both signs below.
  const std::vector<poly> w = times(adj, times(adj, v));
  reference r{det * det, poly(D), poly(D)};
  poly E(D);
  // s d/ds + t d/dt multiplies the coefficient of s^p t^q by p + q, so cell (0, 0) becomes zero.
  for (int p = 0; p <= D; ++p)
    for (int q = 0; q <= D; ++q) E.at(p, q) = (p + q) * r.base.at(p, q);
  // Sign -1 gives N - tI and the moment weight, +1 gives N + tI and the bound weight. Only the t
  // coefficient on the diagonal changes: d_i = 0.25 becomes -0.75 or 1.25.
  for (int sign = -1; sign <= 1; sign += 2) {
    poly h(D);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        poly nij = N[i][j];
        if (i == j) nij.at(0, 1) += sign;
        h = h + (mu[i] * (nij * w[j]));
      }
    (sign < 0 ? r.moment_weight : r.bound_weight) = 0.75L * E + 0.5L * h;
  }
  return r;
}

TEST(CoefficientTables, AgreeWithTheDeterminantExpansion) {
  const struct {
    std::vector<double> A, d, mu;
  } cases[] = {
      {general_A, general_d, general_mu},
      {{0.5}, {0.25}, {1.0}},
      {{1, 3, 2, 4}, {0.5, -0.25}, {0.3, -0.6}},
      {{0.2, -0.1, 0.05, 0.3, 0.1, 0.4, -0.2, 0.15, -0.3, 0.25, 0.35, 0.05, 0.1, -0.05, 0.2, 0.45},
       {0.1, 0.6, -0.4, 0.3},
       {1.0, 0.5, -0.75, 0.25}},
  };
  for (const auto& c : cases) {
    const int n = static_cast<int>(c.d.size());
    const reference r = reference_tables(c.A, c.d, c.mu);
    // One absolute tolerance per case, taken from the largest coefficient of all three tables and
    // at least 1. Cells that nearly cancel are thus not held to a relative error they cannot meet.
    long double scale = 1;
    for (long double v : r.base.c) scale = std::fmax(scale, std::fabs(v));
    for (long double v : r.moment_weight.c) scale = std::fmax(scale, std::fabs(v));
    for (long double v : r.bound_weight.c) scale = std::fmax(scale, std::fabs(v));
    const double tolerance = 1e-14 * static_cast<double>(scale);
    for (int a = 0; a <= 2 * n; ++a) {
      const tables t = run_kernel(c.A, c.d, c.mu, a);
      for (int p = 0; p <= a; ++p)
        for (int q = 0; p + q <= 2 * n; ++q) {
          SCOPED_TRACE(::testing::Message()
                       << "n = " << n << ", order " << a << ", cell (" << p << ", " << q << ")");
          EXPECT_NEAR(static_cast<double>(r.base.at(p, q)), qf::to_double(t.base[t.cell(p, q)]),
                      tolerance);
          // The reference has 0 in this cell, but the kernel leaves the marker there.
          if (p + q == 0) continue;
          EXPECT_NEAR(static_cast<double>(r.moment_weight.at(p, q)),
                      qf::to_double(t.moment_weight[t.cell(p, q)]), tolerance);
          EXPECT_NEAR(static_cast<double>(r.bound_weight.at(p, q)),
                      qf::to_double(t.bound_weight[t.cell(p, q)]), tolerance);
        }
    }
  }
}

// ---- the double wrapper -----------------------------------------------------

struct double_tables {
  std::vector<double> moment_weight, bound_weight, base;
};

double_tables run_double(const std::vector<double>& A, const std::vector<double>& d,
                         const std::vector<double>& mu, int a) {
  const std::int32_t n32 = static_cast<std::int32_t>(d.size()), a32 = a;
  const std::size_t cells = static_cast<std::size_t>(a + 1) * (2 * n32 + 1);
  // Starts at +0 rather than a marker, so a cell the wrapper does not write reads as +0 in the
  // tests below.
  double_tables t{std::vector<double>(cells, 0.0), std::vector<double>(cells, 0.0),
                  std::vector<double>(cells, 0.0)};
  EXPECT_EQ(qf::compute_status::ok,
            qf::double_coefficient_tables(
                {A.data(), d.data(), mu.data(), n32, a32},
                {t.moment_weight.data(), t.bound_weight.data(), t.base.data()}));
  return t;
}

// Every written cell is the kernel's value rounded to nearest; the cells the
// kernel leaves alone keep the caller's +0.
TEST(DoubleCoefficientTables, RoundsTheKernelCellByCell) {
  for (int a = 0; a <= 6; ++a) {
    const tables k = run_kernel(general_A, general_d, general_mu, a);
    const double_tables t = run_double(general_A, general_d, general_mu, a);
    // Both runs have the same n and a, hence the same shape, so elements can be compared directly
    // without cell().
    for (std::size_t e = 0; e < k.base.size(); ++e) {
      SCOPED_TRACE(::testing::Message() << "order " << a << ", element " << e);
      EXPECT_SAME_DOUBLE(qf::to_double(k.base[e]), t.base[e]);
      const double moment = is_marker(k.moment_weight[e]) ? 0.0 : qf::to_double(k.moment_weight[e]);
      const double bound = is_marker(k.bound_weight[e]) ? 0.0 : qf::to_double(k.bound_weight[e]);
      EXPECT_SAME_DOUBLE(moment, t.moment_weight[e]);
      EXPECT_SAME_DOUBLE(bound, t.bound_weight[e]);
    }
  }
}

TEST(DoubleCoefficientTables, KeepsTheSignedZeros) {
  const double_tables t = run_double({1, 3, 2, 4}, {0, 0}, {1, 0}, 2);
  const double z = -0.0;
  // Column-major, three rows to a column: 1, -10, 21 is the column q = 0. The first +0 is element
  // 11 = 2 + 3 * 3, cell (2, 3), of total degree 5 > 4.
  const std::vector<double> expected = {1, -10, 21, z, z, z, z, z, z, z, z, 0.0, z, 0.0, 0.0};
  for (std::size_t e = 0; e < expected.size(); ++e) EXPECT_SAME_DOUBLE(expected[e], t.base[e]);
}

// Work arrays whose size overflows are refused before anything is read.
TEST(CoefficientTables, ReportsOutOfMemory) {
  // 2n = 2147483646 still fits in 32 bits, so it is the size and not the order that is refused: a
  // table would have (2^31 - 1)^2 cells, about 2^66 bytes at 16 each.
  const std::int32_t n = 1073741823, a = 2 * n;
  EXPECT_EQ(qf::compute_status::out_of_memory,
            qf::coefficient_tables(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &n, &a));
  EXPECT_EQ(qf::compute_status::out_of_memory,
            qf::double_coefficient_tables({nullptr, nullptr, nullptr, n, a},
                                          {nullptr, nullptr, nullptr}));
}

TEST(DoubleCoefficientTables, TableShape) {
  // The order is k capped at 2n, with a + 1 rows and 2n + 1 columns: n = 3, k = 100 gives 6, 7, 7.
  // The largest n accepted is 1073741823, whose 2n + 1 is just INT32_MAX. In refused rows the last
  // three numbers are not compared.
  const struct {
    std::ptrdiff_t n;
    std::int32_t k;
    bool ok;
    std::int32_t a, rows, columns;
  } cases[] = {
      {1, 2, true, 2, 3, 3},
      {3, 100, true, 6, 7, 7},
      {3, 0, true, 0, 1, 7},
      {3, 3, true, 3, 4, 7},
      {1073741823, 5, true, 5, 6, 2147483647},
      {1073741824, 5, false, 0, 0, 0},
      {std::ptrdiff_t{1} << 40, 5, false, 0, 0, 0},
      {0, 5, false, 0, 0, 0},
      {1073741823, 2147483647, false, 0, 0, 0},  // 16 x (2^31 - 1)^2 bytes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "n = " << c.n << ", k = " << c.k);
    // No accepted shape has a negative field, so one left unset would show up as -1.
    qf::table_shape s{-1, -1, -1, -1};
    ASSERT_EQ(c.ok, qf::coefficient_table_shape(c.n, c.k, &s));
    if (!c.ok) continue;
    EXPECT_EQ(c.n, s.n);
    EXPECT_EQ(c.a, s.a);
    EXPECT_EQ(c.rows, s.rows);
    EXPECT_EQ(c.columns, s.columns);
  }
}

}  // namespace
