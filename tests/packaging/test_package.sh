#!/usr/bin/env bash
# The Debian package as a user gets it: made by CPack, unpacked into a temporary
# root, its programs run from there with a temporary home. What they write lands
# in the user's data folder and nothing in the root; lintian finds no error (its
# warnings are printed).
# Usage: test_package.sh BUILD_FOLDER
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
zolen=""
cleanup() {
    [[ -n $zolen ]] && kill -KILL "$zolen" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/pack" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(echo "$work"/pack/zolen_*.deb)
[[ $(basename "$deb") =~ ^zolen_[0-9.]+_$(dpkg --print-architecture)\.deb$ ]] || fail "package name $deb"
# The dependencies come from the binaries.
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "no dependencies computed: $(dpkg-deb -f "$deb" Depends)"

lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 \
    || { cat "$work/lintian.log"; fail "lintian"; }
echo "lintian:"
cat "$work/lintian.log"

root=$work/root
dpkg-deb -x "$deb" "$root"
appstreamcli validate-tree --no-net "$root" || fail "the installed metainfo, menu entry and icon"
snapshot() { (cd "$root" && find . -printf '%p %m %s %T@\n' | sort); }
before=$(snapshot)

export HOME=$work/home
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME
mkdir -p "$HOME"
data=$HOME/.local/share/Zolen

# A card of three sample days, written by the build's own command line.
"$build/zolen-cli" --home "$work" demo-data --from 2026-11-02 --to 2026-11-04 >/dev/null
card=$work/CASIO/SE3000/XZ-FR

# Dutch chosen: the log shows that the installed translation file is read.
mkdir -p "$data"
printf '[UTI]\r\nLANG=2067\r\n' >"$data/Korvel.ini"
"$root/usr/bin/zolen-cli" --model 4 import --card "$card" >"$work/import.log" \
    || { cat "$work/import.log"; fail "zolen-cli import"; }
grep -q 'bestanden' "$work/import.log" || { cat "$work/import.log"; fail "import log not in Dutch"; }
[[ -n $(find "$data/DataXZ/2026/11" -type f) ]] || fail "nothing imported into $data/DataXZ"
"$root/usr/bin/zolen-cli" --model 4 workbook --month 2026-11 --output "$work/november.xls" >/dev/null \
    || fail "zolen-cli workbook"
# The .xls reader stands where the programs look for it, and reads what they wrote.
"$root/usr/lib/zolen/zolen-xlsread" "$work/november.xls" >/dev/null || fail "zolen-xlsread"

# The window program starts offscreen with the model chosen, and a termination
# request closes it as the user would: its placement is saved.
printf '[utiUSecInt]\r\nCURCAI=4\r\n' >"$data/zolen.ini"
QT_QPA_PLATFORM=offscreen "$root/usr/bin/zolen" >"$work/zolen.log" 2>&1 &
zolen=$!
# Once it catches SIGTERM (bit 15 of the caught signals), its windows follow.
catches_term() { (( 0x$(awk '/^SigCgt/ { print $2 }' "/proc/$zolen/status") & 0x4000 )); }
for _ in $(seq 300); do
    catches_term 2>/dev/null && break
    kill -0 "$zolen" 2>/dev/null || break
    sleep 0.1
done
sleep 1
kill -TERM "$zolen" 2>/dev/null || true
status=0
wait "$zolen" || status=$?
zolen=""
(( status == 0 )) || { cat "$work/zolen.log"; fail "zolen ended with $status"; }
[[ -f $data/Ini/zolProperties.ini ]] || fail "zolen saved no window placement in $data"

[[ $(snapshot) == "$before" ]] || fail "something was written under the package's root"
outside=$(find "$HOME" -type f ! -path "$data/*")
[[ -z $outside ]] || fail "written outside the user's data folder: $outside"
echo "package $(basename "$deb"): installed programs write only to $data"
