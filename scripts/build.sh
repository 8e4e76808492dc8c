#!/usr/bin/env bash
# Usage: scripts/build.sh [Release|RelWithDebInfo|Debug|Asan]
# Installs what is missing, then configures and builds into build/<type>.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
type=${1:-RelWithDebInfo}
bash "$root/scripts/deps.sh"
dir="$root/build/${type,,}"
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE="$type" >/dev/null
cmake --build "$dir" -j"$(nproc)"
echo "$dir"
