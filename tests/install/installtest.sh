#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop reads from it.
# Usage: installtest.sh <build folder>
set -euo pipefail
build=$1
prefix=$(mktemp -d /tmp/vantrel-install.XXXXXX)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix/usr" >/dev/null
id=example.vantrel.Vantrel
desktop="$prefix/usr/share/applications/$id.desktop"
metainfo="$prefix/usr/share/metainfo/$id.metainfo.xml"

command -v desktop-file-validate >/dev/null || fail "desktop-file-validate missing (package desktop-file-utils)"
command -v appstreamcli >/dev/null || fail "appstreamcli missing (package appstream)"
desktop-file-validate "$desktop" || fail "desktop entry"
appstreamcli validate --no-net "$metainfo" || fail "AppStream metainfo"

grep -qx 'Exec=vantrel %U' "$desktop" || fail "Exec line"
grep -q '^MimeType=.*audio/mpeg;' "$desktop" || fail "mp3 in MimeType"
for size in 16 22 24 32 48 64 128 256; do
  png="$prefix/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -s "$png" ] || fail "no ${size} px icon"
  # Width and height are the big-endian words at bytes 16 and 20 of a PNG.
  read -r w0 w1 w2 w3 h0 h1 h2 h3 < <(od -An -tu1 -j16 -N8 "$png")
  [ $(( (w2 << 8) + w3 )) -eq "$size" ] && [ $(( (h2 << 8) + h3 )) -eq "$size" ] && [ $((w0 + w1 + h0 + h1)) -eq 0 ] \
    || fail "${size} px icon has another size"
done

# The command the desktop entry runs, with its program folder beside it.
exe="$prefix/usr/bin/vantrel"
[ -x "$exe" ] || fail "no $exe"
folder=$(dirname "$(readlink -f "$exe")")
[ -f "$folder/digital-7 (italic).ttf" ] && [ -f "$folder/ardane.wav" ] || fail "font or sounds missing beside the program"
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$exe" --version) || fail "--version"
[[ $version == Vantrel\ * ]] || fail "--version said: $version"
echo "installed and validated: $version"
