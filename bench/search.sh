#!/usr/bin/env bash
# Search of a three-year store of busy journals (1,095 journals of 3,000 lines,
# about 100 MB), timed as a whole process beside `LC_ALL=C grep -F -i -r -c` over
# the same files, with the search's peak memory; `grep -n`, which prints the lines
# as the search does, is shown beside it.
# Usage: bench/search.sh [path/to/zolen-cli]   (default: build/zolen-cli)
# Goals: within 1.5 x grep; peak memory under 64 MB. Mean times printed, with the
# machine's load (other work on the machine weighs on both).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-$here/../build/zolen-cli}
[[ -x $cli ]] || { echo "no zolen-cli at $cli (build first)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
store=$work/home/DataXZ

python3 "$here/gen_journals.py" "$store"
cat "$store"/* >/dev/null   # same page cache for everyone

# The command's mean wall time in seconds (hyperfine: ten runs after two warm-ups,
# finer than /usr/bin/time's hundredths) and its peak resident size in MB. The output
# goes through a pipe: grep notices an output to /dev/null and then stops at each
# file's first match, counting nothing.
measure() {
    local peak
    hyperfine -N -w 2 -r 10 --output=pipe --export-json "$work/times.json" -- "$(printf '%q ' "$@")" >/dev/null 2>&1
    peak=$( { /usr/bin/time -f '%M' "$@" >/dev/null; } 2>&1 | tail -1 )
    printf '%s %s\n' "$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["results"][0]["mean"])' "$work/times.json")" \
        "$(echo "$peak / 1024" | bc -l)"
}

# A rare text (a cancelled line, about 1 line in 175) and a frequent one (1 line in 25).
echo "load average: $(cut -d" " -f1-3 /proc/loadavg), $(nproc) cores"
for text in annulation "pizza hawai"; do
    read -r t_grep _ < <(measure env LC_ALL=C grep -F -i -r -c "$text" "$store")
    read -r t_lines _ < <(measure env LC_ALL=C grep -F -i -r -n "$text" "$store")
    read -r t_search mb < <(measure "$cli" --home "$work/home" --model 4 search "$text")
    found=$("$cli" --home "$work/home" --model 4 search "$text" | wc -l)
    printf '%-12s grep %6.3f s   search %6.3f s   %5.2f x grep (goal <= 1.50)   %5.1f MB (goal < 64)   %d lines   (grep -n %6.3f s)\n' \
        "\"$text\"" "$t_grep" "$t_search" "$(echo "$t_search / $t_grep" | bc -l)" "$mb" "$found" "$t_lines"
done
