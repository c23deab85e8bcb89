#!/usr/bin/env bash
# Set up and build, then run every test: the unit tests and the end-to-end
# tests through octave-cli, then the Windows builds under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
bash scripts/windows.sh
