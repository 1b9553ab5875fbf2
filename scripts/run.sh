#!/usr/bin/env bash
# Installs what is missing, builds Tovrena and starts it. Without a display
# it starts under a virtual X display (Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOVRENA_BENCH=OFF
cmake --build build-release --target tovrena
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./build-release/tovrena
else
  echo "No display found: starting Tovrena under a virtual X display (Xvfb)."
  exec xvfb-run -a ./build-release/tovrena
fi
