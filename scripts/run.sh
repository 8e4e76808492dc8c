#!/usr/bin/env bash
# Installs what is missing, builds and starts Vantrel from its program folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(bash "$root/scripts/build.sh" RelWithDebInfo vantrel | tail -n 1)
exec "$dir/program/vantrel" "$@"
