// The diagonal cases of the central moment whose three results are known to
// the last bit (every eigenvalue routine is exact on diagonal A). The
// noncentral functions reproduce them with a zero mean vector.
#ifndef QF_TESTS_CENTRAL_CASES_H
#define QF_TESTS_CENTRAL_CASES_H

#include <vector>

#include "test_support.h"

namespace qf_test {

struct central_case {
  std::vector<double> a;  // diagonal of A
  std::vector<double> b;
  int p, q;
  double tolerance;
  int max_terms;
  moment_triple expected;
};

inline const std::vector<central_case>& central_diagonal_cases() {
  static const std::vector<central_case> cases = {
      {{2, 1, 3}, {1, 2, 3}, 1, 1, 1e-10, 100, {1.050802694207296, 6.849119577371535e-11, 48}},
      {{2, 1, 3}, {1, 2, 3}, 1, 1, 1e-10, 10, {1.0495553179984605, 0.0015210155660428633, 10}},
      {{2, 1, 3}, {1, 2, 3}, 2, 1, 1e-10, 100, {6.50456828961945, 7.744256341981071e-11, 52}},
      {{-2, -1, -3}, {1, 2, 3}, 2, 1, 1e-10, 100, {6.50456828961945, 7.744256341981071e-11, 52}},
      {{-2, -1, -3}, {1, 2, 3}, 1, 1, 1e-10, 100, {-1.050802694207296, 6.849119577371535e-11, 48}},
      {{2, 1, 3}, {1, 2, 3}, 0, 1, 1e-10, 100, {0.5391289117987268, 7.765521675804776e-11, 46}},
      {{2, 1, 3}, {1, 2, 3}, 2, 0, 1e-10, 100, {64.0, 0.0, 0}},
      {{1, -2}, {1, 3}, 1, 1, 1e-10, 100, {-0.056624327104578744, 8.470355011063562e-11, 50}},
      {{1, -2, 0.5}, {2, 1, 4}, 3, 2, 1e-12, 300,
       {-1.4661404262086386, 9.859690284193824e-13, 101}},
  };
  return cases;
}

}  // namespace qf_test

#endif
