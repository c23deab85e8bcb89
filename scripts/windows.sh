#!/usr/bin/env bash
# The Windows files: builds every function (each folder with a gateway.cpp)
# for x86-64 (<name>.mexw64) and x86 (<name>.mexw32) into build/windows/ with
# Debian's MinGW-w64 compilers, checks what each file exports and imports,
# and runs tests/windows/cases.txt through the test host under Wine, once per
# architecture. Installs the compilers and Wine when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
start=$SECONDS
phase_start=$SECONDS
timings=()
phase_done() {
  timings+=("$1 $((SECONDS - phase_start)) s")
  phase_start=$SECONDS
}

# ---- packages ---------------------------------------------------------------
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
wine64=/usr/lib/wine/wine64
wine32=/usr/lib/wine/wine
wineserver=/usr/lib/wine/wineserver
phase_done "packages"

# ---- build --------------------------------------------------------------------
deliverables=($(sed -n 's/^\([a-z0-9_]\+\)[[:space:]].*/\1/p' functions.txt))
out=build/windows
rm -rf "$out"  # no file of a function that has gone
mkdir -p "$out"
for arch in x86_64 i686; do
  cmake --no-warn-unused-cli -S . -B "build/windows-$arch" -DCMAKE_TOOLCHAIN_FILE="cmake/toolchain-mingw-$arch.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DQF_MEX_DIR="$root/$out" >/dev/null
  cmake --build "build/windows-$arch" -j "$(nproc)" >/dev/null
done
phase_done "build"

# ---- what each file exports and imports ---------------------------------------
passed=0
failed=0
# Deliverables that take the host's compatible array calls on x86-64 too.
compat=" $(sed -n 's/^\([a-z0-9_]\+\)[[:space:]]\+compatible.*/\1/p' functions.txt | tr '\n' ' ') "
host_names=$(sed -n 's/^    \([A-Za-z_0-9]*\)$/\1/p' core/host/windows/*.def | sort -u)
check_file() {  # file objdump compatible-form(yes/no)
  local file=$1 objdump=$2 compatible=$3 faults=()
  if [ ! -f "$file" ]; then
    faults+=("not built")
  else
    local dump exports dlls imports
    dump=$("$objdump" -p "$file")
    exports=$(awk '/^\[Ordinal\/Name Pointer\] Table/{t=1; next} t && /^\t\[/{print $NF; next} t{t=0}' <<<"$dump")
    [ "$exports" = "mexFunction" ] || faults+=("exports '$(tr '\n' ' ' <<<"$exports")', not just mexFunction")
    dlls=$(sed -n 's/^\tDLL Name: //p' <<<"$dump")
    while read -r dll; do
      case "${dll,,}" in
        libmx.dll | libmex.dll | libmwlapack.dll) ;;
        kernel32.dll | msvcrt.dll | ntdll.dll | advapi32.dll | user32.dll) ;;
        *) faults+=("imports $dll") ;;
      esac
    done <<<"$dlls"
    imports=$(awk '/^\tDLL Name: lib(mx|mex|mwlapack)\.dll/{h=1; next} /^\tDLL Name:/{h=0}
                   h && /^\t[0-9a-f]+\t +[0-9]+ +[A-Za-z_]/{print $NF}' <<<"$dump")
    for name in $imports; do
      grep -qx "$name" <<<"$host_names" || faults+=("imports $name, not in core/host/windows/*.def")
      if [ "$compatible" = yes ] && [[ $name == *_730 ]]; then faults+=("imports $name in the compatible form"); fi
      if [ "$compatible" = no ] && [[ $name == *_700 ]]; then faults+=("imports $name in the large-array form"); fi
    done
  fi
  if ((${#faults[@]})); then
    printf 'FAILED %s: %s\n' "$file" "$(IFS=';'; echo "${faults[*]}")"
    failed=$((failed + 1))
  else
    echo "ok $file: exports mexFunction; imports $(tr '\n' ' ' <<<"$dlls")"
    passed=$((passed + 1))
  fi
}
for d in "${deliverables[@]}"; do
  if [[ $compat == *" $d "* ]]; then form=yes; else form=no; fi
  check_file "$out/$d.mexw64" x86_64-w64-mingw32-objdump "$form"
  check_file "$out/$d.mexw32" i686-w64-mingw32-objdump yes
done
phase_done "checks"

# ---- the test host under Wine -------------------------------------------------
export WINEPREFIX="$root/build/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono or Gecko installer on first run
rm -rf "$WINEPREFIX"
trap '"$wineserver" -k 2>/dev/null || true' EXIT
"$wine64" wineboot --init >/dev/null 2>&1
"$wineserver" -w
phase_done "wine prefix"

run_host() {  # wine tree log record: adds the host's case counts
  local wine=$1 tree=$2 log=$3 record=$4 status=0 counts
  "$wine" "build/$tree/test_host/mex_host.exe" "$out" tests/windows/cases.txt "$record" >"$log" 2>&1 ||
    status=$?
  cat "$log"
  counts=$(sed -n 's/^x86[-0-9]*: \([0-9]*\) passed, \([0-9]*\) failed.*/\1 \2/p' "$log")
  if [ -z "$counts" ]; then
    echo "FAILED: the test host in build/$tree did not finish (exit status $status)"
    failed=$((failed + 1))
    return
  fi
  passed=$((passed + ${counts% *}))
  failed=$((failed + ${counts#* }))
  if [ "$status" -ne 0 ] && [ "${counts#* }" -eq 0 ]; then
    echo "FAILED: the test host in build/$tree ran no case (exit status $status)"
    failed=$((failed + 1))
  fi
}
run_host "$wine64" windows-x86_64 "$out/host-x86_64.log" "$out/host-x86_64.record"
run_host "$wine32" windows-i686 "$out/host-i686.log" "$out/host-i686.record"
phase_done "wine tests"

# ---- the same calls through the native build ------------------------------------
# Every result of every call, expected or not, must be the native build's,
# bit for bit.
if [ -d build/mex ] && command -v octave-cli >/dev/null; then
  octave-cli --no-gui --norc --no-history --eval \
    "addpath('$root/build/mex'); addpath('$root/tests/windows'); native_cases('tests/windows/cases.txt', '$out/native.record')"
  if [ ! -s "$out/native.record" ]; then
    echo "FAILED: the native build ran none of the calls"
    failed=$((failed + 1))
  fi
  for arch in x86_64 i686; do
    # The calls that both ran; a call whose native MEX file is missing is left out.
    if awk 'NR == FNR {native[$1] = 1; next} ($1 in native)' \
         "$out/native.record" "$out/host-$arch.record" |
         diff -u "$out/native.record" - >"$out/native-$arch.diff"; then
      echo "ok $arch: every result the same as the native build's ($(wc -l <"$out/native.record") lines)"
      passed=$((passed + 1))
    else
      echo "FAILED $arch: results differ from the native build's:"
      cat "$out/native-$arch.diff"
      failed=$((failed + 1))
    fi
  done
else
  echo "no native build in build/mex: the comparison with it is left out"
fi
phase_done "native comparison"

echo "Windows part: $(IFS=','; echo "${timings[*]}" | sed 's/,/, /g'); $((SECONDS - start)) s in all"
echo "windows: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
