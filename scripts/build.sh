#!/usr/bin/env bash
# Configures and builds everything into build/ (programs in build/bin, libraries in build/lib).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
  -DKORVA_BUILD_TESTS=ON -DKORVA_BUILD_BENCH=ON >/dev/null
cmake --build build --parallel "$(nproc)"
