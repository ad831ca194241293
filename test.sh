#!/usr/bin/env bash
# Sets up the machine, checks the include layering (scripts/check_layers.py),
# builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# runs the tests of the screens' worker threads under ThreadSanitizer (a
# build of its own), replays the recorded play-through in an optimised
# build (another of its own), fuzzes each libFuzzer target briefly (scripts/fuzz.sh)
# and runs every test;
# the test summary comes last, then the wall time of each stage. A failing
# stage ends the run with its exit code.
set -euo pipefail
cd "$(dirname "$0")"
BUILD=${BUILD_DIR:-build/test}
JOBS=${JOBS:-$(nproc)}

timings=()
stage_start=$(date +%s%N)
# Records the wall time of the stage that just ended.
stage_done() {
  local end ms
  end=$(date +%s%N)
  ms=$(((end - stage_start) / 1000000))
  timings+=("$(printf '%-8s %5d.%d s' "$1" $((ms / 1000)) $((ms % 1000 / 100)))")
  stage_start=$end
}

bash scripts/setup.sh
stage_done set-up

python3 scripts/check_layers.py
stage_done layers

# Unoptimised with line tables: the sanitizers still see everything and the
# build is several times faster than an optimised one.
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g1" "-DCMAKE_C_FLAGS_DEBUG=-O0 -g1" -DSKYBASE_SANITIZE=ON -DSKYBASE_WERROR=ON >/dev/null
cmake --build "$BUILD" -j "$JOBS"
stage_done build

# The screens' worker threads run for real in their tests: once more under
# ThreadSanitizer, which cannot share a binary with the other sanitizers
# (optimised a little, without -Werror: at -O1 the compiler's
# maybe-uninitialised warnings are false). Only on a full run.
if [ $# -eq 0 ] && [ "${TSAN:-1}" != 0 ]; then
  TSAN_BUILD=${TSAN_BUILD_DIR:-build/tsan}
  cmake -S . -B "$TSAN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g0" "-DCMAKE_C_FLAGS_DEBUG=-O1 -g0" -DSKYBASE_TSAN=ON >/dev/null
  cmake --build "$TSAN_BUILD" -j "$JOBS" --target game_menus_tests
  # No audio device: the sound library's own threads are not under test.
  ALSOFT_DRIVERS=null TSAN_OPTIONS=halt_on_error=1 "$TSAN_BUILD/tests/game/menus/game_menus_tests" \
    --gtest_filter='Worker*:WorkerSuccess*:Departure*:SortieField*' --gtest_brief=1
  stage_done tsan
fi

# The recorded play-through (tests/app/skybase/playthrough) replays its
# frames in an optimised build of its own, where the program plays them in
# seconds; the sanitized build registers no such test. Only on a full run.
if [ $# -eq 0 ] && [ "${REPLAY:-1}" != 0 ]; then
  REPLAY_BUILD=${REPLAY_BUILD_DIR:-build/replay}
  cmake -S . -B "$REPLAY_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKYBASE_BENCH=OFF >/dev/null
  cmake --build "$REPLAY_BUILD" -j "$JOBS" --target app_playthrough_tests skybase standin_program democontent_pack
  ctest --test-dir "$REPLAY_BUILD" --output-on-failure -R '^app_playthrough_tests' --timeout 600
  stage_done replay
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# First fuzz every libFuzzer target for a short fixed time (FUZZ_SECONDS each, 0 to
# skip); only on a full run, not when ctest was given a selection.
if [ $# -eq 0 ] && [ "${FUZZ_SECONDS:-20}" != 0 ]; then
  JOBS="$JOBS" bash scripts/fuzz.sh
  stage_done fuzz
fi

ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS" --timeout 600 "$@"
stage_done tests

echo "wall time per stage:"
printf '  %s\n' "${timings[@]}"
