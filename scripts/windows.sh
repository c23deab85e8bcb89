#!/usr/bin/env bash
# The Windows files: builds every function for x86-64 (<name>.mexw64) and
# x86 (<name>.mexw32) into build/windows/ with Debian's MinGW-w64 compilers,
# and runs the tests of each build tree (tests/windows/CMakeLists.txt: what
# each file exports and imports, the calls of tests/windows/cases.txt under
# Wine, and the same calls compared with the native build in build/mex).
# Installs the compilers and Wine when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
start=$SECONDS

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
missing=()
for p in g++-mingw-w64-x86-64 g++-mingw-w64-i686 wine64 wine32:i386; do
  installed "$p" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [[ " ${missing[*]} " == *" wine32:i386 "* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
fi

out=build/windows
rm -rf "$out"  # no file of a function that has gone
status=0
for arch in x86_64 i686; do
  tree=build/windows-$arch
  cmake --no-warn-unused-cli -S . -B "$tree" -DCMAKE_TOOLCHAIN_FILE="cmake/toolchain-mingw-$arch.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DQF_MEX_DIR="$root/$out" >/dev/null
  cmake --build "$tree" -j "$(nproc)" >/dev/null
  ctest --test-dir "$tree" --output-on-failure -j "$(nproc)" || status=1
done
echo "Windows part: $((SECONDS - start)) s"
exit $status
