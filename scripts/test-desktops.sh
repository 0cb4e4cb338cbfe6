#!/usr/bin/env bash
# The clock in a headless GNOME session (tests/desktops/), too slow for the
# main test run: GNOME Shell starts once per session end it tests. Installs
# what is missing and builds first, unless given a program folder already
# built. KWin's and sway's sessions are quick and run with the other
# end-to-end tests. Exits non-zero on any failure.
# Usage: scripts/test-desktops.sh [PROGRAM_FOLDER]
set -uo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
FOLDER=${1:-}
if [ -z "$FOLDER" ]; then
    bash "$ROOT/scripts/install-deps.sh" --tests || exit 1
    bash "$ROOT/scripts/build.sh" || exit 1
    FOLDER=$ROOT/build/bin
fi

passed=0
failed=0
for test in "$ROOT"/tests/desktops/test_*.sh; do
    echo "--- $(basename "$test")"
    if bash "$test" "$FOLDER"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
    fi
done
echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
