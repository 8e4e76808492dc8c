#!/usr/bin/env bash
# What playing costs: CPU time and peak memory of Vantrel playing a 30-second MP3 from its
# playlist with the dashboard shown (under Xvfb), beside a bare gst-launch-1.0 playbin of
# the same file. Both play to a private PulseAudio null sink this script starts.
# Usage: bench/playback_bench.sh [runs] [seconds]   (from a build folder)
#   VANTREL_BENCH_STARTUP_SOUND=0 leaves the start-up sound out of Vantrel's program folder.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
runs=${1:-3}
seconds=${2:-30}
vantrel="$here/../program/vantrel"
[ -x "$vantrel" ] || { echo "no $vantrel: build the vantrel target first" >&2; exit 2; }
source "$(git -C "$here" rev-parse --show-toplevel 2>/dev/null || echo "$here/../../..")/scripts/benchsession.sh"
start_bench_session playback

# The program folder: the built font and sounds, the MP3 and a playlist naming it.
home="$work/home"
copy_program_folder "$(dirname "$vantrel")" "$home"
[ "${VANTREL_BENCH_STARTUP_SOUND:-1}" = 0 ] && rm -f "$home/ardane.wav"
mp3="$work/music.mp3"
gst-launch-1.0 -q audiotestsrc wave=pink-noise volume=0.3 samplesperbuffer=1152 \
  num-buffers=$((seconds * 44100 / 1152)) ! audio/x-raw,rate=44100,channels=2 ! audioconvert \
  ! lamemp3enc target=bitrate bitrate=192 cbr=true ! filesink location="$mp3"
printf '"%s"\r\n' "$mp3" > "$home/Registry.dat"

# user s, system s, peak KiB, wall s
measure() {
  local out="$work/time.$RANDOM"
  /usr/bin/time -f "%U %S %M %e" -o "$out" "$@" >/dev/null 2>&1 || true
  tail -n 1 "$out" # after a "Command exited with non-zero status" line, if any
}

printf 'Playing a %d-second MP3 (192 kb/s), %d runs each; CPU is user + system time.\n' "$seconds" "$runs"
printf '%-9s %4s %9s %9s %9s %10s\n' what run "cpu s" "wall s" "cpu %" "peak MiB"
: > "$work/vantrel"; : > "$work/playbin"
row() { # name run user system peakKiB wall
  local cpu; cpu=$(echo "$3 + $4" | bc -l)
  printf '%-9s %4d %9.2f %9.2f %9.2f %10.1f\n' "$1" "$2" "$cpu" "$6" "$(echo "100 * $cpu / $6" | bc -l)" "$(echo "$5 / 1024" | bc -l)"
  echo "$cpu $5" >> "$work/$1"
}
for run in $(seq "$runs"); do
  # Vantrel ends by the signal a second after its track has played through.
  read -r u s m e < <(VANTREL_HOME="$home" measure timeout -s TERM "$((seconds + 1))" "$vantrel")
  row vantrel "$run" "$u" "$s" "$m" "$e"
  sleep 1
  read -r u s m e < <(measure gst-launch-1.0 -q playbin uri="file://$mp3")
  row playbin "$run" "$u" "$s" "$m" "$e"
  sleep 1
done
# Medians: other work on the machine only ever adds to a run's CPU time.
median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
cpu_ours=$(cut -d' ' -f1 "$work/vantrel" | median); cpu_bare=$(cut -d' ' -f1 "$work/playbin" | median)
mem_ours=$(cut -d' ' -f2 "$work/vantrel" | median); mem_bare=$(cut -d' ' -f2 "$work/playbin" | median)
printf 'median CPU time: vantrel %.2f s, playbin %.2f s, ratio %.2f (goal: at most 2)\n' \
  "$cpu_ours" "$cpu_bare" "$(echo "$cpu_ours / $cpu_bare" | bc -l)"
printf 'median peak memory: vantrel %.1f MiB, playbin %.1f MiB, ratio %.2f\n' \
  "$(echo "$mem_ours / 1024" | bc -l)" "$(echo "$mem_bare / 1024" | bc -l)" "$(echo "$mem_ours / $mem_bare" | bc -l)"
