#!/usr/bin/env bash
# Sets up, builds and runs the program on the sample drawing in samples/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
mkdir -p build/demo
status=0
build/driver/qv2023 samples/sample.dxf build/demo/sample.svg || status=$?
echo "qv2023 exited with status $status; output and log are in build/demo/"
