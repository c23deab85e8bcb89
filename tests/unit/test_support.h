// Small helpers shared by the unit tests.
#ifndef QF_TESTS_TEST_SUPPORT_H
#define QF_TESTS_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <cstddef>
#include <cmath>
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

// x <= y in binary128, false when either is a NaN.
inline bool at_most(qf::binary128 x, qf::binary128 y) {
  return !(x > y) && !std::isnan(qf::to_double(x)) && !std::isnan(qf::to_double(y));
}

// A binary128 value held as hi + lo with |lo| at most half an ulp of hi:
// about 226 bits, enough to round a long decimal once at the end.
struct b128_pair {
  qf::binary128 hi, lo;
};

// a + b as hi + lo exactly, hi the rounded sum (Knuth's two-sum).
inline b128_pair two_sum(qf::binary128 a, qf::binary128 b) {
  const qf::binary128 s = a + b, bv = s - a;
  return {s, (a - (s - bv)) + (b - bv)};
}

// 10 x as 8 x + 2 x: both products exact, their sum held exactly.
inline b128_pair times_ten(qf::binary128 x) { return two_sum(x * qf::b128(8), x * qf::b128(2)); }

inline b128_pair pair_times_ten_plus(b128_pair x, int digit) {
  const b128_pair t = times_ten(x.hi), s = two_sum(t.hi, qf::b128_int(digit));
  return two_sum(s.hi, (s.lo + t.lo) + x.lo * qf::b128(10));
}

inline b128_pair pair_over_ten(b128_pair x) {
  const qf::binary128 q = x.hi / qf::b128(10);
  const b128_pair p = times_ten(q);
  // x.hi - p.hi is exact: p.hi lies within a rounding of x.hi.
  const qf::binary128 r = ((x.hi - p.hi) - p.lo) + x.lo;
  return two_sum(q, r / qf::b128(10));
}

// A decimal of digits with at most one point (no sign, no exponent), as the
// nearest binary128 value: the digits are gathered and divided by the powers
// of ten with about 226 bits and rounded once. Tests write exact values this
// way, with more digits than binary128 holds.
inline qf::binary128 b128_decimal(const char* s) {
  b128_pair v{qf::b128_zero(), qf::b128_zero()};
  int fraction_digits = 0;
  bool after_point = false;
  for (; *s; ++s) {
    if (*s == '.') {
      after_point = true;
      continue;
    }
    v = pair_times_ten_plus(v, *s - '0');
    if (after_point) ++fraction_digits;
  }
  for (int i = 0; i < fraction_digits; ++i) v = pair_over_ten(v);
  return v.hi;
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
