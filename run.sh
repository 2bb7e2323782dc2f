#!/bin/sh
# Installs what is missing, builds, prepares a demonstration installation in
# build/DemoZolen (the program, its translation file, French, and the sample
# register files of the last 30 days) and starts Zolen there.
set -eu
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh zolen zolen-cli

demo=build/DemoZolen
scripts/prepare-demo.sh "$demo"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "run.sh: no display; run Zolen under a virtual one with: xvfb-run -a $(pwd)/$demo/zolen" >&2
    exit 1
fi
exec "$demo/zolen" "$@"
