// gavolind(A, b, mu, p, q, tolerance, max_terms) -> [moment, error_bound, terms_used]
#include "core/host/gateway.h"
#include "gavolind/noncentral_convolution_moment.h"

extern "C" void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  qf::moment_gateway("gavolind", true, qf::noncentral_convolution_moment, nlhs, plhs, nrhs, prhs);
}
