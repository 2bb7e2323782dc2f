#!/usr/bin/env bash
# Start-up of the window program: from launch to its first window on screen,
# on a store holding three years (the import benchmark's card, imported), under
# a virtual X server. Seven runs; the median is printed.
# Usage: bench/startup.sh [path/to/build]   (default: build)
# Goal: under 0.5 s, with no scan of the store before the window shows.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
[[ -x $build/zolen && -x $build/zolen-cli ]] || { echo "no zolen or zolen-cli in $build (build first)" >&2; exit 2; }

work=$(mktemp -d)
display=:96
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
zolen=""
cleanup() {
    [[ -n $zolen ]] && kill "$zolen" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display QT_QPA_PLATFORM=xcb

# The program folder: the program, its translations, a chosen language and
# model, and a store of three years.
home=$work/home
mkdir -p "$home"
cp "$build/zolen" "$build/Zolen_Tra.ini" "$home/"
printf '[UTI]\r\nLANG=2067\r\n' > "$home/Korvel.ini"
printf '[utiUSecInt]\r\nCURCAI=4\r\n' > "$home/zolen.ini"
python3 "$here/gen_card.py" "$work/card/CASIO/SE3000/XZ"
"$build/zolen-cli" --home "$home" import --card "$work/card/CASIO/SE3000/XZ" >/dev/null
echo "store: $(find "$home/DataXZ" -type f | wc -l) files"
sleep 1

shown() { xdotool search --onlyvisible --name '^Zolen$' >/dev/null 2>&1; }
times=()
for run in 1 2 3 4 5 6 7; do
    start=$(date +%s.%N)
    "$home/zolen" >/dev/null 2>&1 &
    zolen=$!
    until shown; do sleep 0.005; done
    end=$(date +%s.%N)
    times+=("$(echo "$end - $start" | bc -l)")
    kill "$zolen"
    wait "$zolen" 2>/dev/null || true
    zolen=""
done
median=$(printf '%s\n' "${times[@]}" | sort -g | sed -n 4p)
printf 'start-up to the first window  %6.3f s   (goal < 0.500; runs: %s)\n' "$median" "${times[*]}"
