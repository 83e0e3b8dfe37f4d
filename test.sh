#!/usr/bin/env bash
# Installs what is missing, builds, runs every test, and fuzzes the readers briefly.
set -euo pipefail
cd "$(dirname "$0")"
cmake/deps.sh
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
(cd "$BUILD" && ctest --output-on-failure -j"$(nproc)")
# The readers under libFuzzer for a few seconds each (tools/fuzz.sh SECONDS runs them longer).
tools/fuzz.sh "${FUZZ_SECONDS:-3}"
