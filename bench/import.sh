#!/usr/bin/env bash
# Import of a three-year model-4 card (about 8,800 report files and 1,100
# journals) into an empty store, then again with nothing new, each timed as a
# whole process beside `cp -r` of the same card tree.
# Usage: bench/import.sh [path/to/zolen-cli]   (default: build/zolen-cli)
# Goals: first import within 1.5 x cp -r; second import under 1/10 of the first.
# Three rounds; the medians are printed.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-$here/../build/zolen-cli}
[[ -x $cli ]] || { echo "no zolen-cli at $cli (build first)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
card=$work/card/CASIO/SE3000/XZ

python3 "$here/gen_card.py" "$card"
du -sh "$work/card" | awk '{print "card size: " $1}'

seconds() { # runs the command, prints its wall time in seconds
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    echo "$end - $start" | bc -l
}

cp -r "$work/card" "$work/warm" && rm -rf "$work/warm"   # same page cache for everyone

# Three rounds, each into a fresh store; the median of each figure is shown.
cps=() firsts=() seconds_=()
for round in 1 2 3; do
    rm -rf "$work/copy" "$work/home" && mkdir -p "$work/home"
    cps+=("$(seconds cp -r "$work/card" "$work/copy")")
    firsts+=("$(seconds "$cli" --home "$work/home" --model 4 import --card "$card")")
    seconds_+=("$(seconds "$cli" --home "$work/home" --model 4 import --card "$card")")
done
median() { printf '%s\n' "$@" | sort -g | sed -n 2p; }
t_cp=$(median "${cps[@]}")
t_first=$(median "${firsts[@]}")
t_second=$(median "${seconds_[@]}")
stored=$(find "$work/home/DataXZ" -type f | wc -l)

printf 'cp -r of the card           %7.3f s\n' "$t_cp"
printf 'first import (empty store)  %7.3f s   %5.2f x cp -r   (goal <= 1.50)   %d files stored\n' \
    "$t_first" "$(echo "$t_first / $t_cp" | bc -l)" "$stored"
printf 'second import (nothing new) %7.3f s   %5.3f of first  (goal < 0.100)\n' \
    "$t_second" "$(echo "$t_second / $t_first" | bc -l)"
