#!/bin/sh
# The window's answer time while a run goes on: a 10 ms timer in the window, and
# the longest delay past its due time while the heavy month of bench/workbook.sh
# builds in the workbook page, then while the three-year card of bench/import.sh
# imports in the import page (offscreen). Goal: 50 ms at most for both.
# usage: bench/responsiveness.sh [BUILD_DIR]   (default: build)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
work=${BENCH_WORK:-/tmp/zolen-bench-responsiveness}
month="$work/month/DataXZ/2024/03"

if [ ! -f "$month/Z016_31.CSV" ]; then
    rm -rf "$work/month"
    python3 "$here/gen_month.py" "$work/month" 2024 3
fi
if [ ! -d "$work/card/CASIO/SE3000/XZ" ]; then
    rm -rf "$work/card"
    python3 "$here/gen_card.py" "$work/card/CASIO/SE3000/XZ"
fi
export QT_QPA_PLATFORM=offscreen
"$build/bench/measureResponsiveness" "$work/month" build
rm -rf "$work/import" && mkdir -p "$work/import"
"$build/bench/measureResponsiveness" "$work/import" import "$work/card"
echo "(goal: 50 ms at most for each)"
