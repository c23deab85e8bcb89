// trisdane: the noncentral matrix-recursion engine against its definition,
// and noncentral_matrix_moment on cases whose moments are known in closed
// form, on its degenerate inputs, and against the central function at mu = 0.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "central_cases.h"
#include "core/arith/binary128.h"
#include "pelvorn/central_ratio_moment.h"
#include "pelvorn/top_order_recursion.h"
#include "test_support.h"
#include "trisdane/noncentral_matrix_moment.h"
#include "trisdane/noncentral_top_order_recursion.h"

using qf::b128;
using qf::binary128;
using qf_test::b128_values;
using qf_test::b128_vector;
using qf_test::diag;
using qf_test::moment_of;
using qf_test::moment_triple;

namespace {

// ---- the engine ------------------------------------------------------------

// An engine over its own arrays. c holds the weights after the shrink step.
struct engine_run {
  std::ptrdiff_t m;
  int p;
  b128_vector A1, A2, c, mu, SD, SR, X, T, z, w;
  b128_vector G, g, d, H, h, e;
  qf::noncentral_engine engine;
  binary128 prefactor;

  engine_run(const std::vector<double>& A1_, const std::vector<double>& A2_,
             const std::vector<double>& c_, const std::vector<double>& mu_, int p_,
             bool own_bound_start, double amax = 1)
      : m(static_cast<std::ptrdiff_t>(c_.size())), p(p_), A1(b128_values(A1_)),
        A2(b128_values(A2_)), c(b128_values(c_)), mu(b128_values(mu_)) {
    const std::ptrdiff_t mm = m * m, n = p + 1;
    // Chain arrays start as NaN: the engine must set everything it reads.
    const binary128 nan = b128(std::nan(""));
    for (b128_vector* v : {&SD, &SR, &X, &T}) v->assign(mm, nan);
    for (b128_vector* v : {&z, &w}) v->assign(m, nan);
    for (b128_vector* v : {&G, &H}) v->assign(mm * n, nan);
    for (b128_vector* v : {&g, &h}) v->assign(m * n, nan);
    for (b128_vector* v : {&d, &e}) v->assign(n, nan);
    engine = {m,        p,        c.data(), mu.data(), SD.data(), SR.data(), X.data(),
              T.data(), z.data(), w.data(),
              {A1.data(), G.data(), g.data(), d.data(), qf::mean_sign::minus},
              {A2.data(), H.data(), h.data(), e.data(), qf::mean_sign::plus},
              own_bound_start};
    prefactor = qf::noncentral_start(engine, b128(amax));
  }
};

// The recursion in closed form, every (degree, index) kept, formed with
// plain matrix arithmetic in another order than the engine's.
struct reference_chain {
  std::ptrdiff_t m;
  int p;
  std::vector<b128_vector> G, g;  // [k * (p+1) + i]
  b128_vector d;

  reference_chain(const b128_vector& M, const b128_vector& c, const b128_vector& mu, int p_,
                  int K, bool plus)
      : m(static_cast<std::ptrdiff_t>(c.size())), p(p_) {
    const std::ptrdiff_t n = p + 1, mm = m * m;
    const auto at = [n](int i, int k) { return k * n + i; };
    G.assign((K + 1) * n, b128_vector(mm, qf::b128_zero()));
    g.assign((K + 1) * n, b128_vector(m, qf::b128_zero()));
    d.assign((K + 1) * n, qf::b128_zero());
    const binary128 s = plus ? b128(1) : b128(-1);
    for (int k = 0; k <= K; ++k)
      for (int i = 0; i <= p; ++i) {
        if (i == 0 && k == 0) {
          d[at(0, 0)] = qf::b128_one();
          continue;
        }
        b128_vector& Gik = G[at(i, k)];
        b128_vector& gik = g[at(i, k)];
        // Y = coefficient I + matrix, then the products M Y and (I - D) Y.
        if (i >= 1) {
          const b128_vector& Gp = G[at(i - 1, k)];
          const binary128 dp = d[at(i - 1, k)];
          for (std::ptrdiff_t r = 0; r < m; ++r)
            for (std::ptrdiff_t col = 0; col < m; ++col) {
              binary128 acc = qf::b128_zero();
              for (std::ptrdiff_t l = 0; l < m; ++l) {
                const binary128 y = Gp[l + col * m] + (l == col ? dp : qf::b128_zero());
                acc = acc + M[r + l * m] * y;
              }
              Gik[r + col * m] = Gik[r + col * m] + acc;
            }
          for (std::ptrdiff_t r = 0; r < m; ++r)
            for (std::ptrdiff_t l = 0; l < m; ++l)
              gik[r] = gik[r] + M[r + l * m] * g[at(i - 1, k)][l];
        }
        if (k >= 1) {
          const b128_vector& Go = G[at(i, k - 1)];
          const binary128 doo = d[at(i, k - 1)];
          for (std::ptrdiff_t r = 0; r < m; ++r)
            for (std::ptrdiff_t col = 0; col < m; ++col)
              Gik[r + col * m] =
                  Gik[r + col * m] +
                  c[r] * (Go[r + col * m] + (r == col ? doo : qf::b128_zero()));
          for (std::ptrdiff_t r = 0; r < m; ++r) {
            gik[r] = gik[r] + c[r] * g[at(i, k - 1)][r] + s * doo * mu[r];
            for (std::ptrdiff_t l = 0; l < m; ++l)
              gik[r] = gik[r] + (Gik[r + l * m] + s * Go[r + l * m]) * mu[l];
          }
        } else {
          for (std::ptrdiff_t r = 0; r < m; ++r)
            for (std::ptrdiff_t l = 0; l < m; ++l) gik[r] = gik[r] + Gik[r + l * m] * mu[l];
        }
        binary128 num = qf::b128_zero();
        for (std::ptrdiff_t r = 0; r < m; ++r) num = num + Gik[r + r * m] + mu[r] * gik[r];
        d[at(i, k)] = num / qf::b128_int(2 * (i + k));
      }
  }
  binary128 coefficient(int i, int k) const { return d[k * (p + 1) + i]; }
};

bool close(binary128 a, binary128 b) {
  const binary128 scale = qf::b128_abs(b) > qf::b128_one() ? qf::b128_abs(b) : qf::b128_one();
  return qf_test::at_most(qf::b128_abs(a - b), qf::b128(1e-27) * scale);
}

// Values with full mantissas, so that a change in the order of operations
// shows in the last bits. c_3 holds shrunk weights; 0 marks the largest weight.
const std::vector<double> A1_3 = {0.7, 0.23, -0.11, 0.23, -0.9, 0.37, -0.11, 0.37, 0.61};
const std::vector<double> A2_3 = {0.8, 0.23, 0.11, 0.23, 1, 0.37, 0.11, 0.37, 0.61};
const std::vector<double> c_3 = {0.45, 0, 0.21};
const std::vector<double> mu_3 = {0.5, -1, 0.3};

TEST(NoncentralEngine, FollowsTheRecursionAtEveryDegreeAndIndex) {
  const int K = 8;
  for (int p = 0; p <= 3; ++p)
    for (bool own : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "p=" << p << " own_bound_start=" << own);
      const std::vector<double>& A2 = own ? A2_3 : A1_3;
      engine_run run(A1_3, A2, c_3, mu_3, p, own);
      const reference_chain moment(b128_values(A1_3), b128_values(c_3), b128_values(mu_3), p, K,
                                   false);
      const reference_chain bound(b128_values(A2), b128_values(c_3), b128_values(mu_3), p, K,
                                  true);
      for (int k = 0; k <= K; ++k) {
        if (k >= 1) run.engine.advance(k);
        for (int i = 0; i <= p; ++i) {
          EXPECT_TRUE(close(run.d[i], moment.coefficient(i, k)))
              << "d_" << i << "," << k << " = " << qf::to_double(run.d[i]) << " vs "
              << qf::to_double(moment.coefficient(i, k));
          EXPECT_TRUE(close(run.e[i], bound.coefficient(i, k)))
              << "e_" << i << "," << k << " = " << qf::to_double(run.e[i]) << " vs "
              << qf::to_double(bound.coefficient(i, k));
        }
        EXPECT_SAME_B128(run.d[p], run.engine.moment_coefficient());
        EXPECT_SAME_B128(run.e[p], run.engine.bound_coefficient());
      }
    }
}

// b = (1, 2), mu = (0.5, -1): D = diag(0.5, 1), so d_{0,1} = (trace(I - D) -
// mu'D mu)/2 and e_{0,1} = (trace(I - D) + mu'(2I - D) mu)/2, exactly.
TEST(NoncentralEngine, IndexOneDegreeZero) {
  const std::vector<double> A1 = {0.5, 0.25, 0.25, 0.75};
  for (int p = 0; p <= 2; ++p) {
    SCOPED_TRACE(p);
    engine_run run(A1, A1, {0.5, 0}, {0.5, -1}, p, false);
    run.engine.advance(1);
    EXPECT_SAME_B128(b128(-0.3125), run.d[0]);
    EXPECT_SAME_B128(b128(0.9375), run.e[0]);
  }
}

// Index 0: d_{1,0} = (trace(A1) + mu'A1 mu)/2 and d_{2,0} = (2 d_{1,0}^2 +
// trace(A1^2) + 2 mu'A1^2 mu)/4, exact for these dyadic values; the bound
// chain equals the moment chain there; the prefactor is prod (2i amax).
TEST(NoncentralEngine, IndexZero) {
  const std::vector<double> A1 = {0.5, 0.25, 0.25, 0.75};
  for (bool own : {false, true}) {
    engine_run run(A1, A1, {0.5, 0}, {0.5, -1}, 2, own, 3);
    EXPECT_SAME_B128(qf::b128_one(), run.d[0]);
    EXPECT_SAME_B128(b128(0.9375), run.d[1]);
    EXPECT_SAME_B128(b128(0.869140625), run.d[2]);
    for (int i = 0; i <= 2; ++i) EXPECT_SAME_B128(run.d[i], run.e[i]);
    EXPECT_SAME_B128(b128(72), run.prefactor);
  }
  engine_run none(A1, A1, {0.5, 0}, {0.5, -1}, 0, false, 3);
  EXPECT_SAME_B128(qf::b128_one(), none.d[0]);
  EXPECT_SAME_B128(qf::b128_one(), none.e[0]);
  EXPECT_SAME_B128(qf::b128_one(), none.prefactor);
}

// A copied bound start is what the bound chain's own pass would give when its
// numerator is A1; and with mu = 0 the two chains agree at every index.
TEST(NoncentralEngine, ChainsThatMustAgreeToTheLastBit) {
  for (int p = 0; p <= 3; ++p) {
    SCOPED_TRACE(p);
    engine_run copied(A1_3, A1_3, c_3, mu_3, p, false);
    engine_run own(A1_3, A1_3, c_3, mu_3, p, true);
    engine_run central(A1_3, A1_3, c_3, {0, 0, 0}, p, false);
    for (int k = 0; k <= 6; ++k) {
      if (k >= 1)
        for (engine_run* r : {&copied, &own, &central}) r->engine.advance(k);
      for (int i = 0; i <= p; ++i) {
        EXPECT_SAME_B128(copied.e[i], own.e[i]);
        EXPECT_SAME_B128(copied.d[i], own.d[i]);
        EXPECT_SAME_B128(central.d[i], central.e[i]);
      }
    }
  }
}

// With mu = 0 every mean term is +0 and the chains reduce, operation for
// operation, to the central top-order recursion.
TEST(NoncentralEngine, ZeroMeanIsTheCentralRecursion) {
  const std::ptrdiff_t m = 3, mm = 9;
  for (int p = 0; p <= 3; ++p) {
    SCOPED_TRACE(p);
    engine_run run(A1_3, A2_3, c_3, {0, 0, 0}, p, true);
    b128_vector A1 = b128_values(A1_3), A2 = b128_values(A2_3), c = b128_values(c_3);
    b128_vector SD(mm), SR(mm), X(mm), T(mm), G(mm * (p + 1)), d(p + 1);
    b128_vector H(mm * (p + 1), qf::b128_zero()), e(p + 1);
    qf::top_order_engine central{m, p, c.data(), SD.data(), SR.data(), X.data(), T.data(),
                                 {A1.data(), G.data(), d.data()},
                                 {A2.data(), H.data(), e.data()}, true};
    qf::top_order_start(central);
    for (int l = 1; l <= p; ++l) qf::top_order_degree_step(central, l);
    for (int k = 0; k <= 8; ++k) {
      if (k >= 1) {
        run.engine.advance(k);
        central.advance(k);
      }
      for (int i = 0; i <= p; ++i) {
        EXPECT_SAME_B128(d[i], run.d[i]) << "d_" << i << "," << k;
        EXPECT_SAME_B128(e[i], run.e[i]) << "e_" << i << "," << k;
      }
    }
  }
}

// The mean enters every coefficient through products of two of its terms.
TEST(NoncentralEngine, NegatedMeanGivesTheSameCoefficients) {
  engine_run plus(A1_3, A2_3, c_3, mu_3, 3, true);
  engine_run minus(A1_3, A2_3, c_3, {-0.5, 1, -0.3}, 3, true);
  for (int k = 1; k <= 6; ++k) {
    plus.engine.advance(k);
    minus.engine.advance(k);
    for (int i = 0; i <= 3; ++i) {
      EXPECT_SAME_B128(plus.d[i], minus.d[i]);
      EXPECT_SAME_B128(plus.e[i], minus.e[i]);
    }
  }
}

TEST(NoncentralEngine, ShrinkMatrices) {
  engine_run run(A1_3, A1_3, c_3, mu_3, 1, false);
  for (std::ptrdiff_t r = 0; r < 3; ++r)
    for (std::ptrdiff_t j = 0; j < 3; ++j) {
      EXPECT_SAME_B128(b128(c_3[r]), run.SR[r + j * 3]);
      EXPECT_SAME_B128(r == j ? b128(c_3[r]) : qf::b128_zero(), run.SD[r + j * 3]);
    }
}

// ---- the moment routine ------------------------------------------------------

const std::vector<double> A_pd = {2, 1, 1, 3};      // [[2, 1], [1, 3]]
const std::vector<double> A_ind = {1, 2, 2, -1};    // [[1, 2], [2, -1]], indefinite
const std::vector<double> mu_2 = {0.5, -1};

struct moment_case {
  const char* name;
  std::vector<double> A, b, mu;
  int p, q;
  double tolerance;
  int max_terms;
  moment_triple expected;
  double moment_tolerance;  // relative; 0: to the last bit (error bound and terms too)
};

// Moments known in closed form. q = 0 gives E[Q^p] from the cumulants
// 2^(r-1) (r-1)! (trace(A^r) + r mu'A^r mu) of Q = x'Ax; A = diag(b) makes
// the ratio (x'Bx)^(p-q); with equal weights the p = 0 moment is
// E[1/chi'^2_3(mu'mu)] = exp(-L/2) sum_n (L/2)^n / (n! (2n+1)), L = mu'mu.
TEST(NoncentralMatrixMoment, ClosedFormMoments) {
  const std::vector<double> b3 = {1, 2, 3}, mu3 = {0.5, -1, 0.3};
  const moment_case cases[] = {
      {"E[Q]", A_pd, {1, 2}, mu_2, 1, 0, 0, 100, {7.5, 0, 0}, 0},
      {"E[Q] any b", A_pd, {5, 0.1}, mu_2, 1, 0, 1e-10, 100, {7.5, 0, 0}, 0},
      {"E[Q^2]", A_pd, {1, 2}, mu_2, 2, 0, 0, 100, {111.25, 0, 0}, 0},
      {"E[Q^3]", A_pd, {1, 2}, mu_2, 3, 0, 0, 100, {2509.375, 0, 0}, 1e-15},
      {"E[Q] absolute bound", A_ind, {1, 2}, mu_2, 1, 0, 0, 100, {-2.75, 0, 0}, 0},
      {"E[Q^3] absolute bound", A_ind, {1, 2}, mu_2, 3, 0, 0, 100, {-722.046875, 0, 0}, 1e-15},
      {"p = q = 0", A_pd, {1, 2}, mu_2, 0, 0, 1e-10, 100, {1, 0, 0}, 0},
      {"m = 1, p = 1", {3}, {2}, {0.7}, 1, 1, 1e-20, 400, {1.5, 0, 14}, 0},
      {"m = 1, p = 2", {3}, {2}, {0.7}, 2, 1, 1e-20, 400, {6.705, 0, 15}, 0},
      {"equal weights", A_pd, {1, 1}, {0, 0}, 1, 1, 1e-10, 100, {2.5, 0, 0}, 0},
      {"B/B", diag(b3), b3, mu3, 1, 1, 1e-14, 2000, {1, 0, 0}, 1e-13},
      {"B^2/B^2", diag(b3), b3, mu3, 2, 2, 1e-14, 2000, {1, 0, 0}, 1e-13},
      {"B^2/B", diag(b3), b3, mu3, 2, 1, 1e-14, 2000, {8.52, 0, 0}, 1e-13},
      {"B^3/B", diag(b3), b3, mu3, 3, 1, 1e-14, 2000, {120.8304, 0, 0}, 1e-13},
      {"1/x'x", diag(b3), {1, 1, 1}, mu3, 0, 1, 1e-14, 2000, {0.6531602265587158, 0, 0},
       1e-13},
  };
  for (const moment_case& k : cases) {
    SCOPED_TRACE(k.name);
    const moment_triple r =
        moment_of(qf::noncentral_matrix_moment, k.A, k.b, k.mu, k.p, k.q, k.tolerance, k.max_terms);
    if (k.moment_tolerance == 0) {
      EXPECT_SAME_DOUBLE(k.expected.moment, r.moment);
      if (k.q == 0 || k.expected.terms_used == 0) {
        EXPECT_EQ(0.0, r.error_bound);
      }
      EXPECT_SAME_DOUBLE(k.expected.terms_used, r.terms_used);
    } else {
      EXPECT_NEAR(k.expected.moment, r.moment, k.moment_tolerance * std::fabs(k.expected.moment));
    }
    EXPECT_GE(r.error_bound, 0.0);
    EXPECT_LE(r.error_bound, k.tolerance < 0 ? 0.0 : k.tolerance);
    EXPECT_LT(r.terms_used, k.max_terms);
  }
}

// Cases that stop the series by the term limit or not at all.
TEST(NoncentralMatrixMoment, StopRule) {
  const moment_triple at_once =
      moment_of(qf::noncentral_matrix_moment, A_pd, {1, 2}, mu_2, 2, 0, 0, 100);
  // q = 0, negative tolerance: zero terms up to the limit, same moment.
  const moment_triple all =
      moment_of(qf::noncentral_matrix_moment, A_pd, {1, 2}, mu_2, 2, 0, -1, 7);
  EXPECT_SAME_DOUBLE(at_once.moment, all.moment);
  EXPECT_SAME_DOUBLE(0.0, all.error_bound);
  EXPECT_SAME_DOUBLE(7.0, all.terms_used);
  // max_terms 0: only the index-0 term, whatever the bound.
  const moment_triple first =
      moment_of(qf::noncentral_matrix_moment, A_pd, {1, 2}, mu_2, 1, 1, 1e-10, 0);
  EXPECT_SAME_DOUBLE(0.0, first.terms_used);
  EXPECT_GT(first.error_bound, 1e-10);
  // The limit ends the series with the last bound, still above the tolerance.
  const moment_triple ten =
      moment_of(qf::noncentral_matrix_moment, A_pd, {1, 2}, mu_2, 1, 1, 1e-10, 10);
  const moment_triple full =
      moment_of(qf::noncentral_matrix_moment, A_pd, {1, 2}, mu_2, 1, 1, 1e-10, 1000);
  EXPECT_SAME_DOUBLE(10.0, ten.terms_used);
  EXPECT_GT(ten.error_bound, 1e-10);
  EXPECT_GT(full.terms_used, 10.0);
  EXPECT_LE(full.error_bound, 1e-10);
  EXPECT_NEAR(full.moment, ten.moment, ten.error_bound);
}

// A = 0 with p >= 1 is the exact moment 0; with p = 0 A is not used.
TEST(NoncentralMatrixMoment, ZeroNumerator) {
  const std::vector<double> zero(4, 0.0);
  for (int p = 1; p <= 3; ++p) {
    const moment_triple r =
        moment_of(qf::noncentral_matrix_moment, zero, {1, 2}, mu_2, p, 1, 1e-10, 100);
    EXPECT_SAME_DOUBLE(0.0, r.moment);
    EXPECT_SAME_DOUBLE(0.0, r.error_bound);
    EXPECT_SAME_DOUBLE(0.0, r.terms_used);
  }
  const moment_triple z =
      moment_of(qf::noncentral_matrix_moment, zero, {1, 2}, mu_2, 0, 1, 1e-10, 100);
  const moment_triple a =
      moment_of(qf::noncentral_matrix_moment, A_pd, {1, 2}, mu_2, 0, 1, 1e-10, 100);
  EXPECT_SAME_DOUBLE(a.moment, z.moment);
  EXPECT_SAME_DOUBLE(a.error_bound, z.error_bound);
  EXPECT_SAME_DOUBLE(a.terms_used, z.terms_used);
}

// Exact symmetries: -A (the negated case) multiplies the moment by (-1)^p;
// -mu changes nothing.
TEST(NoncentralMatrixMoment, Symmetries) {
  const std::vector<double> negated = {-2, -1, -1, -3};
  for (int p = 0; p <= 3; ++p) {
    SCOPED_TRACE(p);
    const moment_triple r =
        moment_of(qf::noncentral_matrix_moment, A_pd, {1, 2}, mu_2, p, 1, 1e-12, 500);
    const moment_triple n =
        moment_of(qf::noncentral_matrix_moment, negated, {1, 2}, mu_2, p, 1, 1e-12, 500);
    const moment_triple s =
        moment_of(qf::noncentral_matrix_moment, A_pd, {1, 2}, {-0.5, 1}, p, 1, 1e-12, 500);
    EXPECT_SAME_DOUBLE(p % 2 ? -r.moment : r.moment, n.moment);
    EXPECT_SAME_DOUBLE(r.error_bound, n.error_bound);
    EXPECT_SAME_DOUBLE(r.terms_used, n.terms_used);
    EXPECT_SAME_DOUBLE(r.moment, s.moment);
    EXPECT_SAME_DOUBLE(r.error_bound, s.error_bound);
    EXPECT_SAME_DOUBLE(r.terms_used, s.terms_used);
  }
}

// With mu = 0 both chains are the central recursion, so the moment and the
// term count are the central function's; the error bounds differ only by the
// rounding of the two bound totals, relative to the first error bound.
void expect_central_agreement(const std::vector<double>& A, const std::vector<double>& b, int p,
                              int q, double tol, int max_terms) {
  const std::vector<double> zero(b.size(), 0.0);
  const moment_triple n = moment_of(qf::noncentral_matrix_moment, A, b, zero, p, q, tol, max_terms);
  const moment_triple c = moment_of(qf::central_ratio_moment, A, b, {}, p, q, tol, max_terms);
  EXPECT_SAME_DOUBLE(c.moment, n.moment);
  EXPECT_SAME_DOUBLE(c.terms_used, n.terms_used);
  const double scale =
      std::fabs(moment_of(qf::central_ratio_moment, A, b, {}, p, q, tol, 0).error_bound);
  EXPECT_LE(std::fabs(n.error_bound - c.error_bound), 1e-15 * scale)
      << n.error_bound << " vs " << c.error_bound;
}

TEST(NoncentralMatrixMoment, ZeroMeanIsTheCentralDiagonalTable) {
  for (const qf_test::central_case& row : qf_test::central_diagonal_cases()) {
    SCOPED_TRACE(::testing::Message() << "p=" << row.p << " q=" << row.q << " a0=" << row.a[0]);
    const std::vector<double> zero(row.b.size(), 0.0);
    const moment_triple n = moment_of(qf::noncentral_matrix_moment, diag(row.a), row.b, zero, row.p,
                                      row.q, row.tolerance, row.max_terms);
    EXPECT_SAME_DOUBLE(row.expected.moment, n.moment);
    EXPECT_SAME_DOUBLE(row.expected.terms_used, n.terms_used);
    expect_central_agreement(diag(row.a), row.b, row.p, row.q, row.tolerance, row.max_terms);
  }
}

TEST(NoncentralMatrixMoment, ZeroMeanAgreesWithCentralOnFullMatrices) {
  const std::vector<double> A3 = {2, 0.5, -0.25, 0.5, 1, 0.75, -0.25, 0.75, 3};
  const std::vector<double> A3_ind = {1, 0.5, -0.25, 0.5, -2, 0.75, -0.25, 0.75, 0.5};
  for (int p = 0; p <= 3; ++p) {
    SCOPED_TRACE(p);
    expect_central_agreement(A3, {1, 2, 3}, p, 1, 1e-12, 300);
    expect_central_agreement(A3_ind, {2, 1, 4}, p, 2, 1e-12, 300);
  }
}

TEST(NoncentralMatrixMoment, WorkArraysTooLargeIsReported) {
  const std::vector<double> A = diag(std::vector<double>(10, 1.0)), b(10, 1.0), mu(10, 0.5);
  moment_triple r{-1, -1, -1};
  EXPECT_EQ(
      qf::compute_status::out_of_memory,
      qf_test::moment_status(qf::noncentral_matrix_moment, A, b, mu, 2147483647, 0, 0, 0, &r));
  EXPECT_SAME_DOUBLE(-1.0, r.moment);
  EXPECT_SAME_DOUBLE(-1.0, r.error_bound);
  EXPECT_SAME_DOUBLE(-1.0, r.terms_used);
}

}  // namespace
