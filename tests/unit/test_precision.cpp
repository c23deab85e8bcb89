// The moment functions against their own rounding: large mean vectors,
// sorbeleth's window recurrence at larger m, NaN bounds, and ordinary calls
// on which none of the checks may fire. Truth comes from the reference files
// of tests/reference (an independent 50-digit computation).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "gavolind/noncentral_convolution_moment.h"
#include "pelvorn/central_ratio_moment.h"
#include "sorbeleth/noncentral_table_moment.h"
#include "test_support.h"
#include "trisdane/noncentral_matrix_moment.h"

namespace {

using qf::compute_status;
using qf_test::moment_triple;

struct reference_case {
  std::string name, family;
  std::vector<double> A, b, mu;
  int p = 0, q = 0;
  double moment = 0;  // the reference value rounded to double
  double half_noncentrality() const {
    double s = 0;
    for (double x : mu) s += x * x;
    return s / 2;
  }
};

std::vector<double> numbers(std::istringstream& in) {
  std::vector<double> v;
  double x;
  while (in >> x) v.push_back(x);
  return v;
}

reference_case read_case(const std::string& name) {
  std::ifstream f(std::string(QF_REFERENCE_DATA) + "/" + name + ".txt");
  EXPECT_TRUE(f.good()) << "missing reference file " << name;
  reference_case c;
  c.name = name;
  std::string line;
  while (std::getline(f, line)) {
    std::istringstream in(line);
    std::string key;
    in >> key;
    if (key == "A") c.A = numbers(in);
    else if (key == "b") c.b = numbers(in);
    else if (key == "mu") c.mu = numbers(in);
    else if (key == "p") in >> c.p;
    else if (key == "q") in >> c.q;
    else if (key == "moment") in >> c.moment;
    else if (key == "family") in >> c.family;
  }
  return c;
}

std::vector<reference_case> read_family(const std::string& family, int count) {
  std::vector<reference_case> cases;
  for (int k = 0; k < count; ++k) {
    char name[64];
    std::snprintf(name, sizeof name, "%s_%02d", family.c_str(), k);
    cases.push_back(read_case(name));
  }
  return cases;
}

struct route {
  const char* name;
  qf::moment_routine f;
};
const route routes[] = {{"trisdane", qf::noncentral_matrix_moment},
                        {"gavolind", qf::noncentral_convolution_moment},
                        {"sorbeleth", qf::noncentral_table_moment}};

compute_status call(const route& r, const std::vector<double>& A, const std::vector<double>& b,
                    const std::vector<double>& mu, int p, int q, double tol, int max_terms,
                    moment_triple* out) {
  *out = {-1, -1, -1};
  return qf_test::moment_status(r.f, A, b, mu, p, q, tol, max_terms, out);
}

// What a returned result claims: a stop before the term limit says that the
// moment is within error_bound (plus a few ulp) of the truth, and a bound
// below minus the tolerance is no bound at all.
void expect_honest(const moment_triple& r, double truth, double tol, int max_terms) {
  if (r.terms_used >= max_terms) return;
  const double ulps = 8 * std::numeric_limits<double>::epsilon() * std::fabs(truth);
  EXPECT_LE(std::fabs(r.moment - truth), std::fmax(r.error_bound, 0.0) + ulps)
      << "moment " << r.moment << " truth " << truth << " bound " << r.error_bound;
  EXPECT_GE(r.error_bound, -std::fmax(tol, ulps)) << "bound " << r.error_bound;
}

// A failure status carries the accuracy the call can reach, which must be
// beyond the tolerance that it could not meet.
void expect_reachable_beyond(const moment_triple& r, double tol) {
  EXPECT_TRUE(!(r.error_bound <= tol)) << "reachable " << r.error_bound << " tol " << tol;
}

TEST(PrecisionLoss, LargeMeanVectorsNeverStopWithAWrongClaim) {
  std::vector<reference_case> cases = read_family("scaled", 8);
  for (const reference_case& c : read_family("line", 6)) cases.push_back(c);
  for (const reference_case& c : read_family("general", 16)) cases.push_back(c);
  const int max_terms = 1500;
  int converged = 0, refused = 0;
  for (const reference_case& c : cases)
    for (const route& r : routes)
      for (double relative : {1e-8, 1e-10}) {
        SCOPED_TRACE(::testing::Message() << c.name << " " << r.name << " mu'mu/2 = "
                                          << c.half_noncentrality() << " tol " << relative);
        const double tol = relative * std::fabs(c.moment);
        moment_triple out;
        const compute_status s = call(r, c.A, c.b, c.mu, c.p, c.q, tol, max_terms, &out);
        if (s == compute_status::ok) {
          expect_honest(out, c.moment, tol, max_terms);
          converged += out.terms_used < max_terms;
        } else {
          EXPECT_TRUE(s == compute_status::precision_lost || s == compute_status::series_drift);
          expect_reachable_beyond(out, tol);
          ++refused;
        }
      }
  // Both outcomes occur over mu'mu/2 = 10..400: the checks are not vacuous.
  EXPECT_GT(converged, 20);
  EXPECT_GT(refused, 20);
}

// The worked cases: the ratio is the constant 2 (m = 1, A = 2, b = 1).
TEST(PrecisionLoss, ConstantRatioAtGrowingMean) {
  struct row {
    double mu;
    bool converges;
  };
  const row rows[] = {{10, true}, {11, false}, {12, false}, {15, false}};
  for (const row& w : rows)
    for (const route& r : routes) {
      SCOPED_TRACE(::testing::Message() << r.name << " mu = " << w.mu);
      moment_triple out;
      const compute_status s = call(r, {2}, {1}, {w.mu}, 1, 1, 1e-8, 20000, &out);
      if (w.converges) {
        ASSERT_EQ(compute_status::ok, s);
        expect_honest(out, 2.0, 1e-8, 20000);
      } else if (s == compute_status::ok) {
        // Only a run to the term limit, which claims nothing.
        EXPECT_EQ(20000.0, out.terms_used);
      }
    }
}

TEST(PrecisionLoss, NegativeToleranceStillRunsToTheTermLimit) {
  for (const route& r : routes) {
    SCOPED_TRACE(r.name);
    moment_triple out;
    EXPECT_EQ(compute_status::ok, call(r, {2}, {1}, {11}, 1, 1, -1, 300, &out));
    EXPECT_EQ(300.0, out.terms_used);
  }
}

// A NaN bound (here from a weight that underflows the product of the scaled
// weights) says nothing about the truncation: the series runs to the limit.
TEST(PrecisionLoss, NaNBoundNeverEndsTheSeries) {
  const std::vector<double> A = {1.25, -1.25, -1.25, -1.25, 1, 0.25, -1.25, 0.25, -2};
  const std::vector<double> b = {2.4491181299689946, 1e-320, 1.8481886100806428};
  moment_triple c{-1, -1, -1};
  ASSERT_EQ(compute_status::ok, qf_test::moment_status(qf::central_ratio_moment, A, b, {}, 1, 1, 1e-4, 200, &c));
  EXPECT_TRUE(std::isnan(c.error_bound));
  EXPECT_EQ(200.0, c.terms_used);
  const route& sorbeleth = routes[2];
  moment_triple s;
  ASSERT_EQ(compute_status::ok, call(sorbeleth, A, b, {0, 0, 0}, 1, 1, 1e-4, 200, &s));
  EXPECT_TRUE(std::isnan(s.error_bound));
  EXPECT_EQ(200.0, s.terms_used);
}

// sorbeleth at m = 30..100 (indefinite A, b in 1..10): it either returns an
// honest result or refuses; at m = 30 it is right even after 400 terms, and
// from m = 60 on the drift of 400 terms is found.
TEST(PrecisionLoss, TableRecursionDriftIsFound) {
  const route& sorbeleth = routes[2];
  const std::vector<reference_case> cases = read_family("large", 6);
  for (const reference_case& c : cases) {
    const std::ptrdiff_t m = static_cast<std::ptrdiff_t>(c.b.size());
    for (double relative : {1e-12, -1.0}) {
      SCOPED_TRACE(::testing::Message() << c.name << " m = " << m << " tol " << relative);
      const double tol = relative * std::fabs(c.moment);
      const int max_terms = 400;
      moment_triple out;
      const compute_status s = call(sorbeleth, c.A, c.b, c.mu, c.p, c.q, tol, max_terms, &out);
      if (m <= 30) {
        ASSERT_EQ(compute_status::ok, s);
        // Run to the term limit, the sum is still right to near the last bit.
        if (relative < 0) {
          EXPECT_NEAR(c.moment, out.moment, 1e-14 * std::fabs(c.moment));
        }
      } else if (m >= 60 && c.mu[0] == 0 && relative < 0) {
        EXPECT_EQ(compute_status::series_drift, s);
      }
      if (s == compute_status::ok) {
        expect_honest(out, c.moment, tol, max_terms);
      } else {
        EXPECT_EQ(compute_status::series_drift, s);
        expect_reachable_beyond(out, tol);
      }
    }
  }
}

// gavolind is the route for such inputs: at m = 44 and 60 it meets the
// reference within its bound at a tight tolerance.
TEST(PrecisionLoss, GavolindServesWhereTheTableRecursionDrifts) {
  const route& gavolind = routes[1];
  for (const char* name : {"large_01", "large_03"}) {
    const reference_case c = read_case(name);
    SCOPED_TRACE(name);
    const double tol = 1e-13 * std::fabs(c.moment);
    moment_triple out;
    ASSERT_EQ(compute_status::ok, call(gavolind, c.A, c.b, c.mu, c.p, c.q, tol, 2000, &out));
    EXPECT_LT(out.terms_used, 2000.0);
    expect_honest(out, c.moment, tol, 2000);
  }
}

// Random symmetric matrix Q diag(lambda) Q' (two Householder reflections),
// symmetric to the last bit.
std::vector<double> random_symmetric(std::mt19937_64& g, int m, bool definite) {
  std::uniform_real_distribution<double> pos(0.5, 2.5), any(-2, 2);
  std::normal_distribution<double> normal;
  std::vector<double> M(m * m, 0.0);
  for (int i = 0; i < m; ++i) M[i + i * m] = definite ? pos(g) : any(g);
  for (int reflection = 0; reflection < 2; ++reflection) {
    std::vector<double> v(m);
    double n2 = 0;
    for (double& x : v) {
      x = normal(g);
      n2 += x * x;
    }
    // M := H M H with H = I - 2 v v' / v'v.
    std::vector<double> Mv(m, 0.0);
    for (int i = 0; i < m; ++i)
      for (int j = 0; j < m; ++j) Mv[i] += M[i + j * m] * v[j];
    double vMv = 0;
    for (int i = 0; i < m; ++i) vMv += v[i] * Mv[i];
    for (int i = 0; i < m; ++i)
      for (int j = 0; j < m; ++j)
        M[i + j * m] += -2 * (v[i] * Mv[j] + Mv[i] * v[j]) / n2 + 4 * vMv * v[i] * v[j] / (n2 * n2);
  }
  for (int j = 0; j < m; ++j)
    for (int i = j + 1; i < m; ++i) M[i + j * m] = M[j + i * m];
  return M;
}

// The bounding terms R e_k dwarf the moment here (their magnitudes sum to
// more than 1e20 times it) while the moment's own terms hardly cancel: the
// rounding that the stop must answer for is that of the sum's terms and of
// the bound total, and the series stops, within its bound of the reference.
TEST(PrecisionLoss, LargeBoundingTermsDoNotRefuseAnHonestStop) {
  const reference_case c = read_case("honest_stop_00");
  const double tol = 1e-8;
  for (const route& r : {routes[0], routes[1]}) {
    SCOPED_TRACE(r.name);
    moment_triple out;
    ASSERT_EQ(compute_status::ok, call(r, c.A, c.b, c.mu, c.p, c.q, tol, 3000, &out));
    EXPECT_LT(out.terms_used, 3000);
    expect_honest(out, c.moment, tol, 3000);
  }
}

// sorbeleth's bound total comes from a numerator rounded to double; here it
// falls short of the bounding coefficients' sum by more than the tolerance,
// so that the bound would turn negative beyond it before the terms met it.
// The series runs on until the bound on the remaining terms meets the
// tolerance, and the result is what it claims.
TEST(PrecisionLoss, ShortBoundTotalRunsOnToAnHonestStop) {
  const reference_case c = read_case("short_total_00");
  const double tol = 1e-12 * std::fabs(c.moment);
  moment_triple out;
  ASSERT_EQ(compute_status::ok, call(routes[2], c.A, c.b, c.mu, c.p, c.q, tol, 20000, &out));
  EXPECT_LT(out.terms_used, 20000);
  EXPECT_LE(out.error_bound, tol);
  expect_honest(out, c.moment, tol, 20000);
  EXPECT_GE(out.error_bound, 0.0);
}

// Ordinary calls: mu'mu/2 below 10, m up to 40, tolerances of 1e-12
// relative and more. pelvorn, trisdane and gavolind with weights in 1..10;
// sorbeleth as well up to m = 20 (where its bound total, formed from a
// numerator rounded to double, falls short of the coefficients' sum, the
// series runs on instead of raising), with weights in 1..2 above, since
// with weights spread over 1..10 its windows can drift beyond the tolerance
// there, which it then says.
TEST(PrecisionLoss, OrdinaryCallsNeverRaise) {
  std::mt19937_64 g(20270101);
  std::uniform_real_distribution<double> unit(0, 1);
  std::normal_distribution<double> normal;
  const int sizes[] = {1, 2, 3, 5, 8, 12, 20, 30, 40};
  int trial = 0;
  for (int m : sizes)
    for (int repeat = 0; repeat < (m <= 12 ? 3 : 1); ++repeat, ++trial) {
      const bool definite = trial % 2 == 0;
      const std::vector<double> A = random_symmetric(g, m, definite);
      std::vector<double> b(m), narrow(m), mu(m);
      for (int i = 0; i < m; ++i) {
        const double u = unit(g);
        b[i] = 1 + 9 * u;
        narrow[i] = 1 + u;
      }
      const double half = 10 * unit(g);
      double n2 = 0;
      for (double& x : mu) {
        x = normal(g);
        n2 += x * x;
      }
      for (double& x : mu) x *= std::sqrt(2 * half / n2);
      const int p = 1 + trial % 3;
      int q = 1 + (trial / 3) % 2;
      if (2 * q >= m + 2 * p) q = 0;
      for (double relative : {1e-12, 1e-9}) {
        SCOPED_TRACE(::testing::Message() << "m = " << m << " mu'mu/2 = " << half << " p = " << p
                                          << " q = " << q << " tol " << relative);
        moment_triple first, out;
        ASSERT_EQ(compute_status::ok, qf_test::moment_status(qf::central_ratio_moment, A, b, {},
                                                             p, q, 1e-6, 20000, &first));
        EXPECT_EQ(compute_status::ok,
                  qf_test::moment_status(qf::central_ratio_moment, A, b, {}, p, q,
                                         relative * std::fabs(first.moment), 20000, &out));
        for (const route& r : routes) {
          const std::vector<double>& weights =
              r.f == qf::noncentral_table_moment && m > 20 ? narrow : b;
          ASSERT_EQ(compute_status::ok, call(r, A, weights, mu, p, q, 1e-6, 20000, &first))
              << r.name;
          EXPECT_EQ(compute_status::ok, call(r, A, weights, mu, p, q,
                                             relative * std::fabs(first.moment), 20000, &out))
              << r.name << ": reachable " << out.error_bound;
        }
      }
    }
}

}  // namespace
