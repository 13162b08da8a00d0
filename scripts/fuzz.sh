#!/usr/bin/env bash
# Runs the SQL fuzz target with clang's libFuzzer (coverage-guided, with address and
# undefined-behaviour checks) for the given number of seconds (default 600). The inputs it
# finds are kept in build-fuzz/corpus and reused by the next run.
#   bash scripts/fuzz.sh [SECONDS] [more libFuzzer options, e.g. -runs=1000000]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
shift || true
if ! command -v clang++ >/dev/null; then
  echo "clang++ ausente: apt-get install clang (ou rode build/bin/fuzz_sql --segundos N fuzz/corpus)" >&2
  exit 1
fi
sanitizers="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$sanitizers" -DKORVA_FUZZ_LIBFUZZER=ON \
  -DKORVA_BUILD_TESTS=OFF -DKORVA_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzz_sql
mkdir -p build-fuzz/corpus
build-fuzz/bin/fuzz_sql -max_total_time="$seconds" -timeout=10 -print_final_stats=1 "$@" \
  build-fuzz/corpus fuzz/corpus
