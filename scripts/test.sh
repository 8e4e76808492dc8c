#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer+UBSan and runs every test
# offscreen. End-to-end tests play into a PulseAudio null sink that this script starts
# and stops again. VANTREL_TEST_BUILD_TYPE picks another build type.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
type=${VANTREL_TEST_BUILD_TYPE:-Asan}
dir=$(VANTREL_TEST_DEPS=1 bash "$root/scripts/build.sh" "$type" | tail -n 1)

source "$root/scripts/nullsink.sh"
trap stop_null_sink EXIT
start_null_sink
if [ "${CI:-}" = true ] && [ -z "${VANTREL_NULL_SINK:-}" ]; then
  echo "error: CI needs the PulseAudio null sink for the end-to-end tests" >&2
  exit 1
fi

export QT_QPA_PLATFORM=offscreen
cd "$dir"
ctest --output-on-failure -j"$(nproc)" "$@"
