#!/usr/bin/env bash
# The output path's figures, on a private PulseAudio null sink:
# - volume, balance and pause to heard change on the sink's monitor, server path (2 s decoded ahead)
#   beside the in-pipeline path (short buffer, as before);
# - both decks playing MP3s (no window) on each path, beside two bare gst-launch-1.0 playbins
#   of the same files, taking turns: CPU ticks and voluntary context switches of all threads
#   over the same stretch (the goal is at most 1.0x the two playbins).
# Usage: bench/output_bench.sh [rounds] [seconds]   (from a build folder)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
rounds=${1:-4}
seconds=${2:-20}
bench="$here/output_bench"
[ -x "$bench" ] || { echo "no $bench: build the output_bench target first" >&2; exit 2; }
root=$(git -C "$here" rev-parse --show-toplevel 2>/dev/null || echo "$here/../../..")
source "$root/scripts/benchsession.sh"
start_sound_session output
server_path="pulsesink device=$VANTREL_NULL_SINK"
pipeline_path="pulsesink device=$VANTREL_NULL_SINK server=$PULSE_SERVER"

VANTREL_AUDIO_SINK="$server_path" "$bench" respond "$rounds"
VANTREL_AUDIO_SINK="$pipeline_path" "$bench" respond "$rounds"

for side in a b; do
  gst-launch-1.0 -q audiotestsrc wave=pink-noise volume=0.3 samplesperbuffer=1152 \
    num-buffers=$(((seconds + 15) * 44100 / 1152)) ! audio/x-raw,rate=44100,channels=2 ! audioconvert \
    ! lamemp3enc target=bitrate bitrate=192 cbr=true ! filesink location="$work/$side.mp3"
done

# Ticks and voluntary switches of a running process, all its threads.
usage() {
  local ticks switches=0
  ticks=$(awk '{print $14 + $15}' "/proc/$1/stat")
  for s in /proc/"$1"/task/*/status; do
    switches=$((switches + $(awk '/^voluntary_ctxt_switches/ {print $2}' "$s")))
  done
  echo "$ticks $switches"
}

bare() {
  gst-launch-1.0 -q playbin uri="file://$work/a.mp3" >/dev/null 2>&1 &
  local p1=$!
  gst-launch-1.0 -q playbin uri="file://$work/b.mp3" >/dev/null 2>&1 &
  local p2=$!
  sleep 2
  read -r t1 s1 < <(usage $p1); read -r t2 s2 < <(usage $p2)
  sleep "$seconds"
  read -r u1 w1 < <(usage $p1); read -r u2 w2 < <(usage $p2)
  kill -INT $p1 $p2 2>/dev/null; wait $p1 $p2 2>/dev/null || true
  echo "$((u1 - t1 + u2 - t2)) $((w1 - s1 + w2 - s2))"
}

declare -a server_t server_s pipe_t pipe_s bare_t bare_s
for r in $(seq "$rounds"); do
  read -r t s < <(VANTREL_AUDIO_SINK="$server_path" "$bench" decks "$seconds" "$work/a.mp3" "$work/b.mp3" | tail -n 1)
  server_t+=("$t"); server_s+=("$s")
  read -r t s < <(bare); bare_t+=("$t"); bare_s+=("$s")
  read -r t s < <(VANTREL_AUDIO_SINK="$pipeline_path" "$bench" decks "$seconds" "$work/a.mp3" "$work/b.mp3" | tail -n 1)
  pipe_t+=("$t"); pipe_s+=("$s")
  echo "round $r: decks on the server ${server_t[-1]} ticks ${server_s[-1]} switches;" \
    "two playbins ${bare_t[-1]} / ${bare_s[-1]}; decks in the pipeline ${pipe_t[-1]} / ${pipe_s[-1]}"
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }
st=$(median "${server_t[@]}"); ss=$(median "${server_s[@]}")
pt=$(median "${pipe_t[@]}"); ps=$(median "${pipe_s[@]}")
bt=$(median "${bare_t[@]}"); bs=$(median "${bare_s[@]}")
printf 'both decks, %d s, medians of %d rounds (ticks, voluntary switches):\n' "$seconds" "$rounds"
printf '  server path %s, %s; in-pipeline path %s, %s; two bare playbins %s, %s\n' "$st" "$ss" "$pt" "$ps" "$bt" "$bs"
printf '  ratio to the playbins: server path %.2fx ticks, %.2fx switches (goal at most 1.0); in-pipeline %.2fx, %.2fx\n' \
  "$(echo "$st / $bt" | bc -l)" "$(echo "$ss / $bs" | bc -l)" "$(echo "$pt / $bt" | bc -l)" "$(echo "$ps / $bs" | bc -l)"
