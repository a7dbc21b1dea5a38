#!/usr/bin/env bash
# Configures and builds the whole suite into build/; the programs land in build/bin.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
extra=()
[ "${CI:-}" = "true" ] && extra+=(-DQUENZEL_WERROR=ON)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra[@]}"
cmake --build build --parallel "$(nproc)"
