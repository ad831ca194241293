#!/usr/bin/env bash
# Sets up the machine, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, fuzzes each libFuzzer target briefly
# (scripts/fuzz.sh) and runs every test; the test summary comes last.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
BUILD=${BUILD_DIR:-build/test}
JOBS=${JOBS:-$(nproc)}
# Unoptimised with line tables: the sanitizers still see everything and the
# build is several times faster than an optimised one.
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g1" "-DCMAKE_C_FLAGS_DEBUG=-O0 -g1" -DSKYBASE_SANITIZE=ON -DSKYBASE_WERROR=ON >/dev/null
cmake --build "$BUILD" -j "$JOBS"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# First fuzz every libFuzzer target for a short fixed time (FUZZ_SECONDS each, 0 to
# skip); only on a full run, not when ctest was given a selection.
if [ $# -eq 0 ] && [ "${FUZZ_SECONDS:-20}" != 0 ]; then
  JOBS="$JOBS" bash scripts/fuzz.sh
fi
ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS" --timeout 600 "$@"
