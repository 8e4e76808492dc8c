#!/usr/bin/env bash
# Usage: scripts/package.sh [output folder]
# Builds the program (RelWithDebInfo, stripped into the package) and makes the Debian
# package vantrel_<version>_<arch>.deb with CPack, then checks it with lintian. The last
# line of standard output is the package's path (by default in build/package/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh" --package >&2
dir=$(bash "$root/scripts/build.sh" RelWithDebInfo vantrel | tail -n 1)
out=$(realpath -m "${1:-$root/build/package}")
mkdir -p "$out"
rm -f "$out"/vantrel_*.deb
cpack --config "$dir/CPackConfig.cmake" -B "$out" >&2
rm -rf "$out/_CPack_Packages"
deb=$(ls "$out"/vantrel_*.deb)
lintian --fail-on error "$deb" >&2 || {
  echo "lintian found errors in $deb" >&2
  exit 1
}
echo "$deb"
