// pelvorn(A, b, p, q, tolerance, max_terms) -> [moment, error_bound, terms_used]
#include "core/host/gateway.h"
#include "pelvorn/central_ratio_moment.h"

extern "C" void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  qf::moment_gateway("pelvorn", false, qf::central_ratio_moment, nlhs, plhs, nrhs, prhs);
}
