#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer+UBSan and runs every test
# offscreen. End-to-end tests play into a PulseAudio null sink that this script starts
# (and stops again) unless VANTREL_TEST_BUILD_TYPE picks another build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
type=${VANTREL_TEST_BUILD_TYPE:-Asan}
dir=$(bash "$root/scripts/build.sh" "$type" | tail -n 1)

pulse_dir=$(mktemp -d /tmp/vantrel-pulse.XXXXXX)
pulse_pid=""
cleanup() {
  [ -n "$pulse_pid" ] && kill "$pulse_pid" 2>/dev/null && wait "$pulse_pid" 2>/dev/null
  rm -rf "$pulse_dir"
}
trap cleanup EXIT

# A private server on its own socket: it never touches the user's own sound server.
export XDG_RUNTIME_DIR="$pulse_dir" PULSE_RUNTIME_PATH="$pulse_dir" HOME="${HOME:-/root}"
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
  echo "warning: PulseAudio null sink did not start; end-to-end tests will fail" >&2
fi

export QT_QPA_PLATFORM=offscreen
cd "$dir"
ctest --output-on-failure -j"$(nproc)" --timeout 600 "$@"
