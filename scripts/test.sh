#!/usr/bin/env bash
# Set up and build, then run every test: the unit and end-to-end tests of the
# g++ build in build/, the Windows builds under Wine (compared with build/),
# and the whole native suite again built with clang++ in build-clang/, so
# that no result rests on one compiler's reading of the floating-point rules.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
bash scripts/setup.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
gcc_done=$SECONDS
bash scripts/windows.sh
windows_done=$SECONDS

if ! command -v clang++ >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends clang
fi
cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++
cmake --build build-clang -j "$(nproc)"
ctest --test-dir build-clang --output-on-failure -j "$(nproc)"

echo "test.sh: g++ build and tests $((gcc_done - start)) s, Windows $((windows_done - gcc_done)) s," \
     "clang++ build and tests $((SECONDS - windows_done)) s; $((SECONDS - start)) s in all"
