// gavolind(A, b, mu, p, q, tolerance, max_terms) -> [moment, error_bound, terms_used]
#include "core/gateway.h"
#include "gavolind/noncentral_convolution_moment.h"

namespace {

qf::compute_status call_convolution(const qf::moment_call& c) {
  return qf::noncentral_convolution_moment(c.moment, c.error_bound, c.terms_used, c.A, c.b,
                                           c.mu, &c.p, &c.q, &c.tolerance, &c.max_terms, &c.m);
}

}  // namespace

extern "C" void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  qf::moment_gateway("gavolind", true, call_convolution, nlhs, plhs, nrhs, prhs);
}
