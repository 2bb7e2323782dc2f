#!/bin/sh
# Prepares a demonstration installation in FOLDER (whose path must hold
# DemoZolen): the program and its translation file, French chosen in the
# language file, and the sample register files of the last 30 days up to today
# in the card folder of each language (XZ-FR, XZ-NL, XZ-DE), so the demonstration
# works in whichever language is chosen later (a day whose four files are all
# there is kept as it is).
# Usage: scripts/prepare-demo.sh FOLDER   (after building zolen and zolen-cli;
# BUILD_DIR names the build folder, build/ by default)
set -eu
cd "$(dirname "$0")/.."
demo=$1
mkdir -p "$demo"
build=${BUILD_DIR:-build}
# A portable installation: the program, its .xls reader and translation file side by side.
cmake -E copy_if_different "$build/zolen" "$build/zolen-xlsread" "$build/Zolen_Tra.ini" "$demo/"
# The language is read from the maker settings file first: French.
printf '[UTI]\r\nLANG=2060\r\n' >"$demo/Korvel.ini"

for language in FR NL DE; do
    card="$demo/CASIO/SE3000/XZ-$language"
    days_back=30
    while [ "$days_back" -ge 0 ]; do
        read -r year month day year2 <<DAY
$(date -d "today - $days_back days" '+%Y %m %d %y')
DAY
        folder="$card/$year/$month"
        if [ ! -f "$card/EJ$day$month$year2.TXT" ] || [ ! -f "$folder/Z001_$day.CSV" ] \
            || [ ! -f "$folder/Z004_$day.CSV" ] || [ ! -f "$folder/Z005_$day.CSV" ]; then
            "$build/zolen-cli" --home "$demo" demo-data --from "$year-$month-$day" --to "$year-$month-$day" \
                --lang "$language" >/dev/null
        fi
        days_back=$((days_back - 1))
    done
done
