#!/bin/sh
# Builds every fuzz target into build-fuzz/ (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS seconds (30 when not given) on
# its corpus, which starts from the seeds of make_fuzz_seeds. Fails when any target
# finds a crash, a sanitizer report, a broken property, a hang or a runaway memory use;
# the input that shows it is kept in build-fuzz/findings/TARGET/.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-30}
folder=build-fuzz

scripts/install-deps.sh clang libclang-rt-14-dev
cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DZOLEN_FUZZ=ON >/dev/null
targets=$(cd fuzz && ls fuzz_*.cpp | sed 's/\.cpp$//')
# shellcheck disable=SC2086
cmake --build "$folder" -j "$(nproc)" --target make_fuzz_seeds zolen-xlsread $targets
rm -rf "$folder/seeds"
"$folder/fuzz/make_fuzz_seeds" "$folder/seeds"

export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:suppressions=$PWD/scripts/asan.supp"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
summary="$folder/fuzz-summary.txt"
printf '%-20s %12s %8s %7s  %s\n' target executions exec/s corpus result > "$summary"
failed=""
for target in $targets; do
    corpus="$folder/corpus/$target"
    findings="$folder/findings/$target/"
    log="$folder/$target.log"
    rm -rf "$findings"
    mkdir -p "$corpus" "$findings"
    case $target in
        fuzz_Report*|fuzz_XlsCardImport) dictionary="-dict=fuzz/reports.dict" ;;
        fuzz_IniFile|fuzz_Translator) dictionary="-dict=fuzz/settings.dict" ;;
        *) dictionary="" ;;
    esac
    result=clean
    # shellcheck disable=SC2086
    "$folder/fuzz/$target" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$findings" $dictionary \
        "$corpus" "$folder/seeds/$target" >"$log" 2>&1 || result=FINDING
    [ "$result" = clean ] || failed="$failed $target"
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    printf '%-20s %12s %8s %7s  %s\n' "$target" "${executions:-?}" "${speed:-?}" \
        "$(find "$corpus" -type f | wc -l)" "$result" >> "$summary"
done
cat "$summary"
if [ -n "$failed" ]; then
    echo "Findings in:$failed (inputs in $folder/findings/, output in $folder/<target>.log)" >&2
    exit 1
fi
