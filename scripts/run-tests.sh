#!/usr/bin/env bash
# Installs what is missing (test tools too), builds, and runs every test: unit,
# GUI, package and end-to-end tests on the normal build, then the unit tests
# and the clock's end-to-end tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then each fuzz target for a few seconds. Exits
# non-zero on any failure.
set -uo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
bash "$ROOT/scripts/install-deps.sh" --tests || exit 1

status=0
SANITIZED_E2E='e2e_test_(clock_|layer_|theme_render)'
# The customizer's tests need its program; the wake test measures 100 ms steps,
# which the sanitizer build is too slow to keep.
NOT_SANITIZED_E2E='e2e_test_clock_(customize|hover_wake)'
FUZZ_SECONDS=5
bash "$ROOT/scripts/build.sh" || exit 1
(cd "$ROOT/build" && ctest --output-on-failure -j2 -LE e2e) || status=1
(cd "$ROOT/build" && ctest --output-on-failure -L e2e) || status=1

cmake -S "$ROOT" -B "$ROOT/build-sanitize" -DCMAKE_BUILD_TYPE=Debug \
    -DTIKLOOM_SANITIZE=ON -DTIKLOOM_UNIT_TESTS_ONLY=OFF >/dev/null || exit 1
# The layer surface's tests bring their own Wayland clients.
cmake --build "$ROOT/build-sanitize" -j2 --target unit_tests tikloom tikloom-theme program_folder \
    virtual_pointer click_target || exit 1
(cd "$ROOT/build-sanitize" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j2 -L unit) || status=1
# The clock's end-to-end tests once more on the sanitizer build of the
# programs (the customizer's own tests stay on the normal build).
(cd "$ROOT/build-sanitize" && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -L e2e -R "$SANITIZED_E2E" -E "$NOT_SANITIZED_E2E") || status=1

# Fuzzing: each target for a short, fixed time, to catch regressions.
bash "$ROOT/scripts/fuzz.sh" "$FUZZ_SECONDS" || status=1

if [ $status -eq 0 ]; then echo "All test suites passed."; else echo "Some tests FAILED."; fi
exit $status
