// trisdane(A, b, mu, p, q, tolerance, max_terms) -> [moment, error_bound, terms_used]
#include "core/gateway.h"
#include "trisdane/noncentral_matrix_moment.h"

namespace {

qf::compute_status call_noncentral(const qf::moment_call& c) {
  return qf::noncentral_matrix_moment(c.moment, c.error_bound, c.terms_used, c.A, c.b, c.mu,
                                      &c.p, &c.q, &c.tolerance, &c.max_terms, &c.m);
}

}  // namespace

extern "C" void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  qf::moment_gateway("trisdane", true, call_noncentral, nlhs, plhs, nrhs, prhs);
}
