#!/usr/bin/env bash
# Usage: scripts/build.sh [Release|RelWithDebInfo|Debug|Asan] [target...]
# Installs what is missing, then configures and builds into build/<type> (only the targets
# named, else everything). Progress goes to the terminal; the last line of standard output
# is the build folder. VANTREL_TEST_DEPS=1 also installs what the tests need.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
type=${1:-RelWithDebInfo}
shift || true
if [ "${VANTREL_TEST_DEPS:-0}" = 1 ]; then
  bash "$root/scripts/deps.sh" --test >&2
else
  bash "$root/scripts/deps.sh" >&2
fi
dir="$root/build/${type,,}"
# Paths relative to the checkout, so another clone of the same sources hits the cache.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE="$type" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$dir" -j"$(nproc)" "${targets[@]}" >&2
echo "$dir"
