#!/usr/bin/env bash
# Time from exec to the first sound of the playlist's first entry at the sink, and peak
# memory, for Vantrel and for a bare gst-launch-1.0 playbin of the same file.
# Usage: bench/startup_bench.sh [runs] [baseline vantrel]   (from a build folder; starts its own null sink)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../../scripts/nullsink.sh" 2>/dev/null || source "$(git -C "$here" rev-parse --show-toplevel)/scripts/nullsink.sh"
trap stop_null_sink EXIT
start_null_sink
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
"$here/startup_bench" "$here/../program/vantrel" "${1:-7}" ${2:+"$2"}
