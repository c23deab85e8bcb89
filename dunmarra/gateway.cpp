// dunmarra(A, d, mu, k) -> [moment_weight_table, bound_weight_table, base_table]
#include "core/host/gateway.h"
#include "dunmarra/double_coefficient_tables.h"

namespace {

const char* const function = "dunmarra";

// Every check of the call, in input order; false with *e filled, else the
// tables' shape in *shape. A may be any square matrix and d and mu any
// values: IEEE specials propagate.
bool check_tables_call(int nlhs, int nrhs, const qf::host_array* prhs[], qf::table_shape* shape,
                       qf::gateway_error* e) {
  static const char* const label[] = {"A", "d", "mu", "k"};
  // The || chain stops at the first failed check, which leaves its error in *e. The counts come
  // first because the later checks go as far as prhs[3], which exists only when four inputs were
  // passed.
  if (!qf::check_input_count(function, nrhs, 4, "A, d, mu, k", e) ||
      !qf::check_output_count(function, nlhs, 3, e) ||
      !qf::check_array_inputs(function, prhs, label, 4, 3, e) ||
      !qf::check_count_value(function, prhs[3], "k", e))
    return false;
  const std::ptrdiff_t n = qf::host_rows(prhs[0]);
  // An order k above 2n is cut to 2n: n = 3 with k = 10 gives a = 6, so 7 rows and 7 columns.
  if (qf::coefficient_table_shape(n, qf::integer_input(prhs[3]), shape)) return true;
  // 2n + 1 is formed in long long, since an n refused here can push it past 32 bits: n =
  // 1073741824 gives 2147483649.
  qf::set_error(e, function, "tooLarge",
                "A has %lld rows; the tables of 2n + 1 = %lld columns are too large (n must be "
                "at most 1073741823 and each table addressable in memory).",
                static_cast<long long>(n), 2 * static_cast<long long>(n) + 1);
  return false;
}

}  // namespace

extern "C" void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  qf::table_shape shape;
  {
    qf::gateway_error e;
    // shape is filled only on success, so the return keeps the code below from using it unset.
    if (!check_tables_call(nlhs, nrhs, prhs, &shape, &e)) {
      qf::host_error(e.id, e.message);
      return;
    }
  }
  const qf::table_inputs in{qf::host_data(prhs[0]), qf::host_data(prhs[1]),
                           qf::host_data(prhs[2]), shape.n, shape.a};
  qf::host_array* results[3];
  for (int r = 0; r < 3; ++r) results[r] = qf::host_matrix(shape.rows, shape.columns);
  // The arrays are handed over still unfilled; the kernel writes the tables afterwards, through
  // pointers taken from results.
  qf::hand_back(results, 3, nlhs, plhs);
  const qf::table_results out{qf::host_data(results[0]), qf::host_data(results[1]),
                              qf::host_data(results[2])};
  if (qf::double_coefficient_tables(in, out) == qf::compute_status::out_of_memory) {
    qf::gateway_error e;
    qf::set_error(&e, function, "outOfMemory",
                  "Not enough memory for the work arrays of this call (n = %d, table order %d).",
                  shape.n, shape.a);
    qf::host_error(e.id, e.message);
  }
}
