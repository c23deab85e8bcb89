# Windows x86 (.mexw32): cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-i686.cmake
set(CMAKE_SYSTEM_PROCESSOR i686)
set(QF_MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
# ctest runs the test host under Wine (Debian keeps the 32-bit loader in /usr/lib/wine).
find_program(QF_WINE NAMES wine PATHS /usr/lib/wine)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QF_WINE})
# MATLAB's own code on x86 Windows keeps the stack aligned to 4 bytes only;
# GCC assumes 16 unless told, and binary128 values and SSE2 spills want 16.
set(CMAKE_CXX_FLAGS_INIT "-mincoming-stack-boundary=2")
