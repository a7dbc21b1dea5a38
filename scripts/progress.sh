# Shared by the scripts that build and test: a long step shown as progress, its whole output kept in a
# log, and the test run. Sourced, not run.
#
# On a terminal the progress is one line rewritten in place; otherwise (a CI log, a pipe) a line is
# printed at every tenth of the steps.

# Runs the command with its output appended to the log and shows the build's step counter (ninja's
# "[n/N]" lines) after the label. Returns the command's status.
progress_run() {
  local label="$1" log="$2"
  shift 2
  local tty=0
  [ -t 1 ] && tty=1
  local line step total percent next=0 shown=0 steps=0
  local status
  "$@" 2>&1 | tee -a "$log" | {
    while IFS= read -r line; do
      [[ "$line" =~ ^\[([0-9]+)/([0-9]+)\] ]] || continue
      step=${BASH_REMATCH[1]}
      total=${BASH_REMATCH[2]}
      [ "$total" -gt 0 ] || continue
      # A new run of ninja (cmake checking its files first) counts its own steps.
      [ "$total" = "$steps" ] || next=0
      steps=$total
      percent=$((100 * step / total))
      if [ "$tty" = 1 ]; then
        printf '\r%s: step %d of %d (%d %%)' "$label" "$step" "$total" "$percent"
        shown=1
      elif [ "$percent" -ge "$next" ]; then
        printf '%s: step %d of %d (%d %%)\n' "$label" "$step" "$total" "$percent"
        next=$(((percent / 10 + 1) * 10))
      fi
    done
    [ "$shown" = 0 ] || printf '\n'
  } && status=${PIPESTATUS[0]} || status=${PIPESTATUS[0]}
  return "$status"
}

# Installs what is missing (setup.sh) and builds (build.sh with the given targets) with the progress
# shown and the whole output in the log; when that fails, shows the end of the log and returns 1.
setup_and_build() {
  local root="$1" log="$2"
  shift 2
  : >"$log"
  if ! progress_run "QUENZEL: build" "$log" \
    bash -c 'root="$1"; shift; bash "$root/scripts/setup.sh" && bash "$root/scripts/build.sh" "$@"' _ "$root" "$@"; then
    tail -n 30 "$log"
    echo "QUENZEL: the build failed; the whole log is in $log."
    return 1
  fi
}

# True when skipped tests fail the run (CI sets QUENZEL_KEINE_AUSLASSUNG=1): there every font,
# program and display a test needs is installed, so a skip can only hide a test that did not run.
no_skips_allowed() {
  [ -n "${QUENZEL_KEINE_AUSLASSUNG:-}" ] && [ "${QUENZEL_KEINE_AUSLASSUNG}" != 0 ]
}

# Runs ctest (the arguments) in the current folder with its own progress on stdout and a copy in
# the log. With QUENZEL_KEINE_AUSLASSUNG set, a test that skipped fails the run; a disabled test does
# not count.
run_ctest() {
  local log="$1"
  shift
  local status
  "$@" 2>&1 | tee "$log" && status=${PIPESTATUS[0]} || status=${PIPESTATUS[0]}
  if no_skips_allowed; then
    local skipped
    skipped=$(grep -E '\(Skipped\)[[:space:]]*$' "$log" || true)
    if [ -n "$skipped" ]; then
      echo "QUENZEL: these tests skipped, and QUENZEL_KEINE_AUSLASSUNG allows no skip:"
      echo "$skipped"
      [ "$status" != 0 ] || status=1
    fi
  fi
  return "$status"
}
