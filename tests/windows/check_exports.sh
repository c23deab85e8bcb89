#!/usr/bin/env bash
# Checks one Windows MEX file with objdump -p: it exports only mexFunction,
# imports only the host's DLLs (libmx, libmex, libmwlapack) and Windows system
# DLLs, takes from the host's DLLs only entry points that their definition
# files name, and only in its form of the host's array calls.
#
#   check_exports.sh <MEX file> <objdump> <large|compatible> <definition file>...
set -euo pipefail
file=$1 objdump=$2 form=$3
shift 3
host_names=$(sed -n 's/^    \([A-Za-z_0-9]*\)$/\1/p' "$@" | sort -u)
faults=()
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
  grep -qx "$name" <<<"$host_names" || faults+=("imports $name, not in the definition files")
  if [ "$form" = compatible ] && [[ $name == *_730 ]]; then faults+=("imports $name in the compatible form"); fi
  if [ "$form" = large ] && [[ $name == *_700 ]]; then faults+=("imports $name in the large-array form"); fi
done
if ((${#faults[@]})); then
  printf 'FAILED %s: %s\n' "$file" "$(IFS=';'; echo "${faults[*]}")"
  exit 1
fi
echo "ok $file: exports mexFunction; imports $(tr '\n' ' ' <<<"$dlls")"
