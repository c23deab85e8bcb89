/*
 * Reduces arrays of doubles to their maximum, largest magnitude or minimum by one comparison per
 * element, with magnitudes taken on the bit pattern.
 */
#include "core/arith/binary128_ops.h"

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <limits>

namespace qf {

double double_abs(double x) {
  std::uint64_t u;
  std::memcpy(&u, &x, sizeof u);
  // Bit 63 is the sign, so -0 becomes +0 and a NaN stays a NaN.
  u &= ~(std::uint64_t{1} << 63);
  std::memcpy(&x, &u, sizeof u);
  return x;
}

double double_max(const double* v, std::ptrdiff_t n) {
  if (n < 1) return -DBL_MAX;
  // Comparisons with NaN are false, so an array of NaNs alone returns this infinity, unlike the
  // finite value for an empty one.
  double current = -std::numeric_limits<double>::infinity();
  for (std::ptrdiff_t i = 0; i < n; ++i)
    if (v[i] > current) current = v[i];
  return current;
}

double double_abs_max(const double* v, std::ptrdiff_t n) {
  if (n < 1) return -DBL_MAX;
  double current = -std::numeric_limits<double>::infinity();
  for (std::ptrdiff_t i = 0; i < n; ++i) {
    const double a = double_abs(v[i]);
    if (a > current) current = a;
  }
  return current;
}

double double_min(const double* v, std::ptrdiff_t n) {
  if (n < 1) return DBL_MAX;
  double current = std::numeric_limits<double>::infinity();
  for (std::ptrdiff_t i = 0; i < n; ++i)
    if (v[i] < current) current = v[i];
  return current;
}

}  // namespace qf
