#!/bin/sh
# Configures and builds with both cores: every target, or only the targets named
# as arguments. BUILD_DIR chooses the folder (build/ by default), CMAKE_OPTIONS
# adds options to the configuration (the sanitized build uses both).
set -eu
cd "$(dirname "$0")/.."
folder=${BUILD_DIR:-build}
launcher=""
if command -v ccache >/dev/null 2>&1; then
    # Paths below the checkout are hashed relative to it, and the compiler's folder
    # not at all (it would be, for the debug information), so clones and worktrees
    # share what was compiled.
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$PWD")}" CCACHE_NOHASHDIR=1
    # The precompiled headers: ccache hashes each .gch itself, and may then
    # leave out the checks that a precompiled header defeats.
    export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
    launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
fi
# shellcheck disable=SC2086
cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo $launcher ${CMAKE_OPTIONS:-} >/dev/null
if [ $# -gt 0 ]; then
    cmake --build "$folder" -j "$(nproc)" --target "$@"
else
    cmake --build "$folder" -j "$(nproc)"
fi
