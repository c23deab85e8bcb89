// The host layer: the few calls of the C MEX API that the gateways make.
//
// The same sources build against Octave's and MATLAB's mex.h (on Windows,
// the declarations in core/host/windows/mex.h); nothing else in the tree includes it.
// Row counts are held as a signed integer of pointer width (64-bit on x86-64,
// 32-bit on x86).
//
// MATLAB has two forms of its array calls: the large-array form and the
// compatible form with 32-bit sizes. The build defines QF_HOST_COMPAT_700
// for the deliverables and platforms that take the compatible form (dunmarra,
// and every x86 build); mex.h then maps the calls to it. Octave has one form.
#ifndef QF_CORE_HOST_H
#define QF_CORE_HOST_H

#include <cstddef>
#include <cstring>

#if defined(QF_HOST_COMPAT_700) && !defined(MX_COMPAT_32)
#define MX_COMPAT_32
#endif
#include "mex.h"

namespace qf {

using host_array = mxArray;

inline const double* host_data(const host_array* a) { return mxGetPr(a); }
inline double* host_data(host_array* a) { return mxGetPr(a); }
inline std::ptrdiff_t host_rows(const host_array* a) {
  return static_cast<std::ptrdiff_t>(mxGetM(a));
}
inline std::size_t host_elements(const host_array* a) { return mxGetNumberOfElements(a); }
inline bool host_is_real_full_double(const host_array* a) {
  return mxIsDouble(a) && !mxIsComplex(a) && !mxIsSparse(a);
}
// One double copied from an array's data.
inline double host_first_value(const host_array* a) {
  double x;
  std::memcpy(&x, mxGetPr(a), sizeof x);
  return x;
}
inline host_array* host_scalar(double x) { return mxCreateDoubleScalar(x); }
inline host_array* host_matrix(std::ptrdiff_t rows, std::ptrdiff_t cols) {
  return mxCreateDoubleMatrix(static_cast<mwSize>(rows), static_cast<mwSize>(cols), mxREAL);
}
// Raises the host error, which does not come back to the caller (the host
// may leave by a jump that skips destructors, so callers hold no heap
// storage here); callers return right after it all the same.
inline void host_error(const char* id, const char* message) {
  mexErrMsgIdAndTxt(id, "%s", message);
}

}  // namespace qf

#endif
