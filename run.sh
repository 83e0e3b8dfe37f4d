#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on the bundled sample database.
set -euo pipefail
cd "$(dirname "$0")"
cmake/deps.sh
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target CrvPlx
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
    echo "No display: the window would run unseen. Start it under a desktop session, or try" >&2
    echo "  $BUILD/Pillarix/CrvPlx --check examples/column-ibc.kpw" >&2
    exit 1
fi
exec "$BUILD/Pillarix/CrvPlx" "$@"
