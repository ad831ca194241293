#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz (one per .cpp file) with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer in their own build folder, and
# runs them for a fixed time from their committed seed corpora, JOBS targets at
# a time (each target is one process on one core). Fails when a
# target crashes, leaks, hangs on an input or runs out of memory; the input
# that did it is left under build/fuzz/artifacts/<target>/.
#
#   scripts/fuzz.sh                  # every target
#   scripts/fuzz.sh huffman_expand   # only the named targets
#
# Settings (environment):
#   FUZZ_SECONDS   run time per target in seconds (default 20)
#   FUZZ_RSS_MB    memory limit of a target in MB (default 2048)
#   FUZZ_TIMEOUT   seconds one input may take before it counts as a hang (default 10)
#   FUZZ_MAX_LEN   largest input in bytes (default 4096); a target whose
#                  seeds are larger names its own in tests/fuzz/<target>.options
#                  as a line "max_len = <bytes>"
#   FUZZ_BUILD     build folder (default build/fuzz)
#   JOBS           parallel build jobs and targets run at a time (default: the
#                  number of cores)
# Each target's output goes to build/fuzz/<target>.log; the per-target summary
# lines are printed once every target has finished.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_PER_TARGET=${FUZZ_SECONDS:-20}
RSS_MB=${FUZZ_RSS_MB:-2048}
TIMEOUT=${FUZZ_TIMEOUT:-10}
MAX_LEN=${FUZZ_MAX_LEN:-4096}
BUILD=${FUZZ_BUILD:-build/fuzz}
JOBS=${JOBS:-$(nproc)}

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for f in tests/fuzz/*.cpp; do
    targets+=("$(basename "$f" .cpp)")
  done
fi
[ ${#targets[@]} -eq 0 ] && { echo "fuzz: no targets"; exit 0; }

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DSKYBASE_FUZZ=ON >/dev/null
build_targets=()
for t in "${targets[@]}"; do build_targets+=("fuzz_$t"); done
cmake --build "$BUILD" -j "$JOBS" --target "${build_targets[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# Runs one target and leaves its exit code in $BUILD/<target>.rc.
run_target() {
  local t=$1 rc=0 max_len=$MAX_LEN own
  local seeds="tests/fuzz/corpus/$t" work="$BUILD/corpus/$t" artifacts="$BUILD/artifacts/$t"
  mkdir -p "$work" "$artifacts"
  # libFuzzer cuts every input to max_len, seeds included.
  if [ -f "tests/fuzz/$t.options" ]; then
    own=$(sed -n 's/^[[:space:]]*max_len[[:space:]]*=[[:space:]]*\([0-9][0-9]*\)[[:space:]]*$/\1/p' "tests/fuzz/$t.options")
    if [ -n "$own" ]; then max_len=$own; fi
  fi
  # New inputs go to the work folder; the committed seeds are only read.
  "$BUILD/tests/fuzz/fuzz_$t" -max_total_time="$SECONDS_PER_TARGET" \
    -rss_limit_mb="$RSS_MB" -timeout="$TIMEOUT" -max_len="$max_len" \
    -artifact_prefix="$artifacts/" -print_final_stats=1 \
    "$work" "$seeds" >"$BUILD/$t.log" 2>&1 || rc=$?
  echo "$rc" >"$BUILD/$t.rc"
}

failed=()
runnable=()
for t in "${targets[@]}"; do
  rm -f "$BUILD/$t.rc"
  if [ -d "tests/fuzz/corpus/$t" ]; then
    runnable+=("$t")
  else
    echo "fuzz: $t has no seed corpus at tests/fuzz/corpus/$t" >&2
    failed+=("$t")
  fi
done

echo "fuzz: ${#runnable[@]} targets for ${SECONDS_PER_TARGET}s each, $JOBS at a time"
running=0
for t in "${runnable[@]}"; do
  if [ "$running" -ge "$JOBS" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  run_target "$t" &
  running=$((running + 1))
done
wait

for t in "${runnable[@]}"; do
  rc=$(cat "$BUILD/$t.rc" 2>/dev/null || echo 1)
  if [ "$rc" != 0 ]; then
    echo "fuzz: $t failed (exit $rc); end of $BUILD/$t.log:" >&2
    tail -n 60 "$BUILD/$t.log" >&2
    failed+=("$t")
  else
    grep -a -E '^(stat::number_of_executed_units|stat::peak_rss_mb)' "$BUILD/$t.log" | sed "s/^/fuzz: $t /" || true
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: FAILED: ${failed[*]} (inputs under $BUILD/artifacts/)" >&2
  exit 1
fi
echo "fuzz: all ${#targets[@]} targets passed"
