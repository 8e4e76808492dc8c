#!/usr/bin/env bash
# CPU of a stereo 224 kb/s MP3 take with the wave form shown (under Xvfb), recording a private
# PulseAudio null sink's monitor that this script starts, beside gst-launch-1.0 doing the same.
# Usage: bench/recording_bench.sh [rounds] [seconds] [folder for screenshots]   (from a build folder)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bench="$here/bench_recording"
[ -x "$bench" ] || { echo "no $bench: build the bench_recording target first" >&2; exit 2; }

source "$(git -C "$here" rev-parse --show-toplevel 2>/dev/null || echo "$here/../../..")/scripts/benchsession.sh"
start_bench_session recording
export ASAN_OPTIONS=detect_leaks=0

home="$work/home"
copy_program_folder "$here/../program" "$home"
VANTREL_HOME="$home" VANTREL_CAPTURE_DEVICE="$VANTREL_NULL_SINK.monitor" "$bench" "$@"
