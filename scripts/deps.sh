#!/usr/bin/env bash
# Installs the Debian packages Vantrel needs to build and run; with --test also what the
# tests need (a private PulseAudio server for the null sink, a session bus, the desktop-file
# checkers, the Debian package tools); with --package what building and checking the .deb
# needs; with --bench what the benchmarks in bench/ run beside Vantrel and measure with
# (the players they compare with, perf, a display and a sound server of their own); with --wayland a headless Weston with XWayland for scripts/wayland_check.sh. A desktop that runs PipeWire is not given a second sound server unless it asks
# for the tests. Idempotent: when everything is present it returns without touching apt.
set -euo pipefail

PACKAGES=(
  # build
  cmake g++ make pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev libegl-dev libxkbcommon-dev
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev libcdio-dev libxcb1-dev libtag1-dev libpulse-dev
  # runtime media
  gstreamer1.0-tools gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  gstreamer1.0-plugins-bad gstreamer1.0-plugins-ugly gstreamer1.0-libav
  gstreamer1.0-pulseaudio timgm6mb-soundfont qt6-wayland
  # assets
  espeak-ng sox python3-fontforge
)
TEST_PACKAGES=(
  pulseaudio pulseaudio-utils
  dbus
  desktop-file-utils appstream
  xvfb # the benchmarks show their windows on a display of their own
  x11-apps # xwd: screenshots of such a display, to compare the dashboard's looks
  dpkg-dev file
)
PACKAGE_PACKAGES=(dpkg-dev file lintian)
BENCH_PACKAGES=(audacious audacious-plugins mpg123 linux-perf bc xvfb pulseaudio pulseaudio-utils)
WAYLAND_PACKAGES=(weston xwayland x11-utils)
for option in "$@"; do
  case $option in
    --test) PACKAGES+=("${TEST_PACKAGES[@]}") ;;
    --package) PACKAGES+=("${PACKAGE_PACKAGES[@]}") ;;
    --bench) PACKAGES+=("${BENCH_PACKAGES[@]}") ;;
    --wayland) PACKAGES+=("${WAYLAND_PACKAGES[@]}") ;;
    *) echo "deps.sh: unknown option $option" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "These Debian packages are missing: ${missing[*]}" >&2
    echo "Installing them needs root, and sudo is not installed. As root, run:" >&2
    echo "  apt-get install ${missing[*]}" >&2
    exit 1
  fi
  SUDO="sudo"
  echo "Installing ${missing[*]} with sudo (it may ask for your password)." >&2
else
  echo "Installing: ${missing[*]}" >&2
fi
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
