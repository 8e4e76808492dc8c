#!/usr/bin/env bash
# What steady playback costs beside other players: Vantrel (dashboard shown under Xvfb),
# a bare gst-launch-1.0 playbin, mpg123 and Audacious (headless) play the same 30-second
# 192 kb/s MP3 into one private PulseAudio null sink, interleaved round by round. Each is
# measured with `perf stat -p` over a window that starts after a warm-up, so start-up is
# left out: CPU time (task-clock), wake-ups (the voluntary context switches of all its
# threads: a thread that sleeps and is woken counts one, and unlike all context switches
# this does not grow when other work on the machine preempts it) and peak memory (VmHWM). Then Vantrel idle (empty playlist, dashboard shown), and start-up to the
# first sound side by side with playbin (bench/startup_bench).
# Usage: bench/players_bench.sh [rounds] [seconds measured]   (from a build folder)
#   Build a RelWithDebInfo tree for figures: the ASan build costs several times more.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
rounds=${1:-3}
window=${2:-20}
warmup=${VANTREL_BENCH_WARMUP:-4}
vantrel="$here/../program/vantrel"
[ -x "$vantrel" ] || { echo "no $vantrel: build the vantrel target first" >&2; exit 2; }

# The players to compare with are only needed here, so they are installed here.
missing=()
command -v mpg123 >/dev/null || missing+=(mpg123)
command -v audacious >/dev/null || missing+=(audacious audacious-plugins)
command -v Xvfb >/dev/null || missing+=(xvfb)
command -v perf >/dev/null || missing+=(linux-perf)
command -v bc >/dev/null || missing+=(bc)
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing ${missing[*]}" >&2
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null
fi

source "$(git -C "$here" rev-parse --show-toplevel 2>/dev/null || echo "$here/../../..")/scripts/benchsession.sh"
start_bench_session players

# One program folder playing the MP3, one with an empty playlist; no start-up sound, so the
# window measures the track alone.
mp3="$work/music.mp3"
gst-launch-1.0 -q audiotestsrc wave=pink-noise volume=0.3 samplesperbuffer=1152 \
  num-buffers=$((30 * 44100 / 1152)) ! audio/x-raw,rate=44100,channels=2 ! audioconvert \
  ! lamemp3enc target=bitrate bitrate=192 cbr=true ! filesink location="$mp3"
for home in "$work/playing" "$work/idle"; do
  copy_program_folder "$(dirname "$vantrel")" "$home"
  rm -f "$home/ardane.wav"
done
printf '"%s"\r\n' "$mp3" > "$work/playing/Registry.dat"
: > "$work/idle/Registry.dat"
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" # Audacious's own state

start_player() { # name -> pid of the process to measure (each branch execs it)
  case "$1" in
    vantrel) VANTREL_HOME="$work/playing" exec "$vantrel" ;;
    idle) VANTREL_HOME="$work/idle" exec "$vantrel" ;;
    playbin) exec gst-launch-1.0 -q playbin uri="file://$mp3" ;;
    mpg123) exec mpg123 -q -o pulse "$mp3" ;;
    audacious) exec env -u DISPLAY audacious -H "$mp3" ;;
  esac >/dev/null 2>&1 &
  echo $!
}

wakes() { # pid -> voluntary context switches of its threads so far
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {n += $2} END {print n + 0}'
}

# name round -> a row: CPU % of one core, wake-ups per second, peak MiB
measure() {
  local pid stat cpu_ms switches peak woken
  pid=$(start_player "$1")
  sleep "$warmup"
  stat="$work/stat.$1.$2"
  woken=$(wakes "$pid")
  perf stat -x, -e task-clock -p "$pid" -o "$stat" -- sleep "$window" >/dev/null 2>&1 || true
  switches=$(( $(wakes "$pid") - woken ))
  peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  cpu_ms=$(awk -F, '$3 == "task-clock" {print $1}' "$stat")
  local cpu wake mib
  cpu=$(echo "${cpu_ms:-0} / 10 / $window" | bc -l)
  wake=$(echo "${switches:-0} / $window" | bc -l)
  mib=$(echo "${peak:-0} / 1024" | bc -l)
  printf '%-10s %5d %8.2f %10.1f %10.1f\n' "$1" "$2" "$cpu" "$wake" "$mib"
  echo "$cpu $wake $mib" >> "$work/rows.$1"
  sleep 1
}

players=(vantrel playbin mpg123 audacious idle)
printf 'Playing a 30-second MP3 (192 kb/s); %d s measured after %d s; %d rounds.\n' "$window" "$warmup" "$rounds"
printf '%-10s %5s %8s %10s %10s\n' what round "cpu %" "wakes/s" "peak MiB"
for round in $(seq "$rounds"); do
  for p in "${players[@]}"; do measure "$p" "$round"; done
done

# Medians: other work on the machine only ever adds to a run's figures.
median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
col() { cut -d' ' -f"$2" "$work/rows.$1" | median; }
echo
printf '%-10s %8s %10s %10s %12s %12s\n' median "cpu %" "wakes/s" "peak MiB" "cpu ratio" "wake ratio"
for p in "${players[@]}"; do
  ratio="" wratio=""
  if [ "$p" != vantrel ] && [ "$p" != idle ]; then
    ratio=$(printf '%.2f' "$(echo "$(col vantrel 1) / $(col "$p" 1)" | bc -l)")
    wratio=$(printf '%.2f' "$(echo "$(col vantrel 2) / $(col "$p" 2)" | bc -l)")
  fi
  printf '%-10s %8.2f %10.1f %10.1f %12s %12s\n' "$p" "$(col "$p" 1)" "$(col "$p" 2)" "$(col "$p" 3)" "$ratio" "$wratio"
done
echo "(ratios are Vantrel playing over each player)"

if [ -x "$here/startup_bench" ]; then
  echo
  echo "Start-up to the first sound, beside playbin (offscreen):"
  QT_QPA_PLATFORM=offscreen "$here/startup_bench" "$vantrel" "$((rounds * 2 + 1))"
else
  echo "(build the startup_bench target for the start-up figures)"
fi
