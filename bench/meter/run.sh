#!/usr/bin/env bash
# The VU meter's CPU share with the DJ panel open (under Xvfb), listening to a private
# PulseAudio null sink's monitor that this script starts, against the meter stopped.
# Usage: bench/meter_bench.sh [rounds] [seconds]   (from a build folder)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bench="$here/bench_meter"
[ -x "$bench" ] || { echo "no $bench: build the bench_meter target first" >&2; exit 2; }
source "$(git -C "$here" rev-parse --show-toplevel 2>/dev/null || echo "$here/../../..")/scripts/benchsession.sh"
start_bench_session meter
export ASAN_OPTIONS=detect_leaks=0

home="$work/home"
copy_program_folder "$here/../program" "$home"
VANTREL_HOME="$home" VANTREL_CAPTURE_DEVICE="$VANTREL_NULL_SINK.monitor" "$bench" "$@"
