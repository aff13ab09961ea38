#!/usr/bin/env bash
# Sets up, builds and runs the program on the sample drawing in samples/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
if [ -x build/driver/qv2023 ]; then
  build/driver/qv2023 samples/sample.dxf build/sample.svg
  echo "wrote build/sample.svg"
else
  # The converter is not linked yet: run the kit's own tests instead.
  build/tests/kernel_tests --gtest_brief=1
fi
