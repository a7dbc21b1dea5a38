#!/usr/bin/env bash
# Sets up, builds the programs and starts the contour editor in its program folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$root/build"
log="$root/build/start.log"
echo "QUENZEL: installing what is missing and building the programs into build/bin (details in build/start.log) ..."
if ! { bash "$root/scripts/setup.sh" && bash "$root/scripts/build.sh" suite; } >"$log" 2>&1; then
  tail -n 30 "$log"
  echo "QUENZEL: the build failed; the whole log is in $log."
  exit 1
fi
exec "$root/build/bin/VEL3" velt
