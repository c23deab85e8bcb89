#!/usr/bin/env bash
# Assembles the Octave package archive build/ratiomoments-<version>.tar.gz
# from the repository: DESCRIPTION and COPYING, the help files in inst/, and
# the sources with their Makefile and the list of functions in src/. Install it in Octave with
#   pkg install build/ratiomoments-<version>.tar.gz
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(sed -n 's/^Version: //p' package/DESCRIPTION)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
pkg="$stage/ratiomoments"
mkdir -p "$pkg/inst" "$pkg/src"
cp package/DESCRIPTION package/COPYING "$pkg/"
cp package/Makefile functions.txt "$pkg/src/"
cp -r core "$pkg/src/"
for d in $(sed -n 's/^\([a-z0-9_]\+\)[[:space:]].*/\1/p' functions.txt); do
  mkdir -p "$pkg/src/$d"
  cp "$d"/*.cpp "$d"/*.h "$pkg/src/$d/"
  cp "$d/$d.m" "$pkg/inst/"
done
mkdir -p build
tar -C "$stage" -czf "build/ratiomoments-$version.tar.gz" ratiomoments
echo "build/ratiomoments-$version.tar.gz"
