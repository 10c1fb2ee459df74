#!/usr/bin/env bash
# Runs a Windows test program through Wine. Under load Wine now and then fails to start a program at
# all: it ends at once, non-zero, having written nothing. GoogleTest's main always writes first, so a
# run without a byte of output never reached the test; it is started once more, and says so. A test
# that ran is never repeated.
set -u
output=$(mktemp)
trap 'rm -f "$output"' EXIT
wine "$@" >"$output" 2>&1
status=$?
if [ "$status" -ne 0 ] && [ ! -s "$output" ]; then
  echo "launch.sh: the program ended with $status before it wrote anything; starting it once more" >&2
  wine "$@" >"$output" 2>&1
  status=$?
fi
cat "$output"
exit "$status"
