// trisdane(A, b, mu, p, q, tolerance, max_terms) -> [moment, error_bound, terms_used]
#include "core/host/gateway.h"
#include "trisdane/noncentral_matrix_moment.h"

extern "C" void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  qf::moment_gateway("trisdane", true, qf::noncentral_matrix_moment, nlhs, plhs, nrhs, prhs);
}
