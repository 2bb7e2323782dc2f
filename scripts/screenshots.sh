#!/bin/sh
# Pictures of every tab as a user sees them: starts build/zolen on a prepared
# program folder under a virtual X server, in French and in Dutch, at 740 x 560
# and at 1280 x 800, and saves one PNG per tab (and the quit question) under
# build/screenshots/. The pictures are for looking at, never committed.
set -eu
cd "$(dirname "$0")/.."
[ -x build/zolen ] || { echo "build/zolen is missing: build first" >&2; exit 1; }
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

# A program folder of its own: the program, its translations, a chosen language
# and model, and the window placed at the top left.
prepare() { # folder language
    mkdir -p "$1/Ini"
    cp build/zolen "$1/zolen"
    cp data/Zolen_Tra.ini "$1/"
    printf '[UTI]\r\nLANG=%s\r\n' "$2" > "$1/Korvel.ini"
    printf '[utiUSecInt]\r\nCURCAI=4\r\n' > "$1/zolen.ini"
    printf '[FzolMain]\r\nLeft=0\r\nTop=0\r\nWidth=740\r\nHeight=560\r\n' > "$1/Ini/zolProperties.ini"
}

shoot() { # window name
    import -window "$1" "$out/$2.png"
}

for language in fr:2060 nl:2067; do
    code=${language%%:*}
    home="$out/home-$code"
    prepare "$home" "${language#*:}"
    "$home/zolen" >"$out/zolen-$code.log" 2>&1 &
    zolen=$!
    window=$(xdotool search --sync --onlyvisible --name '^Zolen$' | head -n 1)
    sleep 1
    # No window manager gives the focus: take it, so the keys reach the tabs.
    xdotool windowfocus --sync "$window"
    for size in 740x560 1280x800; do
        xdotool windowsize "$window" "${size%x*}" "${size#*x}"
        # The first tab, then the next ones with the keyboard.
        xdotool mousemove 40 20 click 1
        sleep 0.5
        for tab in 1-fichiers 2-excel 3-journaux 4-options 5-a-propos; do
            shoot "$window" "$code-$size-$tab"
            xdotool key ctrl+Tab
            sleep 0.5
        done
        # The quit tab: its question over the window, answered "Non".
        sleep 1
        import -window root -crop "${size}+0+0" "$out/$code-$size-6-terminer.png"
        xdotool key Escape
        sleep 0.5
    done
    kill "$zolen"
    wait "$zolen" 2>/dev/null || true
    zolen=""
done
ls "$out"/*.png
