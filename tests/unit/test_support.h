// Small helpers shared by the unit tests.
#ifndef QF_TESTS_TEST_SUPPORT_H
#define QF_TESTS_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/arith/binary128.h"
#include "core/series/moment_call.h"

namespace qf_test {

inline std::uint64_t double_bits(double x) {
  std::uint64_t u;
  std::memcpy(&u, &x, sizeof u);
  return u;
}

// Equal to the last bit, signed zeros and NaN payloads included.
#define EXPECT_SAME_DOUBLE(expected, actual) \
  EXPECT_EQ(qf_test::double_bits(expected), qf_test::double_bits(actual)) \
      << "expected " << (expected) << ", got " << (actual)

// The two 64-bit halves of the encoding (low, high), for exact comparisons.
struct binary128_bits {
  std::uint64_t lo, hi;
  bool operator==(const binary128_bits& o) const { return lo == o.lo && hi == o.hi; }
  bool operator!=(const binary128_bits& o) const { return !(*this == o); }
};
inline binary128_bits bits_of(qf::binary128 x) {
  binary128_bits b;
  std::memcpy(&b.lo, reinterpret_cast<const unsigned char*>(&x), 8);
  std::memcpy(&b.hi, reinterpret_cast<const unsigned char*>(&x) + 8, 8);
  return b;
}

// The same value as a __float128 and back (both facilities hold the
// 16-byte encoding), for tests that compare with a tolerance.
inline __float128 float128_of(qf::binary128 x) {
  __float128 q;
  std::memcpy(&q, &x, sizeof q);
  return q;
}
inline qf::binary128 binary128_of(__float128 q) {
  qf::binary128 x;
  std::memcpy(&x, &q, sizeof x);
  return x;
}

#define EXPECT_SAME_B128(expected, actual) \
  EXPECT_TRUE(qf_test::bits_of(expected) == qf_test::bits_of(actual)) \
      << "expected " << qf::to_double(expected) << ", got " << qf::to_double(actual)

// Column-major n x n diagonal matrix.
inline std::vector<double> diag(const std::vector<double>& d) {
  const std::size_t n = d.size();
  std::vector<double> A(n * n, 0.0);
  for (std::size_t i = 0; i < n; ++i) A[i + i * n] = d[i];
  return A;
}

using b128_vector = std::vector<qf::binary128>;

// Exact binary128 values of doubles.
inline b128_vector b128_values(const std::vector<double>& v) {
  b128_vector out;
  for (double x : v) out.push_back(qf::b128(x));
  return out;
}

struct moment_triple {
  double moment, error_bound, terms_used;
};

// The inputs of one moment call held as vectors: m is the length of b; mu
// may be empty for the central routine, which reads none.
inline qf::moment_inputs moment_inputs_of(const std::vector<double>& A,
                                          const std::vector<double>& b,
                                          const std::vector<double>& mu, int p, int q, double tol,
                                          int max_terms) {
  const std::ptrdiff_t m = static_cast<std::ptrdiff_t>(b.size());
  return qf::moment_inputs{A.data(), b.data(), mu.empty() ? nullptr : mu.data(), m, p, q, tol,
                           max_terms};
}

inline qf::moment_results results_into(moment_triple* r) {
  return qf::moment_results{&r->moment, &r->error_bound, &r->terms_used};
}

// One call of the moment routine f; r is left as it was when f writes
// nothing.
inline qf::compute_status moment_status(qf::moment_routine f, const std::vector<double>& A,
                                        const std::vector<double>& b, const std::vector<double>& mu,
                                        int p, int q, double tol, int max_terms, moment_triple* r) {
  return f(moment_inputs_of(A, b, mu, p, q, tol, max_terms), results_into(r));
}

// The results of a call that is expected to succeed.
inline moment_triple moment_of(qf::moment_routine f, const std::vector<double>& A,
                               const std::vector<double>& b, const std::vector<double>& mu, int p,
                               int q, double tol, int max_terms) {
  moment_triple r{-1, -1, -1};
  EXPECT_EQ(qf::compute_status::ok, moment_status(f, A, b, mu, p, q, tol, max_terms, &r));
  return r;
}

// The three results equal to the last bit.
inline void expect_same(const moment_triple& expected, const moment_triple& r) {
  EXPECT_SAME_DOUBLE(expected.moment, r.moment);
  EXPECT_SAME_DOUBLE(expected.error_bound, r.error_bound);
  EXPECT_SAME_DOUBLE(expected.terms_used, r.terms_used);
}

}  // namespace qf_test

#endif
