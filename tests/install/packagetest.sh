#!/usr/bin/env bash
# Packages the build as it is (no rebuild) into a scratch folder and checks the Debian
# package's control fields and file list.
# Usage: packagetest.sh <build folder>
set -euo pipefail
build=$1
out=$(mktemp -d /tmp/vantrel-package.XXXXXX)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for tool in dpkg-shlibdeps file; do
  command -v "$tool" >/dev/null || fail "$tool missing (packages dpkg-dev and file)"
done
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log" >&2; fail "cpack"; }
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
deb="$out/vantrel_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb"); made: $(cd "$out" && ls ./*.deb 2>/dev/null)"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vantrel ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Section)" = sound ] || fail "Section: $(field Section)"
[[ $(field Maintainer) =~ ^.+\ \<.+@.+\>$ ]] || fail "Maintainer: $(field Maintainer)"
[[ $(field Description) == *"time machine"* ]] || fail "Description"
depends=$(field Depends)
# From the program's own links (shlibdeps), then what it loads at run time.
for wanted in libqt6widgets6 libqt6dbus6 libgstreamer1.0-0 libtag1v5 libcdio19 \
              gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-plugins-ugly \
              gstreamer1.0-libav gstreamer1.0-pulseaudio timgm6mb-soundfont qt6-wayland; do
  [[ ", $depends," == *", $wanted"[\ ,]* ]] || fail "Depends lacks $wanted: $depends"
done

files=$(dpkg-deb -c "$deb" | awk '{ $1=$2=$3=$4=$5=""; sub(/^ +/, ""); print }')
has() { grep -qxF -- "$1" <<<"$files" || fail "not in the package: $1"; }
id=example.vantrel.Vantrel
has "./usr/bin/vantrel -> ../lib/vantrel/vantrel"
has "./usr/lib/vantrel/vantrel"
has "./usr/lib/vantrel/digital-7 (italic).ttf"
for sound in ardane.wav 0.wav 9.wav delacc.mp3 instructions.mp3 "Thunder.mp3" "Spin Back.mp3"; do
  has "./usr/lib/vantrel/$sound"
done
has "./usr/share/applications/$id.desktop"
has "./usr/share/metainfo/$id.metainfo.xml"
for size in 16 22 24 32 48 64 128 256; do
  has "./usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
done
has "./usr/share/doc/vantrel/copyright"
has "./usr/share/doc/vantrel/changelog.gz"
has "./usr/share/man/man1/vantrel.1.gz"
# Nothing outside /usr, nothing of the build (no state file, no test, no header).
stray=$(grep -vE '^\./(usr/.*)?$' <<<"$files" || true)
[ -z "$stray" ] || fail "outside /usr: $stray"
! grep -qE 'Registry|\.h$|/tests?/|\.a$' <<<"$files" || fail "build leftovers: $(grep -E 'Registry|\.h$|/tests?/|\.a$' <<<"$files")"
# Owned by root, and the program stripped.
! dpkg-deb -c "$deb" | awk '{print $2}' | grep -qv '^root/root$' || fail "files not owned by root"
mkdir "$out/x"
dpkg-deb -x "$deb" "$out/x"
file -L "$out/x/usr/lib/vantrel/vantrel" | grep -q ', stripped' || fail "program not stripped"
echo "packaged and checked: $(basename "$deb")"
