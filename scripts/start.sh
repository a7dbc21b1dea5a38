#!/usr/bin/env bash
# Sets up, builds the programs and starts the contour editor in its program folder. The set-up and the
# build show their progress; their whole output is in build/start.log.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/progress.sh"
mkdir -p "$root/build"
log="$root/build/start.log"
echo "QUENZEL: installing what is missing and building the programs into build/bin (details in build/start.log) ..."
setup_and_build "$root" "$log" suite
echo "QUENZEL: the build is done; starting the contour editor (build/bin/VEL3) ..."
exec "$root/build/bin/VEL3" velt
