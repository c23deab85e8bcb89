// sorbeleth(A, b, mu, p, q, tolerance, max_terms) -> [moment, error_bound, terms_used]
#include "core/host/gateway.h"
#include "sorbeleth/noncentral_table_moment.h"

extern "C" void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  qf::noncentral_gateway<qf::noncentral_table_moment>("sorbeleth", nlhs, plhs, nrhs, prhs);
}
