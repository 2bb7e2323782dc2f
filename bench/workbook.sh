#!/bin/sh
# Whole-process benchmark of a month's workbook: a heavy model-4 month is
# generated once, then `zolen-cli workbook` (read, add up, write the sheets,
# save the .xls) is timed against the plain awk aggregation of the same files.
# Goals: ours / awk <= 0.5, peak memory under 250 MB.
# usage: bench/workbook.sh [BUILD_DIR]   (default: build)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
work=${BENCH_WORK:-/tmp/zolen-bench-workbook}
month="$work/DataXZ/2024/03"

if [ ! -f "$month/Z016_31.CSV" ]; then
    rm -rf "$work"
    python3 "$here/gen_month.py" "$work" 2024 3
fi
echo "month: $(ls "$month" | wc -l) files, $(cat "$month"/* | wc -l) lines, $(du -sh --apparent-size "$month" | cut -f1)"

seconds() { # command... -> elapsed seconds and peak KB in $work/time.txt
    /usr/bin/time -f "%e %M" -o "$work/time.txt" "$@" >/dev/null
}

best_ours=; best_awk=; peak=
for run in 1 2 3; do
    seconds "$build/zolen-cli" --home "$work" --model 4 workbook --output "$work/month.xls"
    read -r ours kb < "$work/time.txt"
    best_ours=$(echo "$ours ${best_ours:-$ours}" | awk '{print ($1 < $2) ? $1 : $2}')
    peak=$(echo "$kb ${peak:-0}" | awk '{print ($1 > $2) ? $1 : $2}')
    (cd "$month" && seconds awk -F'","' 'FNR>10{k=FILENAME SUBSEP $1; q[k]+=$3; gsub(",","",$4); a[k]+=$4}' *)
    read -r t kb < "$work/time.txt"
    best_awk=$(echo "$t ${best_awk:-$t}" | awk '{print ($1 < $2) ? $1 : $2}')
    echo "run $run: zolen-cli $ours s, awk $t s"
done

echo "zolen-cli workbook: $best_ours s, peak memory $((peak / 1024)) MB (goal < 250 MB)"
echo "awk aggregation:    $best_awk s"
echo "ratio ours/awk:     $(echo "$best_ours $best_awk" | awk '{printf "%.2f", $1 / $2}') (goal <= 0.5)"
echo "workbook: $(du -h "$work/month.xls" | cut -f1)"
