#!/bin/sh
# Pictures of the program as a user sees it, under a virtual X server, saved as
# PNG files under build/screenshots/ (for looking at, never committed):
#  - every tab of a fresh installation, in French and in Dutch, at 740 x 560
#    and at 1280 x 800, and the quit question;
#  - the import log, the workbook and the journals after the program has found
#    a card of 31 sample days and imported it by itself, in French and in Dutch;
#  - the demonstration installation after its start (as ./run.sh prepares it);
#  - under a window manager, on screens of 1280 x 800 and 740 x 560: the whole
#    window as placed at start (stored half off the small screen), the grid after
#    Ctrl+End then Home and after wheel scrolling, and the journals page after a
#    restart whose previous session never opened it.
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
manager=""
cleanup() {
    [ -n "$zolen" ] && kill "$zolen" 2>/dev/null || true
    [ -n "$manager" ] && kill "$manager" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY="$display"
export QT_QPA_PLATFORM=xcb
sleep 1
# A window manager draws the title bars, where the question of a chooser stands.
if command -v openbox >/dev/null 2>&1; then
    openbox >/dev/null 2>&1 &
    manager=$!
    sleep 1
fi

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

for language in fr:2060:fr_BE nl:2067:nl_BE; do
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

# The demonstration in Dutch and German after its import at start, with the
# German options at the smallest window size, and the model chooser of a first
# start, which asks its question in its title.
for language in nl:2067 de:1031; do
    code=${language%%:*}
    demo="$out/DemoZolen-$code"
    scripts/prepare-demo.sh "$demo"
    printf '[UTI]\r\nLANG=%s\r\n' "${language#*:}" >"$demo/Korvel.ini"
    place "$demo"
    start "$demo" "$out/demo-$code.log" "${code}_BE.UTF-8"
    sleep 3
    xdotool windowsize "$window" 740 560
    shoot_tabs "demo-$code-740x560" 1-import 2-workbook 3-journals 4-options
    stop
done

# The French save dialog, over the workbook the run above shows after its import:
# Tab from the tab bar reaches the month list, the search button, then the save button.
start "$out/run-fr" "$out/run-fr-save.log" fr_BE.UTF-8
sleep 3
xdotool mousemove 170 30 click 1
sleep 1
xdotool key Tab Tab Tab space
sleep 2
import -window root -crop 1280x800+0+0 "$out/fr-save-dialog.png"
xdotool key Escape
sleep 0.5
stop

# A first start in French: the language is stored, the model is asked for.
home="$out/first-start"
mkdir -p "$home"
cp build/zolen data/Zolen_Tra.ini "$home/"
printf '[UTI]\r\nLANG=2060\r\n' >"$home/Korvel.ini"
LC_ALL=fr_BE.UTF-8 "$home/zolen" >"$out/first-start.log" 2>&1 &
zolen=$!
sleep 3
import -window root "$out/fr-model-chooser.png"
stop
ls "$out"/*.png

# A screen of that size with a window manager, so that windows have frames.
framed_screen() { # size
    [ -n "$manager" ] && kill "$manager" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    sleep 1
    Xvfb "$display" -screen 0 "${1}x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
    openbox >/dev/null 2>&1 &
    manager=$!
    sleep 1
}

# Closes the window as a user does, so that the close query stores the settings.
close_window() {
    xdotool windowactivate --sync "$window" key alt+F4 || true
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        kill -0 "$zolen" 2>/dev/null || break
        sleep 1
    done
    kill "$zolen" 2>/dev/null && echo "the window did not close: stopped" >&2
    wait "$zolen" 2>/dev/null || true
    zolen=""
}

for size in 1280x800 740x560; do
    framed_screen "$size"
    home="$out/framed-$size"
    prepare "$home" 2060
    build/zolen-cli --home "$home" demo-data --from "$(date -d 'today - 60 days' +%F)" --to "$(date +%F)" \
        --lang FR >/dev/null
    printf '[utiUSecStr]\r\nflashdrive=/\r\nFORCEDDIR=%s/CASIO/SE3000/XZ-FR/\r\n' "$(cd "$home" && pwd)" \
        >> "$home/zolen.ini"
    # Stored as the small screen's user found it: half off that screen, and large.
    printf '[FzolMain]\r\nLeft=269\r\nTop=103\r\nWidth=1000\r\nHeight=700\r\n' > "$home/Ini/zolProperties.ini"
    # The first session imports the card, shows the workbook and never opens the journals.
    start "$home" "$out/framed-$size-1.log" fr_BE.UTF-8
    sleep 4
    import -window root "$out/framed-$size-1-window.png"
    # The grid: a click in the cells, Ctrl+End then Home; then the wheel, down and right.
    xdotool mousemove --window "$window" 300 330 click 1
    xdotool key ctrl+End Home
    sleep 0.5
    shoot "framed-$size-2-grid-ctrl-end-home"
    xdotool key ctrl+Home
    xdotool mousemove --window "$window" 300 330 click --repeat 8 5 click --repeat 6 7
    sleep 0.5
    shoot "framed-$size-3-grid-wheel"
    close_window
    grep -a 'jnx' "$home/zolen.ini" > "$out/framed-$size-widths.txt" || true
    # The second session opens the journals.
    start "$home" "$out/framed-$size-2.log" fr_BE.UTF-8
    sleep 4
    xdotool key ctrl+Tab
    sleep 1
    shoot "framed-$size-4-journals-after-restart"
    import -window root "$out/framed-$size-5-screen.png"
    stop
done
