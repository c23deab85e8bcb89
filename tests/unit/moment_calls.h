// Calls of the moment routines with their inputs as vectors (m is the length
// of b). The *_status forms return the routine's status; the others expect
// ok and return the three results.
#ifndef QF_TESTS_MOMENT_CALLS_H
#define QF_TESTS_MOMENT_CALLS_H

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gavolind/noncentral_convolution_moment.h"
#include "pelvorn/central_ratio_moment.h"
#include "sorbeleth/noncentral_table_moment.h"
#include "test_support.h"
#include "trisdane/noncentral_matrix_moment.h"

namespace qf_test {

// Gets its three results through r: the routine is handed the addresses of r's fields and writes
// there, so r must point to a live moment_triple. The status comes back unexamined, which lets a
// test provoke a failure and check for it.
inline qf::compute_status central_status(const std::vector<double>& A,
                                         const std::vector<double>& b, int p, int q, double tol,
                                         int max_terms, moment_triple* r) {
  // The routine takes its scalars by address, so the counts are copied into named 32-bit locals
  // that last until the call returns; tol is a by-value parameter and its own address serves.
  const std::int32_t p32 = p, q32 = q, mt = max_terms;
  // The dimension comes from b alone: three elements in b give m = 3. The length of A is neither
  // checked nor passed on, so the caller must size A to match. An empty b gives m = 0, and data()
  // may then be null.
  const std::ptrdiff_t m = static_cast<std::ptrdiff_t>(b.size());
  return qf::central_ratio_moment(&r->moment, &r->error_bound, &r->terms_used, A.data(),
                                  b.data(), &p32, &q32, &tol, &mt, &m);
}

inline moment_triple central_moment(const std::vector<double>& A, const std::vector<double>& b,
                                    int p, int q, double tol, int max_terms) {
  // Starts from -1 in each field, so a result the routine left unwritten shows up as -1 and not as
  // an indeterminate value.
  moment_triple r{-1, -1, -1};
  // EXPECT_EQ records a failure without ending the test, so after a status other than ok the
  // caller still receives r and its later comparisons run too.
  EXPECT_EQ(qf::compute_status::ok, central_status(A, b, p, q, tol, max_terms, &r));
  return r;
}

// Differs from central_status in taking mu, whose length is not passed either: it must agree with
// b, and a zero mean needs a vector of m zeros, not an empty one.
inline qf::compute_status matrix_status(const std::vector<double>& A,
                                        const std::vector<double>& b,
                                        const std::vector<double>& mu, int p, int q, double tol,
                                        int max_terms, moment_triple* r) {
  const std::int32_t p32 = p, q32 = q, mt = max_terms;
  const std::ptrdiff_t m = static_cast<std::ptrdiff_t>(b.size());
  return qf::noncentral_matrix_moment(&r->moment, &r->error_bound, &r->terms_used, A.data(),
                                      b.data(), mu.data(), &p32, &q32, &tol, &mt, &m);
}

inline moment_triple matrix_moment(const std::vector<double>& A, const std::vector<double>& b,
                                   const std::vector<double>& mu, int p, int q, double tol,
                                   int max_terms) {
  moment_triple r{-1, -1, -1};
  EXPECT_EQ(qf::compute_status::ok, matrix_status(A, b, mu, p, q, tol, max_terms, &r));
  return r;
}

inline qf::compute_status table_status(const std::vector<double>& A,
                                       const std::vector<double>& b,
                                       const std::vector<double>& mu, int p, int q, double tol,
                                       int max_terms, moment_triple* r) {
  const std::int32_t p32 = p, q32 = q, mt = max_terms;
  const std::ptrdiff_t m = static_cast<std::ptrdiff_t>(b.size());
  return qf::noncentral_table_moment(&r->moment, &r->error_bound, &r->terms_used, A.data(),
                                     b.data(), mu.data(), &p32, &q32, &tol, &mt, &m);
}

inline moment_triple table_moment(const std::vector<double>& A, const std::vector<double>& b,
                                  const std::vector<double>& mu, int p, int q, double tol,
                                  int max_terms) {
  moment_triple r{-1, -1, -1};
  EXPECT_EQ(qf::compute_status::ok, table_status(A, b, mu, p, q, tol, max_terms, &r));
  return r;
}

// Has no wrapper here that expects ok, so a caller has to check the returned status itself before
// relying on r.
inline qf::compute_status convolution_status(const std::vector<double>& A,
                                             const std::vector<double>& b,
                                             const std::vector<double>& mu, int p, int q,
                                             double tol, int max_terms, moment_triple* r) {
  const std::int32_t p32 = p, q32 = q, mt = max_terms;
  const std::ptrdiff_t m = static_cast<std::ptrdiff_t>(b.size());
  return qf::noncentral_convolution_moment(&r->moment, &r->error_bound, &r->terms_used,
                                           A.data(), b.data(), mu.data(), &p32, &q32, &tol, &mt,
                                           &m);
}

// The three results equal to the last bit.
inline void expect_same(const moment_triple& expected, const moment_triple& r) {
  // No tolerance is applied: 0.1 + 0.2 and 0.3, one unit apart in the last place, count as
  // different.
  EXPECT_SAME_DOUBLE(expected.moment, r.moment);
  EXPECT_SAME_DOUBLE(expected.error_bound, r.error_bound);
  // The term count is held as a double like the other two, so the same comparison serves.
  EXPECT_SAME_DOUBLE(expected.terms_used, r.terms_used);
}

}  // namespace qf_test

#endif
