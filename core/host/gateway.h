// The gateway pattern: what every MEX entry point of the library does between
// the host and its compute routine.
//
//   1. check the call (counts, classes, sizes, values) and raise a host error
//      "<function>:<reason>" naming the input and the fault;
//   2. create the results through the host;
//   3. read m (the row count of input 1) and the scalar inputs, each as its
//      first double: integers through integer_input, the tolerance unrounded;
//   4. call the compute routine once, on the host's arrays in place and the
//      scalars as read (core/series/moment_call.h for the moment functions);
//   5. if the routine could not acquire its work arrays (it has released
//      them all by then), raise "<function>:outOfMemory"; if it stopped with
//      its rounding beyond the tolerance, raise "<function>:precisionLost"
//      with the accuracy the call can reach.
// The host error is raised only while no heap storage is held.
#ifndef QF_CORE_GATEWAY_H
#define QF_CORE_GATEWAY_H

#include <cstddef>
#include <cstdint>

#include "core/series/compute_status.h"
#include "core/series/moment_call.h"
#include "core/host/host.h"
#include "core/host/integer_input.h"

namespace qf {

// integer_from_double of the first value of a scalar input.
std::int32_t integer_input(const host_array* a);

// A host error being assembled: identifier and message in fixed storage.
struct gateway_error {
  char id[96];
  char message[400];
};
void set_error(gateway_error* e, const char* function, const char* reason, const char* format,
               ...);

// Checks shared by the gateways; each returns false and fills *e on a fault.
// `position` is the 1-based input number, `label` its name in messages.
bool check_input_count(const char* function, int given, int expected, const char* call,
                       gateway_error* e);
bool check_output_count(const char* function, int requested, int most, gateway_error* e);
bool check_real_double(const char* function, const host_array* a, int position,
                       const char* label, gateway_error* e);
// Input 1: non-empty, at least m x m values (m its row count).
bool check_square_read(const char* function, const host_array* a, const char* label,
                       gateway_error* e);
bool check_vector_length(const char* function, const host_array* a, std::ptrdiff_t m,
                         int position, const char* label, gateway_error* e);
bool check_has_value(const char* function, const host_array* a, int position, const char* label,
                     gateway_error* e);
// A nonnegative integer input: finite, rounding into 0..2147483647.
bool check_count_value(const char* function, const host_array* a, const char* label,
                       gateway_error* e);
bool check_finite(const char* function, const double* v, std::ptrdiff_t n, const char* label,
                  gateway_error* e);
// The array inputs of a call, in input order: all `count` real full double;
// input 1 non-empty with at least m x m values; inputs 2..`arrays` at least m
// values each; the rest (scalars) at least one value each. label[i] names
// input i + 1.
bool check_array_inputs(const char* function, const host_array* const prhs[],
                        const char* const label[], int count, int arrays, gateway_error* e);

// Puts the results into the output slots that the host provides: max(nlhs, 1)
// of them, the host giving no more. Results beyond them are the host's
// temporaries, freed when the call returns; they are still created and filled
// so that the compute routine always has somewhere to write.
void hand_back(host_array* const results[], int count, int nlhs, host_array* plhs[]);

// The one gateway of the four moment functions, which differ only in the
// routine it calls and in their inputs: (A, b, p, q, tolerance, max_terms),
// or with_mean (A, b, mu, p, q, tolerance, max_terms).
void moment_gateway(const char* function, bool with_mean, moment_routine routine, int nlhs,
                    host_array* plhs[], int nrhs, const host_array* prhs[]);

}  // namespace qf

#endif
