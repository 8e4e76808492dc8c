#!/usr/bin/env bash
# What steady playback costs beside other players: Vantrel (dashboard shown under Xvfb),
# a bare gst-launch-1.0 playbin, mpg123 and Audacious (headless) play the same 30-second
# 192 kb/s MP3 into one private PulseAudio null sink, interleaved round by round ("chain",
# asked by name: a hand-built decode chain with Vantrel's output, no playbin). Each is
# measured with `perf stat -p` over a window that starts after a warm-up, so start-up is
# left out: CPU time (task-clock), wake-ups (the voluntary context switches of all its
# threads: a thread that sleeps and is woken counts one, and unlike all context switches
# this does not grow when other work on the machine preempts it) and peak memory (VmHWM).
# For Vantrel also its UI thread alone (the process's first thread: CPU from its schedstat,
# in nanoseconds, and its wake-ups). Then Vantrel idle (empty playlist, dashboard shown),
# and start-up to the first sound side by side with playbin (bench/startup_bench).
# Usage: bench/players_bench.sh [rounds] [seconds measured]   (from a build folder)
#   Build a RelWithDebInfo tree for figures: the ASan build costs several times more.
#   VANTREL_BENCH_BASELINE=<another vantrel> plays it too, as "baseline", in every round,
#   and hands it to the start-up bench.
#   VANTREL_BENCH_PLAYERS="vantrel audacious ..." measures only those (idle is a player).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
rounds=${1:-4}
window=${2:-20}
warmup=${VANTREL_BENCH_WARMUP:-4}
vantrel="$here/../program/vantrel"
baseline=${VANTREL_BENCH_BASELINE:-}
[ -x "$vantrel" ] || { echo "no $vantrel: build the vantrel target first" >&2; exit 2; }
[ -z "$baseline" ] || [ -x "$baseline" ] || { echo "no $baseline to compare with" >&2; exit 2; }
[ "$rounds" -ge 4 ] || echo "(fewer than 4 rounds: a quick look, not figures to report)" >&2
root=$(git -C "$here" rev-parse --show-toplevel 2>/dev/null || echo "$here/../../..")

# The players to compare with, perf and the display are the benchmarks' own dependencies.
bash "$root/scripts/deps.sh" --bench >&2

source "$root/scripts/benchsession.sh"
start_bench_session players

# One program folder playing the MP3, one with an empty playlist; no start-up sound, so the
# window measures the track alone.
mp3="$work/music.mp3"
gst-launch-1.0 -q audiotestsrc wave=pink-noise volume=0.3 samplesperbuffer=1152 \
  num-buffers=$((30 * 44100 / 1152)) ! audio/x-raw,rate=44100,channels=2 ! audioconvert \
  ! lamemp3enc target=bitrate bitrate=192 cbr=true ! filesink location="$mp3"
for home in "$work/playing" "$work/idle" "$work/baseline"; do
  copy_program_folder "$(dirname "$vantrel")" "$home"
  rm -f "$home/ardane.wav"
done
printf '"%s"\r\n' "$mp3" > "$work/playing/Registry.dat"
cp "$work/playing/Registry.dat" "$work/baseline/Registry.dat"
: > "$work/idle/Registry.dat"
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" # Audacious's own state

start_player() { # name -> pid of the process to measure (each branch execs it)
  case "$1" in
    vantrel) VANTREL_HOME="$work/playing" exec "$vantrel" ;;
    idle) VANTREL_HOME="$work/idle" exec "$vantrel" ;;
    baseline) VANTREL_HOME="$work/baseline" exec "$baseline" ;;
    playbin) exec gst-launch-1.0 -q playbin uri="file://$mp3" ;;
    chain) # the floor of a hand-built pipeline: no playbin, the same output as Vantrel's
      exec gst-launch-1.0 -q filesrc location="$mp3" ! decodebin ! audioconvert ! audioresample \
        ! audiobuffersplit output-buffer-duration=1/2 ! pulsesink buffer-time=1500000 latency-time=500000 ;;
    mpg123) exec mpg123 -q -o pulse "$mp3" ;;
    audacious) exec env -u DISPLAY audacious -H "$mp3" ;;
  esac >/dev/null 2>&1 &
  echo $!
}

wakes() { # pid -> voluntary context switches of its threads so far
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {n += $2} END {print n + 0}'
}

ui_thread() { # pid -> "cpu_ns wakes" of its first thread, Vantrel's UI thread
  echo "$(awk '{print $1}' "/proc/$1/task/$1/schedstat" 2>/dev/null || echo 0)" \
    "$(awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$1/task/$1/status" 2>/dev/null || echo 0)"
}

is_vantrel() { [ "$1" = vantrel ] || [ "$1" = idle ] || [ "$1" = baseline ]; }

# name round -> a row: CPU % of one core, wake-ups per second, peak MiB, and for Vantrel the
# UI thread's CPU % and wake-ups per second
measure() {
  local pid stat cpu_ms switches peak woken ui0 ui1
  pid=$(start_player "$1")
  sleep "$warmup"
  stat="$work/stat.$1.$2"
  woken=$(wakes "$pid")
  ui0=$(ui_thread "$pid")
  perf stat -x, -e task-clock -p "$pid" -o "$stat" -- sleep "$window" >/dev/null 2>&1 || true
  ui1=$(ui_thread "$pid")
  switches=$(( $(wakes "$pid") - woken ))
  peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  cpu_ms=$(awk -F, '$3 == "task-clock" {print $1}' "$stat")
  local cpu wake mib ui_cpu ui_wake
  cpu=$(echo "${cpu_ms:-0} / 10 / $window" | bc -l)
  wake=$(echo "${switches:-0} / $window" | bc -l)
  mib=$(echo "${peak:-0} / 1024" | bc -l)
  read -r ui_cpu ui_wake < <(echo "$ui0 $ui1" | awk -v s="$window" '{printf "%f %f\n", ($3 - $1) / 1e7 / s, ($4 - $2) / s}')
  if is_vantrel "$1"; then
    printf '%-10s %5d %8.2f %10.1f %10.1f %9.3f %9.1f\n' "$1" "$2" "$cpu" "$wake" "$mib" "$ui_cpu" "$ui_wake"
  else
    printf '%-10s %5d %8.2f %10.1f %10.1f %9s %9s\n' "$1" "$2" "$cpu" "$wake" "$mib" - -
  fi
  echo "$cpu $wake $mib $ui_cpu $ui_wake" >> "$work/rows.$1"
  sleep 1
}

if [ -n "${VANTREL_BENCH_PLAYERS:-}" ]; then
  read -r -a players <<< "$VANTREL_BENCH_PLAYERS"
else
  players=(vantrel playbin mpg123 audacious idle)
fi
[ -n "$baseline" ] && players=(vantrel baseline "${players[@]/vantrel}")
players=(${players[@]}) # drops the empty word left where vantrel was
printf 'Playing a 30-second MP3 (192 kb/s); %d s measured after %d s; %d rounds.\n' "$window" "$warmup" "$rounds"
printf '%-10s %5s %8s %10s %10s %9s %9s\n' what round "cpu %" "wakes/s" "peak MiB" "UI cpu %" "UI wakes"
for round in $(seq "$rounds"); do
  for p in "${players[@]}"; do measure "$p" "$round"; done
done

# Medians: other work on the machine only ever adds to a run's figures.
median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
col() { cut -d' ' -f"$2" "$work/rows.$1" | median; }
# Each round's Vantrel over the other player in the same round, then their median: a load
# that comes and goes bends one round, not the figure.
round_ratio() { # player column
  paste -d' ' <(cut -d' ' -f"$2" "$work/rows.vantrel") <(cut -d' ' -f"$2" "$work/rows.$1") |
    awk '$2 > 0 {print $1 / $2}' | median
}
echo
printf '%-10s %8s %10s %10s %9s %9s %12s %12s\n' median "cpu %" "wakes/s" "peak MiB" "UI cpu %" "UI wakes" "cpu ratio" "wake ratio"
has_vantrel=0
for p in "${players[@]}"; do [ "$p" = vantrel ] && has_vantrel=1; done
for p in "${players[@]}"; do
  ratio="" wratio="" ui_cpu=- ui_wake=-
  if [ "$has_vantrel" = 1 ] && [ "$p" != vantrel ] && [ "$p" != idle ]; then
    ratio=$(printf '%.2f' "$(round_ratio "$p" 1)")
    wratio=$(printf '%.2f' "$(round_ratio "$p" 2)")
  fi
  if is_vantrel "$p"; then
    ui_cpu=$(printf '%.3f' "$(col "$p" 4)") ui_wake=$(printf '%.1f' "$(col "$p" 5)")
  fi
  printf '%-10s %8.2f %10.1f %10.1f %9s %9s %12s %12s\n' "$p" "$(col "$p" 1)" "$(col "$p" 2)" "$(col "$p" 3)" \
    "$ui_cpu" "$ui_wake" "$ratio" "$wratio"
done
echo "(ratios: Vantrel playing over each player, the median of the rounds' ratios;"
echo " goals: at most 1.0x Audacious on CPU and on wake-ups, the UI thread at most 0.15 % playing)"

if [ -x "$here/startup_bench" ]; then
  echo
  echo "Start-up to the first sound, beside playbin (offscreen):"
  QT_QPA_PLATFORM=offscreen "$here/startup_bench" "$vantrel" "$((rounds * 2 + 1))" ${baseline:+"$baseline"}
else
  echo "(build the startup_bench target for the start-up figures)"
fi
