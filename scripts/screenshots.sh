#!/bin/sh
# Pictures of the program as a user sees it, under a virtual X server, saved as
# PNG files under build/screenshots/ (for looking at, never committed):
#  - every tab of a fresh installation, in French and in Dutch, at 740 x 560
#    and at 1280 x 800, and the quit question;
#  - the import log, the workbook and the journals after the program has found
#    a card of 31 sample days and imported it by itself, in French, Dutch and
#    German; then the month's chart, and a journal search with a line found chosen;
#  - the demonstration installation after its start (as ./run.sh prepares it).
# Needs build/zolen and build/zolen-cli.
set -eu
cd "$(dirname "$0")/.."
[ -x build/zolen ] && [ -x build/zolen-cli ] || { echo "build/zolen or build/zolen-cli is missing: build first" >&2; exit 1; }
out=build/screenshots
rm -rf "$out"
mkdir -p "$out"

display=:97
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
zolen=""
cleanup() {
    [ -n "$zolen" ] && kill "$zolen" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY="$display"
export QT_QPA_PLATFORM=xcb
sleep 1

# The window placed at the top left.
place() { # folder
    mkdir -p "$1/Ini"
    printf '[FzolMain]\r\nLeft=0\r\nTop=0\r\nWidth=740\r\nHeight=560\r\n' > "$1/Ini/zolProperties.ini"
}

# A program folder of its own: the program, its translations, a chosen language
# and model.
prepare() { # folder language
    mkdir -p "$1"
    cp build/zolen "$1/zolen"
    cp data/Zolen_Tra.ini "$1/"
    printf '[UTI]\r\nLANG=%s\r\n' "$2" > "$1/Korvel.ini"
    printf '[utiUSecInt]\r\nCURCAI=4\r\n' > "$1/zolen.ini"
    place "$1"
}

# Starts the program of a folder with the regional settings of a shop in that
# language (month and weekday names come from them), and takes its window's focus.
start() { # folder log locale
    LC_ALL="$3" "$1/zolen" >"$2" 2>&1 &
    zolen=$!
    window=$(xdotool search --sync --onlyvisible --name '^Zolen$' | head -n 1)
    sleep 1
    # No window manager gives the focus: take it, so the keys reach the tabs.
    xdotool windowfocus --sync "$window"
}

stop() {
    kill "$zolen"
    wait "$zolen" 2>/dev/null || true
    zolen=""
}

shoot() { # name
    import -window "$window" "$out/$1.png"
}

# The first tab, then the next ones with the keyboard: one picture each.
shoot_tabs() { # prefix tab...
    prefix=$1
    shift
    xdotool mousemove 40 20 click 1
    sleep 0.5
    for tab in "$@"; do
        shoot "$prefix-$tab"
        xdotool key ctrl+Tab
        sleep 0.5
    done
}

for language in fr:2060:fr_BE nl:2067:nl_BE de:1031:de_DE; do
    code=${language%%:*}
    number=${language#*:}
    number=${number%%:*}
    locale=${language##*:}.UTF-8

    # A fresh installation: every tab, and the quit question.
    home="$out/home-$code"
    prepare "$home" "$number"
    start "$home" "$out/zolen-$code.log" "$locale"
    for size in 740x560 1280x800; do
        xdotool windowsize "$window" "${size%x*}" "${size#*x}"
        shoot_tabs "$code-$size" 1-fichiers 2-excel 3-journaux 4-options 5-a-propos
        # The quit tab: its question over the window, answered "Non".
        sleep 1
        import -window root -crop "${size}+0+0" "$out/$code-$size-6-terminer.png"
        xdotool key Escape
        sleep 0.5
    done
    stop

    # After a run: a card of the last 31 days, found on the system's volume
    # (the stored drive "/" and a forced card folder), imported at start, the
    # newest month built.
    home="$out/run-$code"
    prepare "$home" "$number"
    upper=$(echo "$code" | tr a-z A-Z)
    build/zolen-cli --home "$home" demo-data --from "$(date -d 'today - 30 days' +%F)" --to "$(date +%F)" \
        --lang "$upper" >/dev/null
    printf '[utiUSecStr]\r\nflashdrive=/\r\nFORCEDDIR=%s/CASIO/SE3000/XZ-%s/\r\n' "$(cd "$home" && pwd)" "$upper" \
        >> "$home/zolen.ini"
    start "$home" "$out/run-$code.log" "$locale"
    sleep 3
    for size in 740x560 1280x800; do
        xdotool windowsize "$window" "${size%x*}" "${size#*x}"
        shoot_tabs "run-$code-$size" 1-import 2-workbook 3-journals
    done
    # The chart: the workbook tab, a click into its sheet, the sheet tabs backwards
    # to the last one.
    xdotool mousemove --window "$window" 40 20 click 1
    sleep 0.5
    xdotool key ctrl+Tab
    sleep 0.5
    xdotool mousemove --window "$window" 640 400 click 1
    sleep 0.3
    xdotool key ctrl+shift+Tab
    sleep 1
    shoot "run-$code-1280x800-4-chart"
    # A search of every journal, typed into its field, and the first line found chosen.
    xdotool mousemove --window "$window" 40 20 click 1
    sleep 0.5
    xdotool key ctrl+Tab ctrl+Tab
    sleep 0.5
    xdotool mousemove --window "$window" 60 56 click 1
    sleep 0.3
    xdotool type 'pizza hawai'
    xdotool key Return
    sleep 2
    xdotool mousemove --window "$window" 60 230 click 1
    sleep 1
    shoot "run-$code-1280x800-5-search"
    stop
done

# The demonstration installation, prepared as ./run.sh does it.
demo="$out/DemoZolen"
scripts/prepare-demo.sh "$demo"
place "$demo"
start "$demo" "$out/demo.log" fr_BE.UTF-8
sleep 3
for size in 740x560 1280x800; do
    xdotool windowsize "$window" "${size%x*}" "${size#*x}"
    shoot_tabs "demo-$size" 1-import 2-workbook 3-journals
done
stop
ls "$out"/*.png
