#!/bin/sh
# Configures and builds with both cores: every target, or only the targets named
# as arguments. BUILD_DIR chooses the folder (build/ by default), CMAKE_OPTIONS
# adds options to the configuration (the sanitized build uses both).
set -eu
cd "$(dirname "$0")/.."
folder=${BUILD_DIR:-build}
# shellcheck disable=SC2086
cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CMAKE_OPTIONS:-} >/dev/null
if [ $# -gt 0 ]; then
    cmake --build "$folder" -j "$(nproc)" --target "$@"
else
    cmake --build "$folder" -j "$(nproc)"
fi
