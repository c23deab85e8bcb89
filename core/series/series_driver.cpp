/*
 * Stores the term count, bound and moment as doubles.
 */
#include "core/series/series_driver.h"

namespace qf {

void write_results(const moment_results& out, std::int64_t last_index, binary128 E, binary128 U,
                   numerator_case numerator_case, std::int32_t p) {
  *out.terms_used = static_cast<double>(last_index);
  *out.error_bound = to_double(E);
  // Degree p in -A1 brings (-1)^p: p = 3 is negated back, p = 2 is not.
  const double moment = to_double(U);
  *out.moment = (numerator_case == numerator_case::negated && p % 2 != 0) ? -moment : moment;
}

}  // namespace qf
