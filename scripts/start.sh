#!/usr/bin/env bash
# Sets up, builds and starts the contour editor in its program folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
if [ -x "$root/build/bin/VEL3" ]; then
  exec "$root/build/bin/VEL3" velt
fi
echo "Built into $root/build/bin."
