// libmx.dll for the Windows test host: real or complex double arrays, and
// the array calls of core/host/windows/libmx.def (the exports come from that file).
#include <cstdlib>
#include <cstring>

#include "stand_in.h"

struct mxArray_tag {
  std::size_t m;
  std::size_t n;
  double* real;
  double* imag;  // null for a real array
};

namespace {

mxArray* create(std::size_t m, std::size_t n, bool complex) {
  mxArray* a = static_cast<mxArray*>(std::calloc(1, sizeof(mxArray)));
  if (!a) std::abort();
  a->m = m;
  a->n = n;
  const std::size_t count = m * n > 0 ? m * n : 1;
  a->real = static_cast<double*>(std::calloc(count, sizeof(double)));
  a->imag = complex ? static_cast<double*>(std::calloc(count, sizeof(double))) : nullptr;
  if (!a->real || (complex && !a->imag)) std::abort();
  return a;
}

}  // namespace

extern "C" {

mxArray* stand_in_create(std::size_t m, std::size_t n, bool complex) {
  return create(m, n, complex);
}
std::size_t stand_in_columns(const mxArray* a) { return a->n; }
void stand_in_destroy(mxArray* a) {
  if (!a) return;
  std::free(a->real);
  std::free(a->imag);
  std::free(a);
}

mxArray* mxCreateDoubleMatrix_730(std::size_t m, std::size_t n, mxComplexity flag) {
  return create(m, n, flag == mxCOMPLEX);
}
// The compatible form: sizes arrive as 32-bit integers, negative ones as 0.
mxArray* mxCreateDoubleMatrix_700(int m, int n, mxComplexity flag) {
  return create(m > 0 ? m : 0, n > 0 ? n : 0, flag == mxCOMPLEX);
}
mxArray* mxCreateDoubleScalar(double value) {
  mxArray* a = create(1, 1, false);
  std::memcpy(a->real, &value, sizeof value);
  return a;
}
double* mxGetPr(const mxArray* a) { return a->real; }
std::size_t mxGetM(const mxArray* a) { return a->m; }
std::size_t mxGetNumberOfElements(const mxArray* a) { return a->m * a->n; }
bool mxIsDouble(const mxArray*) { return true; }
bool mxIsComplex(const mxArray* a) { return a->imag != nullptr; }
bool mxIsSparse(const mxArray*) { return false; }

}  // extern "C"
