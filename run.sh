#!/bin/sh
# Installs what is missing, builds, prepares a demonstration installation in
# build/DemoZolen (the program, its translation file, French, and the sample
# register files of the last 30 days) and starts Zolen there.
set -eu
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh zolen zolen-cli

demo=build/DemoZolen
mkdir -p "$demo"
cmake --install build --prefix "$demo" >/dev/null
# The language is read from the maker settings file first: French.
printf '[UTI]\r\nLANG=2060\r\n' >"$demo/Korvel.ini"

# The sample card: a day whose four files are all there is kept as it is.
card="$demo/CASIO/SE3000/XZ-FR"
days_back=30
while [ "$days_back" -ge 0 ]; do
    read -r year month day year2 <<EOF
$(date -d "today - $days_back days" '+%Y %m %d %y')
EOF
    folder="$card/$year/$month"
    if [ ! -f "$card/EJ$day$month$year2.TXT" ] || [ ! -f "$folder/Z001_$day.CSV" ] \
        || [ ! -f "$folder/Z004_$day.CSV" ] || [ ! -f "$folder/Z005_$day.CSV" ]; then
        build/zolen-cli --home "$demo" demo-data --from "$year-$month-$day" --to "$year-$month-$day" \
            --lang FR >/dev/null
    fi
    days_back=$((days_back - 1))
done

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "run.sh: no display; run Zolen under a virtual one with: xvfb-run -a $(pwd)/$demo/zolen" >&2
    exit 1
fi
exec "$demo/zolen" "$@"
