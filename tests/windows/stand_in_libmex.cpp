// libmex.dll for the Windows test host: the host error of
// core/host/windows/libmex.def, and the call of a MEX entry point that it returns to.
//
// As in a real host, the host error does not return into the MEX function:
// it jumps back into stand_in_call's frame with __builtin_longjmp, which
// skips every frame in between without running destructors (the gateways
// raise it only while they hold no heap storage). The jump stays inside this
// DLL's own call of the entry point.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "stand_in.h"

namespace {

void* jump_buffer[5];
bool in_call = false;
char error_id[256];
char error_message[1024];

}  // namespace

extern "C" {

void mexErrMsgIdAndTxt(const char* id, const char* format, ...) {
  std::snprintf(error_id, sizeof error_id, "%s", id);
  va_list args;
  va_start(args, format);
  std::vsnprintf(error_message, sizeof error_message, format, args);
  va_end(args);
  if (!in_call) {
    std::fprintf(stderr, "host error outside a MEX call: %s: %s\n", error_id, error_message);
    std::abort();
  }
  __builtin_longjmp(jump_buffer, 1);
}

bool stand_in_call(mex_entry entry, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[],
                   const char** id, const char** message) {
  error_id[0] = '\0';
  error_message[0] = '\0';
  *id = error_id;
  *message = error_message;
  if (__builtin_setjmp(jump_buffer)) {
    in_call = false;
    return false;
  }
  in_call = true;
  entry(nlhs, plhs, nrhs, prhs);
  in_call = false;
  return true;
}

}  // extern "C"
