// The stand-in host DLLs of the Windows test host: libmx.dll, libmex.dll and
// libmwlapack.dll, written here so that the MEX files built for Windows can
// be loaded and called under Wine. They export every entry point of the
// definition files in windows/ (declared in core/host/windows/mex.h) and, for the test
// host alone, the few calls below.
#ifndef QF_TESTS_WINDOWS_STAND_IN_H
#define QF_TESTS_WINDOWS_STAND_IN_H

#include <cstddef>

#include "mex.h"

#ifdef QF_STAND_IN_BUILD
#define QF_STAND_IN_API __declspec(dllexport)
#else
#define QF_STAND_IN_API __declspec(dllimport)
#endif

extern "C" {

using mex_entry = void (*)(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

// libmx.dll: a real double array of m x n zeros, with a zero imaginary part
// when complex; its column count; its release.
QF_STAND_IN_API mxArray* stand_in_create(std::size_t m, std::size_t n, bool complex);
QF_STAND_IN_API std::size_t stand_in_columns(const mxArray* a);
QF_STAND_IN_API void stand_in_destroy(mxArray* a);

// libmex.dll: calls a MEX entry point as the host does. Returns true when it
// returned normally; false when it raised the host error, whose identifier
// and message are then in *id and *message (valid until the next call).
QF_STAND_IN_API bool stand_in_call(mex_entry entry, int nlhs, mxArray* plhs[], int nrhs,
                                   const mxArray* prhs[], const char** id, const char** message);
}

#endif
