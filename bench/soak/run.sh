#!/usr/bin/env bash
# The soak: the jukebox in shuffle and continuous mode over 1-3 s tracks while the auto DJ
# mixes two lists of 4 s tracks (shorter than its 10-s hand-over, so the decks reload every
# few seconds), with the DJ panel and the VU meter shown under Xvfb, into a private
# PulseAudio null sink. Every interval it prints open descriptors, resident memory and CPU;
# at the end the growth after the first minute. Goal: descriptors flat, memory growth
# under 5 MB after the first minute.
# Usage: bench/soak_bench.sh [minutes] [interval seconds]   (from a build folder; 45 and 30 by default)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
minutes=${1:-45}
interval=${2:-30}
bench="$here/soak_bench"
[ -x "$bench" ] || { echo "no $bench: build the soak_bench target first" >&2; exit 2; }
source "$(git -C "$here" rev-parse --show-toplevel 2>/dev/null || echo "$here/../../..")/scripts/benchsession.sh"
start_bench_session soak
export VANTREL_HOME="$work/home"
copy_program_folder "$here/../program" "$VANTREL_HOME"

tone() { # file seconds frequency
  gst-launch-1.0 -q audiotestsrc freq="$3" volume=0.3 samplesperbuffer=1152 num-buffers=$(($2 * 44100 / 1152)) \
    ! audio/x-raw,rate=44100,channels=2 ! audioconvert ! lamemp3enc target=bitrate bitrate=128 cbr=true \
    ! filesink location="$1"
}
mkdir -p "$work/juke" "$work/deckA" "$work/deckB"
: > "$VANTREL_HOME/Registry.dat"
for i in 1 2 3 4 5 6; do
  tone "$work/juke/j$i.mp3" $(((i - 1) % 3 + 1)) $((300 + 50 * i))
  printf '"%s"\r\n' "$work/juke/j$i.mp3" >> "$VANTREL_HOME/Registry.dat"
done
for i in 1 2 3 4; do
  tone "$work/deckA/a$i.mp3" 4 $((500 + 40 * i))
  tone "$work/deckB/b$i.mp3" 4 $((700 + 40 * i))
done

printf 'soak: %d min, a row every %d s\n' "$minutes" "$interval"
"$bench" "$((minutes * 60))" "$interval" "$work/deckA" "$work/deckB" 2>"$work/stderr" | tee "$work/table"
# Rows from the first minute on: descriptors and memory at that row and at the end.
awk -v first="$interval" 'NR > 1 && $1 ~ /^[0-9]+$/ {
    if (!base && $1 >= 60) { base = 1; fd0 = $2; rss0 = $3 }
    fd = $2; rss = $3; cpu += $4; n++ }
  END { if (!base) { print "run shorter than a minute: no growth figures"; exit }
        printf "after the first minute: descriptors %d -> %d, resident memory %.1f -> %.1f MiB (growth %.1f MiB, goal under 5 MB); mean CPU %.1f %%\n",
               fd0, fd, rss0, rss, rss - rss0, cpu / n }' "$work/table"
if [ -s "$work/stderr" ]; then
  echo "standard error (last lines):"
  tail -n 5 "$work/stderr"
fi
