#!/usr/bin/env bash
# Draws every page of the window without a screen and writes the pictures
# to docs/screenshots (the README shows them). Builds the test program
# first; BUILD_DIR chooses the build folder (default: build-test, the one
# scripts/test.sh uses).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build="${BUILD_DIR:-build-test}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target tovrena_tests
mkdir -p docs/screenshots
TOVRENA_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=offscreen \
  "./$build/tovrena_tests" --gtest_filter=GuiForms.Screenshots
