#!/usr/bin/env bash
# The DJ figures: one Timer200 tick, double-click to first sound, and the cost of both
# decks playing MP3s with the panel shown (under Xvfb) beside two bare gst-launch-1.0
# playbins of the same files. Everything plays into a private PulseAudio null sink.
# Usage: bench/dj_bench.sh [seconds]   (from a build folder)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
seconds=${1:-20}
bench="$here/dj_bench"
[ -x "$bench" ] || { echo "no $bench: build the dj_bench target first" >&2; exit 2; }
source "$(git -C "$here" rev-parse --show-toplevel 2>/dev/null || echo "$here/../../..")/scripts/benchsession.sh"
start_bench_session dj
export VANTREL_HOME="$work/home"
copy_program_folder "$here/../program" "$VANTREL_HOME"

for side in a b; do
  gst-launch-1.0 -q audiotestsrc wave=pink-noise volume=0.3 samplesperbuffer=1152 \
    num-buffers=$(((seconds + 15) * 44100 / 1152)) ! audio/x-raw,rate=44100,channels=2 ! audioconvert \
    ! lamemp3enc target=bitrate bitrate=192 cbr=true ! filesink location="$work/$side.mp3"
done

"$bench" tick "$work/a.mp3"
"$bench" firstsound "$work/a.mp3"

read -r cpu_ours mem_ours < <("$bench" play "$seconds" "$work/a.mp3" "$work/b.mp3" 2>/dev/null | tail -n 1)
t0=$(date +%s.%N)
/usr/bin/time -f "%U %S %M" -o "$work/t1" timeout -s INT "$seconds" gst-launch-1.0 -q playbin uri="file://$work/a.mp3" >/dev/null 2>&1 &
p1=$!
/usr/bin/time -f "%U %S %M" -o "$work/t2" timeout -s INT "$seconds" gst-launch-1.0 -q playbin uri="file://$work/b.mp3" >/dev/null 2>&1 &
p2=$!
wait $p1 $p2 || true
read -r u1 s1 m1 < <(tail -n 1 "$work/t1")
read -r u2 s2 m2 < <(tail -n 1 "$work/t2")
cpu_bare=$(echo "$u1 + $s1 + $u2 + $s2" | bc -l)
mem_bare=$((m1 + m2))
printf 'both decks, %d s, panel shown: CPU vantrel %.2f s, two playbins %.2f s, ratio %.2f (goal: at most 1.5)\n' \
  "$seconds" "$cpu_ours" "$cpu_bare" "$(echo "$cpu_ours / $cpu_bare" | bc -l)"
printf 'peak memory: vantrel %.1f MiB, two playbins %.1f MiB, ratio %.2f\n' \
  "$(echo "$mem_ours / 1024" | bc -l)" "$(echo "$mem_bare / 1024" | bc -l)" "$(echo "$mem_ours / $mem_bare" | bc -l)"
