// One facility's compute routines; compiled once per facility (see
// tests/compare/CMakeLists.txt).
#include "tests/compare/facility_table.h"
#include "dunmarra/double_coefficient_tables.h"
#include "gavolind/noncentral_convolution_moment.h"
#include "pelvorn/central_ratio_moment.h"
#include "sorbeleth/noncentral_table_moment.h"
#include "trisdane/noncentral_matrix_moment.h"

namespace qfcmp {

namespace {

// The routine f with its status as an int.
template <qf::moment_routine f>
int moment_entry(const qf::moment_inputs& in, const qf::moment_results& out) {
  return static_cast<int>(f(in, out));
}

int tables_entry(const double* A, const double* d, const double* mu, std::int32_t n,
                 std::int32_t a, double* moment_weight_table, double* bound_weight_table,
                 double* base_table) {
  return static_cast<int>(qf::double_coefficient_tables(
      {A, d, mu, n, a}, {moment_weight_table, bound_weight_table, base_table}));
}

}  // namespace

#if defined(QF_BINARY128_SOFT)
routines soft_routines() {
#else
routines gcc_routines() {
#endif
  return routines{QF_FACILITY_LABEL,
                  moment_entry<qf::central_ratio_moment>,
                  moment_entry<qf::noncentral_matrix_moment>,
                  moment_entry<qf::noncentral_convolution_moment>,
                  moment_entry<qf::noncentral_table_moment>,
                  tables_entry};
}

}  // namespace qfcmp
