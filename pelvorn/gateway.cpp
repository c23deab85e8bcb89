// pelvorn(A, b, p, q, tolerance, max_terms) -> [moment, error_bound, terms_used]
#include "core/host/gateway.h"
#include "pelvorn/central_ratio_moment.h"

namespace {

qf::compute_status call_central(const qf::moment_call& c) {
  return qf::central_ratio_moment(c.moment, c.error_bound, c.terms_used, c.A, c.b, &c.p, &c.q,
                                  &c.tolerance, &c.max_terms, &c.m);
}

}  // namespace

extern "C" void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  qf::moment_gateway("pelvorn", false, call_central, nlhs, plhs, nrhs, prhs);
}
