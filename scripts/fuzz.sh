#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz (one per .cpp file) with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer in their own build folder, and
# runs each for a fixed time from its committed seed corpus. Fails when a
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
#   FUZZ_MAX_LEN   largest input in bytes (default 4096)
#   FUZZ_BUILD     build folder (default build/fuzz)
#   JOBS           parallel build jobs (default 4)
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_PER_TARGET=${FUZZ_SECONDS:-20}
RSS_MB=${FUZZ_RSS_MB:-2048}
TIMEOUT=${FUZZ_TIMEOUT:-10}
MAX_LEN=${FUZZ_MAX_LEN:-4096}
BUILD=${FUZZ_BUILD:-build/fuzz}
JOBS=${JOBS:-4}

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

failed=()
for t in "${targets[@]}"; do
  seeds="tests/fuzz/corpus/$t"
  work="$BUILD/corpus/$t"
  artifacts="$BUILD/artifacts/$t"
  mkdir -p "$work" "$artifacts"
  [ -d "$seeds" ] || { echo "fuzz: $t has no seed corpus at $seeds" >&2; failed+=("$t"); continue; }
  echo "fuzz: $t for ${SECONDS_PER_TARGET}s"
  # New inputs go to the work folder; the committed seeds are only read.
  if ! "$BUILD/tests/fuzz/fuzz_$t" -max_total_time="$SECONDS_PER_TARGET" \
      -rss_limit_mb="$RSS_MB" -timeout="$TIMEOUT" -max_len="$MAX_LEN" \
      -artifact_prefix="$artifacts/" -print_final_stats=1 \
      "$work" "$seeds" >"$BUILD/$t.log" 2>&1; then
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
