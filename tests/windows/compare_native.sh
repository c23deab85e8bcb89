#!/usr/bin/env bash
# Every result of every call of the case file, expected or not, must be the
# native build's bit for bit: runs the calls through the native MEX files
# (native_cases.m) and compares that record with the test host's. A call
# whose native MEX file is missing is left out; without octave-cli or native
# MEX files the comparison is skipped (exit status 77).
#
#   compare_native.sh <octave-cli> <native MEX folder> <case file> <host record> <output folder>
set -euo pipefail
octave=$1 native_mex=$2 cases=$3 host_record=$4 out=$5
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v "$octave" >/dev/null || ! compgen -G "$native_mex/*.mex" >/dev/null; then
  echo "no octave-cli or no native MEX files in $native_mex: the comparison is left out"
  exit 77
fi
native_record=$out/native.record
rm -f "$native_record"
"$octave" --no-gui --norc --no-history --eval \
  "addpath('$native_mex'); addpath('$here'); native_cases('$cases', '$native_record')"
[ -s "$native_record" ] || { echo "FAILED: the native build ran none of the calls"; exit 1; }
# The calls that both ran.
if awk 'NR == FNR {native[$1] = 1; next} ($1 in native)' "$native_record" "$host_record" |
     diff -u "$native_record" - >"$out/native.diff"; then
  echo "ok: every result the same as the native build's ($(wc -l <"$native_record") lines)"
else
  echo "FAILED: results differ from the native build's:"
  cat "$out/native.diff"
  exit 1
fi
