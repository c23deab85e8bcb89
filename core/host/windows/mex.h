/* The part of MATLAB's C MEX API that this library's gateways call, declared
 * for the Windows builds from the API's documentation (the names and
 * signatures the documentation gives; nothing here comes from MATLAB's own
 * headers, which are not used by this project).
 *
 * Array sizes come in two forms. By default the large-array form: mwSize is
 * size_t and the creation call is the one ending in _730. With MX_COMPAT_32
 * defined (what the documentation calls the compatible array dimensions) the
 * 32-bit form: mwSize is int and the creation call is the one ending in
 * _700. The calls without a suffix are the same in both forms.
 *
 * The import libraries are made from libmx.def, libmex.def and
 * libmwlapack.def beside this file, which list exactly these entry points. */
#ifndef QF_WINDOWS_MEX_H
#define QF_WINDOWS_MEX_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#else
#include <stdbool.h>
#endif

typedef struct mxArray_tag mxArray;
typedef enum { mxREAL = 0, mxCOMPLEX = 1 } mxComplexity;

#ifdef MX_COMPAT_32
typedef int mwSize;
typedef int mwIndex;
mxArray* mxCreateDoubleMatrix_700(mwSize m, mwSize n, mxComplexity flag);
#define mxCreateDoubleMatrix mxCreateDoubleMatrix_700
#else
typedef size_t mwSize;
typedef size_t mwIndex;
mxArray* mxCreateDoubleMatrix_730(mwSize m, mwSize n, mxComplexity flag);
#define mxCreateDoubleMatrix mxCreateDoubleMatrix_730
#endif

/* libmx.dll */
double* mxGetPr(const mxArray* a);
size_t mxGetM(const mxArray* a);
size_t mxGetNumberOfElements(const mxArray* a);
bool mxIsDouble(const mxArray* a);
bool mxIsComplex(const mxArray* a);
bool mxIsSparse(const mxArray* a);
mxArray* mxCreateDoubleScalar(double value);

/* libmex.dll: raises the host error; it does not return to the caller. */
void mexErrMsgIdAndTxt(const char* id, const char* format, ...);

/* The entry point of every MEX file, the one name it exports. */
__declspec(dllexport) void mexFunction(int nlhs, mxArray* plhs[], int nrhs,
                                       const mxArray* prhs[]);

#ifdef __cplusplus
}
#endif

#endif
