#!/bin/sh
# Whole-process benchmark of a month's workbook: a heavy model-4 month (248 files,
# about 800,000 lines) is generated once, then `zolen-cli workbook` (read, add up,
# write the sheets, save the .xls) is timed against the bare per-file-key sum of the
# same files in mawk and in gawk, and the same month saved as .xlsx beside it. Five
# rounds, the four runs taking turns in each, so that a busy machine slows them alike;
# medians are printed, and only the ratios within one run mean something.
# Goals: .xls <= 0.25 x mawk, its peak memory under 75 MB; .xlsx <= 2.5 x the .xls
# time, its peak memory under 150 MB.
# usage: bench/workbook.sh [BUILD_DIR]   (default: build)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
work=${BENCH_WORK:-/tmp/zolen-bench-workbook}
month="$work/DataXZ/2024/03"
rounds=5
for tool in mawk gawk; do
    command -v $tool >/dev/null || { echo "$tool is missing (scripts/install-deps.sh)" >&2; exit 2; }
done

if [ ! -f "$month/Z016_31.CSV" ]; then
    rm -rf "$work"
    python3 "$here/gen_month.py" "$work" 2024 3
fi
echo "month: $(ls "$month" | wc -l) files, $(cat "$month"/* | wc -l) lines, $(du -sh --apparent-size "$month" | cut -f1)"

# command... -> "elapsed user+system peak-KB" on stdout
measure() {
    /usr/bin/time -f "%e %U %S %M" -o "$work/time.txt" "$@" >/dev/null
    awk '{ printf "%s %.2f %s\n", $1, $2 + $3, $4 }' "$work/time.txt"
}
sum='FNR>10{k=FILENAME SUBSEP $1; q[k]+=$3; gsub(",","",$4); a[k]+=$4}'

: > "$work/runs.txt"
for round in $(seq $rounds); do
    set -- $(measure "$build/zolen-cli" --home "$work" --model 4 workbook --output "$work/month.xls")
    ours=$1 ours_cpu=$2 peak=$3
    set -- $(cd "$month" && measure mawk -F'","' "$sum" *)
    mawk_time=$1 mawk_cpu=$2
    set -- $(cd "$month" && measure gawk -F'","' "$sum" *)
    gawk_time=$1 gawk_cpu=$2
    set -- $(measure "$build/zolen-cli" --home "$work" --model 4 workbook --output "$work/month.xlsx")
    xlsx=$1 xlsx_cpu=$2 xlsx_peak=$3
    echo "$ours $ours_cpu $peak $mawk_time $gawk_time $mawk_cpu $gawk_cpu $xlsx $xlsx_cpu $xlsx_peak" >> "$work/runs.txt"
    echo "round $round: zolen-cli $ours s ($ours_cpu s processor, $((peak / 1024)) MB)," \
         "mawk $mawk_time s ($mawk_cpu s), gawk $gawk_time s ($gawk_cpu s)," \
         ".xlsx $xlsx s ($xlsx_cpu s, $((xlsx_peak / 1024)) MB)"
done

# The median of a column of runs.txt.
median() {
    cut -d' ' -f"$1" "$work/runs.txt" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
ours=$(median 1); ours_cpu=$(median 2); peak=$(median 3); mawk_time=$(median 4); gawk_time=$(median 5)
mawk_cpu=$(median 6); gawk_cpu=$(median 7)
xlsx=$(median 8); xlsx_cpu=$(median 9); xlsx_peak=$(median 10)
peak_max=$(cut -d' ' -f3 "$work/runs.txt" | sort -n | tail -1)
xlsx_peak_max=$(cut -d' ' -f10 "$work/runs.txt" | sort -n | tail -1)
echo "medians of $rounds rounds:"
ratio() { echo "$1 $2" | awk '{ printf "%.2f", $1 / $2 }'; }
echo "  zolen-cli workbook: $ours s ($ours_cpu s processor)"
echo "  mawk per-file-key sum: $mawk_time s ($mawk_cpu s processor)"
echo "  gawk per-file-key sum: $gawk_time s ($gawk_cpu s processor)"
echo "  ours / mawk: $(ratio "$ours" "$mawk_time") (goal <= 0.25; processor time $(ratio "$ours_cpu" "$mawk_cpu"))"
echo "  ours / gawk: $(ratio "$ours" "$gawk_time") (processor time $(ratio "$ours_cpu" "$gawk_cpu"))"
echo "  peak memory: $((peak / 1024)) MB, at most $((peak_max / 1024)) MB (goal < 75 MB)"
echo "  zolen-cli workbook as .xlsx: $xlsx s ($xlsx_cpu s processor)," \
     "$(ratio "$xlsx" "$ours") x the .xls time (goal <= 2.5)"
echo "  .xlsx peak memory: $((xlsx_peak / 1024)) MB, at most $((xlsx_peak_max / 1024)) MB (goal < 150 MB)"
echo "workbook: $(du -h "$work/month.xls" | cut -f1), as .xlsx $(du -h "$work/month.xlsx" | cut -f1)"
