#!/usr/bin/env bash
# The main job: set up and build, then call the functions from Octave on an
# example and print their results.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
octave-cli --no-gui --norc --no-history --eval \
  "addpath('$(pwd)/build/mex'); addpath('$(pwd)/examples'); moment_examples"
