/*
 * Vets the arguments of a moment call, runs the compute routine it was given, and turns a bad
 * argument or a failing status into a host error. The checks share one convention: they return
 * true and leave the error record alone, or fill it through set_error and return false, so chains
 * of them stop at the first fault and keep its message. Their order matters, because later checks
 * index inputs and read values whose presence the earlier ones established. After the checks,
 * moment_gateway creates the results, binds them to the output slots and lets the routine write
 * straight into the host's memory. The error text lives in fixed stack buffers, so nothing has to
 * be freed when the host error leaves the function.
 */
#include "core/host/gateway.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace qf {

std::int32_t integer_input(const host_array* a) { return integer_from_double(host_first_value(a)); }

void set_error(gateway_error* e, const char* function, const char* reason, const char* format,
               ...) {
  // Both prints are bounded by their buffers: a text that is too long is cut and still terminated,
  // never written past the end.
  std::snprintf(e->id, sizeof e->id, "%s:%s", function, reason);
  va_list args;
  va_start(args, format);
  std::vsnprintf(e->message, sizeof e->message, format, args);
  va_end(args);
}

bool check_input_count(const char* function, int given, int expected, const char* call,
                       gateway_error* e) {
  if (given == expected) return true;
  set_error(e, function, "inputCount", "%s takes exactly %d inputs, %s(%s); it was given %d.",
            function, expected, function, call, given);
  return false;
}

bool check_output_count(const char* function, int requested, int most, gateway_error* e) {
  // A request for 0 outputs passes; hand_back still fills one slot then.
  if (requested <= most) return true;
  set_error(e, function, "outputCount", "%s returns at most %d results; %d were requested.",
            function, most, requested);
  return false;
}

bool check_real_double(const char* function, const host_array* a, int position,
                       const char* label, gateway_error* e) {
  if (host_is_real_full_double(a)) return true;
  set_error(e, function, "notRealDouble",
            "Input %d (%s) must be a real, full (non-sparse) double array.", position, label);
  return false;
}

bool check_square_read(const char* function, const host_array* a, const char* label,
                       gateway_error* e) {
  // The row count alone sets m, and the column count is not looked at: a 3 x 4 input passes as m =
  // 3, since its 12 values cover the 9 needed, while a 3 x 2 input with 6 fails.
  const std::ptrdiff_t m = host_rows(a);
  if (m < 1) {
    set_error(e, function, "emptyMatrix", "Input 1 (%s) is empty; it must be an m x m matrix.",
              label);
    return false;
  }
  // The product is formed in 64 bits because size_t may have only 32: m = 70000 needs 4900000000
  // values, which would wrap there and let a short array pass.
  const unsigned long long need =
      static_cast<unsigned long long>(m) * static_cast<unsigned long long>(m);
  if (host_elements(a) < need) {
    set_error(e, function, "matrixTooSmall",
              "Input 1 (%s) has %lld rows but only %llu values; it must hold at least "
              "%lld x %lld.",
              label, static_cast<long long>(m), static_cast<unsigned long long>(host_elements(a)),
              static_cast<long long>(m), static_cast<long long>(m));
    return false;
  }
  return true;
}

bool check_vector_length(const char* function, const host_array* a, std::ptrdiff_t m,
                         int position, const char* label, gateway_error* e) {
  // Only the number of values counts, so rows and columns are both accepted, and so are longer
  // arrays. The cast needs m to be nonnegative; check_array_inputs calls this after
  // check_square_read has ensured m >= 1.
  if (host_elements(a) >= static_cast<std::size_t>(m)) return true;
  set_error(e, function, "vectorTooShort",
            "Input %d (%s) has %llu values; it must hold at least %lld, one for each row of "
            "input 1.",
            position, label, static_cast<unsigned long long>(host_elements(a)),
            static_cast<long long>(m));
  return false;
}

bool check_has_value(const char* function, const host_array* a, int position, const char* label,
                     gateway_error* e) {
  if (host_elements(a) >= 1) return true;
  set_error(e, function, "missingValue", "Input %d (%s) is empty; it must hold a value.",
            position, label);
  return false;
}

bool check_count_value(const char* function, const host_array* a, const char* label,
                       gateway_error* e) {
  const double x = host_first_value(a);
  // The sign test below also catches NaN, infinities and values out of range, since they all
  // convert to INT32_MIN. The limits apply after rounding: -0.4 is accepted as 0, -0.5 becomes -1
  // and is refused, and 2147483647.4 is accepted as 2147483647. The unrounded x is kept for the
  // message.
  const std::int32_t n = integer_from_double(x);
  if (n >= 0) return true;
  set_error(e, function, "badInteger",
            "%s must be a finite number that rounds to an integer from 0 to 2147483647; it is "
            "%.17g.",
            label, x);
  return false;
}

bool check_finite(const char* function, const double* v, std::ptrdiff_t n, const char* label,
                  gateway_error* e) {
  // The element reported is a 1-based linear index; for a matrix it runs down the columns, so
  // element 4 of a 3 x 3 A is A(1,2).
  for (std::ptrdiff_t i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) {
      set_error(e, function, "notFinite",
                "%s holds a NaN or infinite value (element %lld); every value read must be "
                "finite.",
                label, static_cast<long long>(i + 1));
      return false;
    }
  return true;
}

bool check_array_inputs(const char* function, const host_array* const prhs[],
                        const char* const label[], int count, int arrays, gateway_error* e) {
  // Classes come first for the whole list, because the size and value checks after it treat the
  // data as real doubles. The caller must already have matched the input count to `count`, or prhs
  // would be read past its end.
  for (int i = 0; i < count; ++i)
    if (!check_real_double(function, prhs[i], i + 1, label[i], e)) return false;
  if (!check_square_read(function, prhs[0], label[0], e)) return false;
  const std::ptrdiff_t m = host_rows(prhs[0]);
  // Input 1 was handled above, so the vectors start at index 1; those from index `arrays` on are
  // scalars.
  for (int i = 1; i < arrays; ++i)
    if (!check_vector_length(function, prhs[i], m, i + 1, label[i], e)) return false;
  for (int i = arrays; i < count; ++i)
    if (!check_has_value(function, prhs[i], i + 1, label[i], e)) return false;
  return true;
}

void hand_back(host_array* const results[], int count, int nlhs, host_array* plhs[]) {
  // With nlhs = 0 there is still one slot, the host's default answer, so plhs[0] is set; with nlhs
  // = 2 and three results, the third is left out.
  const int slots = nlhs < 1 ? 1 : nlhs;
  for (int r = 0; r < count && r < slots; ++r) plhs[r] = results[r];
}

namespace {

// True when every element of A is finite and A equals its transpose: the two
// checks of a valid A in one pass over square tiles, so that both A(i,j) and
// A(j,i) come from cache (column-by-row order touches a new cache line for
// every element once m is in the thousands, and a call with A of 20000 x 20000
// would spend a second before it could be refused).
bool is_finite_symmetric(const double* A, std::ptrdiff_t m) {
  // A tile of 64 x 64 doubles takes 32 KB, and a step works on one tile and its mirror image.
  const std::ptrdiff_t tile = 64;
  for (std::ptrdiff_t j0 = 0; j0 < m; j0 += tile)
    for (std::ptrdiff_t i0 = j0; i0 < m; i0 += tile) {
      // The tiles at the lower and right edges are cut to the matrix: with m = 100 the second tile
      // covers indices 64 to 99.
      const std::ptrdiff_t j1 = j0 + tile < m ? j0 + tile : m;
      const std::ptrdiff_t i1 = i0 + tile < m ? i0 + tile : m;
      // The inner loops gather the result without branching, and it is tested once a tile. Only
      // elements on or below the diagonal are visited, hence the start at the larger of i0 and j.
      // That suffices for the upper half too: an element equal to a finite one is itself finite.
      bool good = true;
      for (std::ptrdiff_t j = j0; j < j1; ++j)
        for (std::ptrdiff_t i = i0 > j ? i0 : j; i < i1; ++i)
          good &= std::isfinite(A[i + j * m]) & (A[i + j * m] == A[j + i * m]);
      if (!good) return false;
    }
  return true;
}

bool check_symmetric(const char* function, const double* A, std::ptrdiff_t m, gateway_error* e) {
  // Scans below the diagonal column by column, so the pair named is the first in that order. It
  // expects finite values, as a NaN differs from everything and would be reported as asymmetry. +0
  // and -0 compare equal.
  for (std::ptrdiff_t j = 0; j < m; ++j)
    for (std::ptrdiff_t i = j + 1; i < m; ++i)
      if (A[i + j * m] != A[j + i * m]) {
        set_error(e, function, "notSymmetric",
                  "A must be exactly symmetric: A(%lld,%lld) = %.17g but A(%lld,%lld) = %.17g. "
                  "Pass (A + A')/2 for the symmetric part.",
                  static_cast<long long>(i + 1), static_cast<long long>(j + 1), A[i + j * m],
                  static_cast<long long>(j + 1), static_cast<long long>(i + 1), A[j + i * m]);
        return false;
      }
  return true;
}

bool check_weights(const char* function, const double* b, std::ptrdiff_t m, gateway_error* e) {
  // The condition is written as a negated conjunction so that a NaN, for which b > 0 is false, is
  // refused along with zeros, negative values and infinities.
  for (std::ptrdiff_t i = 0; i < m; ++i)
    if (!(b[i] > 0.0 && std::isfinite(b[i]))) {
      set_error(e, function, "badWeights",
                "b(%lld) = %.17g; every weight must be finite and greater than 0 (B = diag(b) "
                "must be positive definite).",
                static_cast<long long>(i + 1), b[i]);
      return false;
    }
  return true;
}

bool check_moment_exists(const char* function, std::ptrdiff_t m, std::int32_t p, std::int32_t q,
                         gateway_error* e) {
  // The bound q < m/2 + p is doubled to stay in integers, which keeps the half of an odd m: for m
  // = 3 and p = 0, q = 1 passes (2 < 3) and q = 2 fails (4 < 3). In 64 bits, doubling a 32-bit p
  // or q cannot overflow.
  if (2 * static_cast<long long>(q) < static_cast<long long>(m) + 2 * static_cast<long long>(p))
    return true;
  set_error(e, function, "noMoment",
            "The moment does not exist for q = %d with m = %lld and p = %d: q must be less than "
            "m/2 + p.",
            q, static_cast<long long>(m), p);
  return false;
}

// Every check of a moment call, in input order; false with *e filled.
bool check_moment_call(const char* function, bool with_mean, int nlhs, int nrhs,
                       const host_array* prhs[], gateway_error* e) {
  static const char* const central[] = {"A", "b", "p", "q", "tolerance", "max_terms"};
  static const char* const noncentral[] = {"A", "b", "mu", "p", "q", "tolerance", "max_terms"};
  const char* const* label = with_mean ? noncentral : central;
  const int expected = with_mean ? 7 : 6;
  // Also the number of array inputs, which is how check_array_inputs uses it below. With a mean,
  // p, q, tolerance and max_terms are at 3, 4, 5 and 6; without, at 2, 3, 4 and 5. The label
  // tables must keep this order.
  const int s = with_mean ? 3 : 2;  // position of p, 0-based
  if (!check_input_count(function, nrhs, expected,
                         with_mean ? "A, b, mu, p, q, tolerance, max_terms"
                                   : "A, b, p, q, tolerance, max_terms",
                         e) ||
      !check_output_count(function, nlhs, 3, e))
    return false;
  if (!check_array_inputs(function, prhs, label, expected, s, e)) return false;
  const std::ptrdiff_t m = host_rows(prhs[0]);
  if (!check_count_value(function, prhs[s], "p", e) ||
      !check_count_value(function, prhs[s + 1], "q", e) ||
      !check_count_value(function, prhs[s + 3], "max_terms", e))
    return false;
  // NaN is the only tolerance refused here; negative and infinite values pass on to the routine.
  if (std::isnan(host_first_value(prhs[s + 2]))) {
    set_error(e, function, "nanTolerance",
              "tolerance is NaN; give a number (a negative tolerance runs to max_terms).");
    return false;
  }
  // The ordered scans name the first bad element; they run only once the
  // tiled pass has found that there is one.
  const double* A = host_data(prhs[0]);
  const bool A_valid = is_finite_symmetric(A, m);
  // Non-finite elements are looked for before asymmetry, so a NaN in A is reported as such. If
  // this scan finds none although the tiled pass failed, an unequal pair must exist, and
  // check_symmetric names it after mu has been checked.
  if (!A_valid && !check_finite(function, A, m * m, "A", e)) return false;
  if (with_mean && !check_finite(function, host_data(prhs[2]), m, "mu", e)) return false;
  if (!A_valid && !check_symmetric(function, A, m, e)) return false;
  if (!check_weights(function, host_data(prhs[1]), m, e)) return false;
  return check_moment_exists(function, m, integer_input(prhs[s]), integer_input(prhs[s + 1]), e);
}

// The series could not deliver what the call asks; `reachable` is the
// accuracy it can reach (the routine's error_bound result).
void precision_error(const char* function, const moment_inputs& c, double reachable,
                     compute_status status, gateway_error* e) {
  // Drift is tested first, whether or not there is a mean vector; after it, the presence of mu
  // selects the explanation.
  if (status == compute_status::series_drift) {
    set_error(e, function, "precisionLost",
              "The table recursion of %s is unstable for these inputs (m = %lld): its sums "
              "drift from their own rounding, and only about %.2g of accuracy is reachable "
              "(tolerance %.3g). Use gavolind, which takes the same inputs; the drift "
              "grows with m (above about 40) and with the mean vector.",
              function, static_cast<long long>(c.m), reachable, c.tolerance);
    return;
  }
  if (c.mu == nullptr) {
    set_error(e, function, "precisionLost",
              "The series cannot reach tolerance %.3g: the rounding of its sum and of its "
              "error bound (whose total comes from eigenvalues taken in double) limits the "
              "accuracy to about %.2g here. Use a tolerance of at least that.",
              c.tolerance, reachable);
    return;
  }
  // Computed only for the message: mu = (3, 4) gives 25/2 = 12.5.
  double half_noncentrality = 0.0;
  for (std::ptrdiff_t i = 0; i < c.m; ++i) half_noncentrality += c.mu[i] * c.mu[i];
  half_noncentrality *= 0.5;
  set_error(e, function, "precisionLost",
            "The mean vector is too large for the series at tolerance %.3g (mu'*mu/2 = %.4g): "
            "its terms grow like exp(mu'*mu/2) and cancel, and quadruple precision leaves an "
            "accuracy of only about %.2g. Use a tolerance of at least that, or a smaller "
            "mean vector (or a smaller scale of mu against the weights b).",
            c.tolerance, half_noncentrality, reachable);
}

}  // namespace

void moment_gateway(const char* function, bool with_mean, moment_routine routine, int nlhs,
                    host_array* plhs[], int nrhs, const host_array* prhs[]) {
  {
    gateway_error e;
    if (!check_moment_call(function, with_mean, nlhs, nrhs, prhs, &e)) {
      host_error(e.id, e.message);
      return;
    }
  }
  const int s = with_mean ? 3 : 2;
  moment_inputs in;
  in.A = host_data(prhs[0]);
  in.b = host_data(prhs[1]);
  in.mu = with_mean ? host_data(prhs[2]) : nullptr;
  host_array* results[3];
  // All three are created whatever nlhs is, because the routine gets a pointer to each of them.
  for (int r = 0; r < 3; ++r) results[r] = host_scalar(0.0);
  // The slots receive the arrays themselves before the computation, so what the routine writes
  // through `out` is what the caller sees, with no copy afterwards.
  hand_back(results, 3, nlhs, plhs);
  const moment_results out{host_data(results[0]), host_data(results[1]), host_data(results[2])};
  in.m = host_rows(prhs[0]);
  in.p = integer_input(prhs[s]);
  in.q = integer_input(prhs[s + 1]);
  in.tolerance = host_first_value(prhs[s + 2]);
  in.max_terms = integer_input(prhs[s + 3]);
  const compute_status status = routine(in, out);
  // From here on the call fails. For a status other than out_of_memory, error_bound is read as the
  // reachable accuracy, so a routine must store it before returning such a status; otherwise the
  // message would show the initial 0.
  if (status == compute_status::ok) return;
  gateway_error e;
  if (status == compute_status::out_of_memory)
    set_error(&e, function, "outOfMemory",
              "Not enough memory for the work arrays of this call (m = %lld, p = %d, "
              "max_terms = %d).",
              static_cast<long long>(in.m), in.p, in.max_terms);
  else
    precision_error(function, in, *out.error_bound, status, &e);
  host_error(e.id, e.message);
}

}  // namespace qf
