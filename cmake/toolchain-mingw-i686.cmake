# Windows x86 (.mexw32): cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-i686.cmake
set(CMAKE_SYSTEM_PROCESSOR i686)
set(QF_MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
# MATLAB's own code on x86 Windows keeps the stack aligned to 4 bytes only;
# GCC assumes 16 unless told, and binary128 values and SSE2 spills want 16.
set(CMAKE_CXX_FLAGS_INIT "-mincoming-stack-boundary=2")
