#!/usr/bin/env bash
# Runs a validator and fails when it fails or reports any error or warning, so a
# validator that only warns (and exits 0) still stops the test.
# Usage: validate_quietly.sh COMMAND [ARGUMENTS...]
set -uo pipefail
report=$("$@" 2>&1)
status=$?
printf '%s\n' "$report"
if [ $status -ne 0 ]; then
  echo "FAIL: $1 exited with $status"
  exit 1
fi
if grep -Eiq '(^|[[:space:]])(E|W):|error|warning' <<<"$report"; then
  echo "FAIL: $1 reported an error or a warning"
  exit 1
fi
