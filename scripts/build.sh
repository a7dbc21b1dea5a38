#!/usr/bin/env bash
# Configures and builds the suite into build/; the programs land in build/bin. With arguments, builds
# only those targets (for example `suite`: the programs and libraries, without the tests).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
# Warnings are errors where QUENZEL_WERROR=ON is set (CI sets it) or CI=true.
extra=()
if [ "${QUENZEL_WERROR:-}" = "ON" ] || [ "${CI:-}" = "true" ]; then
  extra+=(-DQUENZEL_WERROR=ON)
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra[@]}"
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build --parallel "$(nproc)" "${targets[@]}"
