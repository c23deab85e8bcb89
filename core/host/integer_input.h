// The reading of an integer input: the nearest integral value of one double
// (halves away from zero, as the host's round()), then held as a 32-bit
// signed integer. NaN, infinities and values outside the 32-bit range give
// -2147483648, which the gateways refuse.
#ifndef QF_CORE_INTEGER_INPUT_H
#define QF_CORE_INTEGER_INPUT_H

#include <cmath>
#include <cstdint>

namespace qf {

inline std::int32_t integer_from_double(double x) {
  const double r = std::round(x);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) return INT32_MIN;
  return static_cast<std::int32_t>(r);
}

}  // namespace qf

#endif
