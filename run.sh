#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on the bundled sample database.
set -euo pipefail
cd "$(dirname "$0")"
cmake/deps.sh
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target CrvPlx
exec "$BUILD/Pillarix/CrvPlx" "$@"
