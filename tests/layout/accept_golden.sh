#!/bin/sh
# Accepts the workrl.dat files that the golden tests wrote beside their references (*.out) as the new
# references, so that the change shows in the diff.
cd "$(dirname "$0")/golden" || exit 1
for out in *.out; do
    [ -e "$out" ] || continue
    mv "$out" "${out%.out}"
    echo "accepted ${out%.out}"
done
