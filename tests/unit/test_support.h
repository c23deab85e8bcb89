// Small helpers shared by the unit tests.
#ifndef QF_TESTS_TEST_SUPPORT_H
#define QF_TESTS_TEST_SUPPORT_H

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/arith/binary128.h"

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

}  // namespace qf_test

#endif
