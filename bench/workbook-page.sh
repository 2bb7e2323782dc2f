#!/bin/sh
# The heavy month of bench/workbook.sh built and shown by the workbook page
# offscreen, beside `zolen-cli workbook` on the same month, whole processes;
# then one run that also scrolls every sheet through, for the time a painted
# step takes. Goals: page time <= 1.3 x the command line's, peak under 300 MB.
# usage: bench/workbook-page.sh [BUILD_DIR]   (default: build)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
work=${BENCH_WORK:-/tmp/zolen-bench-workbook}
month="$work/DataXZ/2024/03"

if [ ! -f "$month/Z016_31.CSV" ]; then
    rm -rf "$work"
    python3 "$here/gen_month.py" "$work" 2024 3
fi
echo "month: $(ls "$month" | wc -l) files, $(cat "$month"/* | wc -l) lines"

best() { awk '{print ($1 < $2) ? $1 : $2}'; }
most() { awk '{print ($1 > $2) ? $1 : $2}'; }

cli=; page=; cli_kb=0; page_kb=0
for run in 1 2 3; do
    /usr/bin/time -f "%e %M" -o "$work/time.txt" \
        "$build/zolen-cli" --home "$work" --model 4 workbook --output "$work/month.xls" >/dev/null
    read -r t kb < "$work/time.txt"
    cli=$(echo "$t ${cli:-$t}" | best); cli_kb=$(echo "$kb $cli_kb" | most)
    QT_QPA_PLATFORM=offscreen /usr/bin/time -f "%e %M" -o "$work/time.txt" \
        "$build/bench/showWorkbookPage" "$work" 4 2>"$work/page.txt"
    read -r t kb < "$work/time.txt"
    page=$(echo "$t ${page:-$t}" | best); page_kb=$(echo "$kb $page_kb" | most)
    echo "run $run: page $t s"
done
QT_QPA_PLATFORM=offscreen /usr/bin/time -f "%e %M" -o "$work/time.txt" \
    "$build/bench/showWorkbookPage" "$work" 4 scroll 2>"$work/page.txt"
read -r t kb < "$work/time.txt"
grep -E '^(sheets|build|scrolling)' "$work/page.txt"
echo "with scrolling: $t s, peak $((kb / 1024)) MB"
echo "zolen-cli workbook (read, add up, save): $cli s, peak $((cli_kb / 1024)) MB"
echo "workbook page (read, add up, show): $page s, peak $((page_kb / 1024)) MB (goal < 300 MB)"
echo "ratio page/cli: $(echo "$page $cli" | awk '{printf "%.2f", $1 / $2}') (goal <= 1.3)"
