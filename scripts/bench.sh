#!/usr/bin/env bash
# Builds the Release configuration and runs every benchmark executable under
# build/rel/bench with repetitions, then prints the median of each benchmark
# and, for each one with a peer, the ratio of the peer's median time to its
# own (above 1: faster than the peer). A peer is the benchmark named like it
# with "_Peer<What>" after the first part of the name and the same arguments:
# BM_Expand/16384 runs beside BM_Expand_PeerZlibInflate/16384 (bench/README.md).
# A benchmark with several peers gets one line per peer (scripts/bench_pairs.awk
# reads the results).
#
#   scripts/bench.sh                 # every benchmark executable
#   scripts/bench.sh store_bench     # only the named executables
#
# Settings (environment):
#   REPS     repetitions of each benchmark (default 7)
#   FILTER   --benchmark_filter regular expression (default: all)
#   MIN_TIME --benchmark_min_time per repetition (default: the library's)
#   BUILD    build folder (default build/rel)
#   JOBS     parallel build jobs (default 6)
set -euo pipefail
cd "$(dirname "$0")/.."

REPS=${REPS:-7}
FILTER=${FILTER:-.}
BUILD=${BUILD:-build/rel}
JOBS=${JOBS:-6}

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKYBASE_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j "$JOBS" >/dev/null

if [ $# -gt 0 ]; then
  names=("$@")
else
  names=()
  for f in "$BUILD"/bench/*/*; do
    [ -f "$f" ] && [ -x "$f" ] && names+=("$(basename "$f")")
  done
fi

extra=()
[ -n "${MIN_TIME:-}" ] && extra+=("--benchmark_min_time=$MIN_TIME")

out="$BUILD/bench-results"
mkdir -p "$out"
for name in "${names[@]}"; do
  exe=$(ls "$BUILD"/bench/*/"$name" 2>/dev/null | head -n 1)
  if [ -z "$exe" ]; then
    echo "bench: no executable $name" >&2
    exit 1
  fi
  txt="$out/$name.txt"
  "$exe" --benchmark_filter="$FILTER" --benchmark_repetitions="$REPS" \
    --benchmark_report_aggregates_only=true --benchmark_color=false "${extra[@]}" \
    >"$txt" 2>"$out/$name.log"
  echo "== $name (medians of $REPS)"
  awk -f scripts/bench_pairs.awk "$txt"
done
