// trisdane(A, b, mu, p, q, tolerance, max_terms) -> [moment, error_bound, terms_used]
#include "core/host/gateway.h"
#include "trisdane/noncentral_matrix_moment.h"

extern "C" void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  qf::noncentral_gateway<qf::noncentral_matrix_moment>("trisdane", nlhs, plhs, nrhs, prhs);
}
