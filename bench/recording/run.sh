#!/usr/bin/env bash
# CPU of a stereo 224 kb/s MP3 take with the wave form shown (under Xvfb), recording a private
# PulseAudio null sink's monitor that this script starts, beside gst-launch-1.0 doing the same.
# Usage: bench/recording_bench.sh [rounds] [seconds] [folder for screenshots]   (from a build folder)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bench="$here/bench_recording"
[ -x "$bench" ] || { echo "no $bench: build the bench_recording target first" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "Xvfb is missing: apt-get install -y xvfb" >&2; exit 2; }

source "$here/../../../scripts/nullsink.sh" 2>/dev/null || source "$(git -C "$here" rev-parse --show-toplevel)/scripts/nullsink.sh"
work=$(mktemp -d /tmp/vantrel-recording.XXXXXX)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  stop_null_sink
  rm -rf "$work"
}
trap cleanup EXIT
start_null_sink

display=99
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0

home="$work/home"
mkdir -p "$home"
find "$here/../program" -maxdepth 1 -type f ! -name vantrel -exec cp {} "$home/" \;
VANTREL_HOME="$home" VANTREL_CAPTURE_DEVICE="$VANTREL_NULL_SINK.monitor" "$bench" "$@"
