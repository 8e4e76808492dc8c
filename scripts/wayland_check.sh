#!/usr/bin/env bash
# Usage: scripts/wayland_check.sh [vantrel executable]
# Starts Vantrel under a headless Weston twice, in a private runtime and state folder:
#  - with XWayland: it must run on X11 (its window is an X client) and say nothing of Wayland;
#  - without: it must run natively on Wayland and log once what Wayland cannot honour.
# Each run must keep going for a few seconds and end cleanly on SIGTERM. Needs no display
# of its own; without an argument the RelWithDebInfo program is built and used.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh" --wayland >&2
exe=${1:-$(bash "$root/scripts/build.sh" RelWithDebInfo vantrel | tail -n 1)/program/vantrel}
[ -x "$exe" ] || { echo "no program at $exe" >&2; exit 1; }

work=$(mktemp -d /tmp/vantrel-wayland.XXXXXX)
weston_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [ -f "$work/program.log" ] && sed 's/^/  program: /' "$work/program.log" >&2; exit 1; }

# One Weston; with "--xwayland" it also serves X11 clients. Sets WESTON_DISPLAY (the X11
# display, or "").
start_weston() {
  local name=$1 extra=${2:-}
  export XDG_RUNTIME_DIR="$work/run-$name"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  weston --backend=headless-backend.so --socket=vantrel-wayland --idle-time=0 $extra \
    --log="$work/weston-$name.log" &
  weston_pid=$!
  for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/vantrel-wayland" ] && break
    sleep 0.1
  done
  [ -S "$XDG_RUNTIME_DIR/vantrel-wayland" ] || fail "weston ($name) did not start: $(tail -5 "$work/weston-$name.log")"
  WESTON_DISPLAY=""
  if [ -n "$extra" ]; then
    for _ in $(seq 100); do
      WESTON_DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston-$name.log" | head -n 1)
      [ -n "$WESTON_DISPLAY" ] && break
      sleep 0.1
    done
    [ -n "$WESTON_DISPLAY" ] || fail "XWayland did not start: $(tail -5 "$work/weston-$name.log")"
  fi
}

stop_weston() {
  kill "$weston_pid" 2>/dev/null || true
  wait "$weston_pid" 2>/dev/null || true
  weston_pid=""
}

# Runs the program for a while in the current Weston; leaves its output in program.log.
run_program() {
  local display=$1
  env -u QT_QPA_PLATFORM -u DBUS_SESSION_BUS_ADDRESS \
    WAYLAND_DISPLAY=vantrel-wayland DISPLAY="$display" XDG_STATE_HOME="$work/state" \
    VANTREL_AUDIO_SINK="fakesink sync=true" ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" "$exe" >"$work/program.log" 2>&1 &
  program_pid=$!
  sleep 8
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended by itself"
}

end_program() {
  kill -TERM "$program_pid"
  local status=0
  for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$program_pid" 2>/dev/null && fail "SIGTERM did not end the program"
  wait "$program_pid" || status=$?
  program_pid=""
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

limits="Running natively on Wayland"
# XWayland makes its socket there and fails without the folder (a machine that never ran X).
[ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix

start_weston xwayland --xwayland
run_program "$WESTON_DISPLAY"
xwininfo -display "$WESTON_DISPLAY" -root -tree | grep -q 'VANTREL TIME MACHINE' \
  || fail "no Vantrel window among XWayland's clients"
grep -q "$limits" "$work/program.log" && fail "spoke of Wayland while on X11"
end_program
stop_weston
echo "with XWayland: runs on X11, ends cleanly"

start_weston wayland
run_program ""
[ "$(grep -c "$limits" "$work/program.log")" -eq 1 ] || fail "the Wayland limits were not logged exactly once"
grep "$limits" "$work/program.log" | sed 's/^/  logged: /'
end_program
stop_weston
echo "Wayland alone: runs natively, logged its limits once, ends cleanly"
