#!/usr/bin/env bash
# Sets up, builds and runs every test of the suite. The set-up and the build show their progress; their
# whole output is in build/test.log, ctest's in build/ctest.log. With QUENZEL_KEINE_AUSLASSUNG set (CI
# sets it), a test that skipped fails the run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/progress.sh"
mkdir -p "$root/build"
log="$root/build/test.log"
: >"$log"
echo "QUENZEL: installing what is missing and building the suite with its tests (details in build/test.log) ..."
if ! progress_run "QUENZEL: build" "$log" bash -c 'bash "$1/scripts/setup.sh" && bash "$1/scripts/build.sh"' _ "$root"; then
  tail -n 30 "$log"
  echo "QUENZEL: the build failed; the whole log is in $log."
  exit 1
fi
echo "QUENZEL: running the tests ..."
cd "$root/build"
run_ctest "$root/build/ctest.log" env QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 600
