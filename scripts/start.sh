#!/usr/bin/env bash
# Sets up, builds the programs and starts the contour editor in its program folder. The set-up and the
# build show their progress; their whole output is in build/start.log.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/progress.sh"
mkdir -p "$root/build"
log="$root/build/start.log"
: >"$log"
echo "QUENZEL: installing what is missing and building the programs into build/bin (details in build/start.log) ..."
if ! progress_run "QUENZEL: build" "$log" bash -c 'bash "$1/scripts/setup.sh" && bash "$1/scripts/build.sh" suite' _ "$root"; then
  tail -n 30 "$log"
  echo "QUENZEL: the build failed; the whole log is in $log."
  exit 1
fi
echo "QUENZEL: the build is done; starting the contour editor (build/bin/VEL3) ..."
exec "$root/build/bin/VEL3" velt
