# Sourced by the benchmark scripts that play and show: a private PulseAudio null sink and
# an Xvfb display of their own, and a work folder, all stopped and removed again at exit.
#   start_bench_session NAME    makes $work, starts both, exports DISPLAY for Qt's xcb
#   start_sound_session NAME    makes $work and starts the null sink only (offscreen benches)
#   copy_program_folder FROM TO the built program folder's files (font, sounds), not the program
source "$(dirname "${BASH_SOURCE[0]}")/nullsink.sh"

start_sound_session() {
  work=$(mktemp -d "/tmp/vantrel-$1.XXXXXX")
  xvfb_pid=""
  trap stop_bench_session EXIT
  start_null_sink
  [ -n "${VANTREL_NULL_SINK:-}" ] || { echo "no null sink" >&2; exit 2; }
}

start_bench_session() {
  command -v Xvfb >/dev/null || { echo "Xvfb is missing: apt-get install -y xvfb" >&2; exit 2; }
  start_sound_session "$1"
  local display=99
  while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
  Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
  export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
}

stop_bench_session() {
  if [ -n "${xvfb_pid:-}" ]; then
    kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
  fi
  stop_null_sink
  if [ -n "${work:-}" ]; then rm -rf "$work"; fi
}

copy_program_folder() {
  mkdir -p "$2"
  find "$1" -maxdepth 1 -type f ! -name vantrel -exec cp {} "$2/" \;
}
