// sorbeleth(A, b, mu, p, q, tolerance, max_terms) -> [moment, error_bound, terms_used]
#include "core/host/gateway.h"
#include "sorbeleth/noncentral_table_moment.h"

extern "C" void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  qf::moment_gateway("sorbeleth", true, qf::noncentral_table_moment, nlhs, plhs, nrhs, prhs);
}
