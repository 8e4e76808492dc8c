#!/usr/bin/env bash
# Where playing costs, thread by thread: Vantrel (offscreen, the jukebox playing) and a bare
# gst-launch-1.0 playbin play the same 60-second 192 kb/s MP3 into one private PulseAudio
# null sink, interleaved round by round. For each thread: wake-ups (voluntary context
# switches) per second and CPU as % of one core, from /proc/<pid>/task/*/{status,schedstat}
# (nanoseconds, finer than the 10 ms ticks of stat). The pipeline threads (the pulse main
# loop, the decoder, playsink's queue) are summed apart from the program's own threads.
# Usage: bench/players_threads.sh [rounds] [seconds measured]   (from a build folder)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
rounds=${1:-3}
window=${2:-15}
warmup=4
vantrel="$here/../program/vantrel"
[ -x "$vantrel" ] || { echo "no $vantrel: build the vantrel target first" >&2; exit 2; }
root=$(git -C "$here" rev-parse --show-toplevel 2>/dev/null || echo "$here/../../..")
source "$root/scripts/benchsession.sh"
start_sound_session threads

mp3="$work/music.mp3"
gst-launch-1.0 -q audiotestsrc wave=pink-noise volume=0.3 samplesperbuffer=1152 \
  num-buffers=$((60 * 44100 / 1152)) ! audio/x-raw,rate=44100,channels=2 ! audioconvert \
  ! lamemp3enc target=bitrate bitrate=192 cbr=true ! filesink location="$mp3"
mkdir -p "$work/home"
find "$(dirname "$vantrel")" -maxdepth 1 -type f ! -name vantrel -exec cp {} "$work/home/" \;
rm -f "$work/home/ardane.wav" # no start-up sound: the window measures the track alone
printf '"%s"\r\n' "$mp3" > "$work/home/Registry.dat"

snapshot() { # pid -> "tid name wakes cpu_ns" per thread
  local t
  for t in /proc/"$1"/task/*; do
    echo "$(basename "$t") $(tr ' ' _ < "$t/comm") $(awk '/^voluntary_ctxt/ {print $2}' "$t/status") $(awk '{print $1}' "$t/schedstat")"
  done 2>/dev/null | sort
}

measure() { # name round
  local pid
  case "$1" in
    vantrel) QT_QPA_PLATFORM=offscreen VANTREL_HOME="$work/home" exec "$vantrel" ;;
    playbin) exec gst-launch-1.0 -q playbin uri="file://$mp3" ;;
  esac >/dev/null 2>&1 &
  pid=$!
  sleep "$warmup"
  snapshot "$pid" > "$work/s1"
  sleep "$window"
  snapshot "$pid" > "$work/s2"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$1, round $2:"
  join "$work/s1" "$work/s2" | awk -v s="$window" -v who="$1" -v out="$work/rows.$1" '
    { w = ($6 - $3) / s; c = ($7 - $4) / 1e7 / s
      pipe = ($2 ~ /threaded-ml|parse|dec|aqueue|:src|:sink/)
      if (pipe) { pw += w; pc += c } else { ow += w; oc += c }
      if (w >= 0.5 || c >= 0.005) printf "  %-18s %7.1f wakes/s %7.3f %%\n", $2, w, c }
    END { printf "  %-18s %7.1f wakes/s %7.3f %%\n  %-18s %7.1f wakes/s %7.3f %%\n", "pipeline threads", pw, pc, "other threads", ow, oc
          printf "%f %f %f %f\n", pw, pc, ow, oc >> out }'
}

for round in $(seq "$rounds"); do
  for p in vantrel playbin; do measure "$p" "$round"; done
done

median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
col() { cut -d' ' -f"$2" "$work/rows.$1" | median; }
echo
printf '%-8s %22s %22s\n' median "pipeline wakes/s, cpu %" "other wakes/s, cpu %"
for p in vantrel playbin; do
  printf '%-8s %12.1f %9.3f %12.1f %9.3f\n' "$p" "$(col "$p" 1)" "$(col "$p" 2)" "$(col "$p" 3)" "$(col "$p" 4)"
done
printf 'Vantrel pipeline / playbin pipeline: cpu %.2f, wakes %.2f\n' \
  "$(echo "$(col vantrel 2) / $(col playbin 2)" | bc -l)" "$(echo "$(col vantrel 1) / $(col playbin 1)" | bc -l)"
