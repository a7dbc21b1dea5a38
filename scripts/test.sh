#!/usr/bin/env bash
# Sets up, builds and runs every test of the suite. The set-up and the build show their progress; their
# whole output is in build/test.log, ctest's in build/ctest.log. With QUENZEL_KEINE_AUSLASSUNG set (CI
# sets it), a test that skipped fails the run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/progress.sh"
mkdir -p "$root/build"
log="$root/build/test.log"
echo "QUENZEL: installing what is missing and building the suite with its tests (details in build/test.log) ..."
setup_and_build "$root" "$log"
echo "QUENZEL: running the tests ..."
cd "$root/build"
run_ctest "$root/build/ctest.log" env QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 600
