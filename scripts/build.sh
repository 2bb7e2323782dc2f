#!/bin/sh
# Configures and builds with both cores: every target, or only the targets named
# as arguments. BUILD_DIR chooses the folder (build/ by default), CMAKE_OPTIONS
# adds options to the configuration (the sanitized build uses both).
set -eu
cd "$(dirname "$0")/.."
folder=${BUILD_DIR:-build}
launcher=""
if command -v ccache >/dev/null 2>&1; then
    # Paths below the checkout are hashed relative to it, so clones and worktrees
    # share what was compiled.
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$PWD")}" CCACHE_NOHASHDIR=1
    launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
fi
# shellcheck disable=SC2086
cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo $launcher ${CMAKE_OPTIONS:-} >/dev/null
if [ $# -gt 0 ]; then
    cmake --build "$folder" -j "$(nproc)" --target "$@"
else
    cmake --build "$folder" -j "$(nproc)"
fi
