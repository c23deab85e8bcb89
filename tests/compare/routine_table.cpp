// One facility's compute routines; compiled once per facility (see
// compare/CMakeLists.txt).
#include "tests/compare/facility_table.h"
#include "dunmarra/double_coefficient_tables.h"
#include "gavolind/noncentral_convolution_moment.h"
#include "pelvorn/central_ratio_moment.h"
#include "sorbeleth/noncentral_table_moment.h"
#include "trisdane/noncentral_matrix_moment.h"

namespace qfcmp {

namespace {

// The routine f with its status as an int.
template <auto f, class... Args>
int status_of(Args... args) {
  return static_cast<int>(f(args...));
}

}  // namespace

#if defined(QF_BINARY128_SOFT)
routines soft_routines() {
#else
routines gcc_routines() {
#endif
  using d = double;
  using cd = const double;
  using ci = const std::int32_t;
  using cp = const std::ptrdiff_t;
  return routines{
      QF_FACILITY_LABEL,
      status_of<qf::central_ratio_moment, d*, d*, d*, cd*, cd*, ci*, ci*, cd*, ci*, cp*>,
      status_of<qf::noncentral_matrix_moment, d*, d*, d*, cd*, cd*, cd*, ci*, ci*, cd*, ci*, cp*>,
      status_of<qf::noncentral_convolution_moment, d*, d*, d*, cd*, cd*, cd*, ci*, ci*, cd*, ci*,
                cp*>,
      status_of<qf::noncentral_table_moment, d*, d*, d*, cd*, cd*, cd*, ci*, ci*, cd*, ci*, cp*>,
      status_of<qf::double_coefficient_tables, d*, d*, d*, cd*, cd*, cd*, ci*, ci*>};
}

}  // namespace qfcmp
