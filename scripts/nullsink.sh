# Sourced: start_null_sink starts a private PulseAudio server with a null sink named
# vantrel_null on its own socket (the user's own sound server is never touched) and
# exports PULSE_SERVER and VANTREL_NULL_SINK; stop_null_sink stops only that server.
start_null_sink() {
  pulse_dir=$(mktemp -d /tmp/vantrel-pulse.XXXXXX)
  # PULSE_STATE_PATH keeps what modules such as stream-restore remember in the private folder.
  export XDG_RUNTIME_DIR="$pulse_dir" PULSE_RUNTIME_PATH="$pulse_dir" PULSE_STATE_PATH="$pulse_dir" HOME="${HOME:-/root}"
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --log-target=file:"$pulse_dir/log" \
    -L "module-native-protocol-unix socket=$pulse_dir/native auth-anonymous=1" \
    -L "module-null-sink sink_name=vantrel_null rate=44100 channels=2" \
    -L "module-always-sink" >/dev/null 2>&1 &
  pulse_pid=$!
  export PULSE_SERVER="unix:$pulse_dir/native"
  for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
  if pactl info >/dev/null 2>&1; then
    pactl set-default-sink vantrel_null
    export VANTREL_NULL_SINK=vantrel_null
  else
    echo "warning: the PulseAudio null sink did not start" >&2
  fi
}

stop_null_sink() {
  if [ -n "${pulse_pid:-}" ]; then
    kill "$pulse_pid" 2>/dev/null && wait "$pulse_pid" 2>/dev/null
  fi
  [ -n "${pulse_dir:-}" ] && rm -rf "$pulse_dir"
  pulse_pid=""
}
