#!/usr/bin/env bash
# Builds the suite with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/ and runs
# every test there (with QUENZEL_KEINE_AUSLASSUNG set, a test that skipped fails the run).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUENZEL_SANITIZE=ON
cmake --build build-sanitize --parallel "${JOBS:-$(nproc)}"
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build-sanitize
source "$root/scripts/progress.sh"
run_ctest "$root/build-sanitize/ctest.log" \
  env QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "${JOBS:-$(nproc)}" --timeout 900
