#!/bin/sh
# Configures and builds with both cores: into build/, or into the folder given
# first, with the CMake options that follow it.
set -eu
cd "$(dirname "$0")/.."
folder=${1:-build}
[ $# -gt 0 ] && shift
cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$folder" -j "$(nproc)"
