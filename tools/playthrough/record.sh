#!/usr/bin/env bash
# Makes the play-through's recording, tests/app/skybase/playthrough/playthrough.rec,
# from the two runs' arguments beside this script (run1.args, run2.args: one
# argument a line, `#` lines and blank lines left out): builds the optimised
# program, the service stand-in and the demo content in the replay build,
# starts a fresh stand-in as standin.args says, plays run 1 headless on a
# fresh data folder against it with --record, then run 2 on the same folder from the
# clock run 1 ended at, numbered run 2, and joins the two into one
# recording, whose shots are the recorder's own: one at every change of
# the top screen, sub-screens included. Then it
# writes the test's kept pictures and saves from the recording (the replay
# test with SKYBASE_WRITE_GOLDEN set) and runs the test once more to compare
# them, and copies the walkthrough's pictures (walkthrough.sh). Look at the
# pictures before committing.
#
#   tools/playthrough/record.sh
#
# Settings (environment): BUILD_DIR (default build/replay), PROGRAM (the
# program that records, default the build's), JOBS (parallel build jobs,
# default 3).
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=${BUILD_DIR:-build/replay}
JOBS=${JOBS:-3}
HERE=tools/playthrough
OUT=tests/app/skybase/playthrough/playthrough.rec

# read_args, start_standin
source "$HERE/standin.sh"

# Plays one run headless on data folder $1 and records it: $2 the run's
# argument file, $3 the recording to write, $4 the run's number, $5 its clock
# start in milliseconds.
record_run() {
  local data=$1 args_file=$2 out=$3 run=$4 clock=$5
  local args
  read_args "$args_file" args
  SKYBASE_DATA_DIR="$data" HOME="$data" SKYBASE_ASSETS_DIR="$BUILD/assets" SKYBASE_AUDIO=silent \
    ALSOFT_DRIVERS=null "${PROGRAM:-$BUILD/app/skybase/skybase}" "${args[@]}" --clock "$clock" \
    --service-profile "$profile" --record "$out" --record-run "$run"
}

# The clock a recorded run ended at, from its comment "# run K ends at clock MS".
end_clock() {
  sed -n 's/^# run [0-9]* ends at clock \([0-9]*\)$/\1/p' "$1" | tail -n 1
}

# The recording of run 1 ($1) followed by run 2's ($2, numbered on from run 1,
# its header line left out).
join_runs() {
  python3 - "$@" <<'PY'
import sys
first, second = sys.argv[1:3]
lines = open(first, encoding="utf-8").read().splitlines()
more = open(second, encoding="utf-8").read().splitlines()
if more and more[0].startswith("skybase-recording "):
    more = more[1:]
print("\n".join(lines + more))
PY
}

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKYBASE_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target skybase standin_program democontent_pack app_playthrough_tests

work=$(mktemp -d)
standin_pid=
trap '[ -n "$standin_pid" ] && kill "$standin_pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/data"
start_standin "$work/service"
record_run "$work/data" "$HERE/run1.args" "$work/run1.rec" 1 0
clock=$(end_clock "$work/run1.rec")
if [ -z "$clock" ]; then
  echo "record.sh: run 1's recording names no end clock" >&2
  exit 1
fi
record_run "$work/data" "$HERE/run2.args" "$work/run2.rec" 2 "$clock"
kill "$standin_pid"
wait "$standin_pid" 2>/dev/null || true
standin_pid=
join_runs "$work/run1.rec" "$work/run2.rec" >"$OUT"
echo "recorded $OUT: $(grep -c '^shot ' "$OUT") shots, $(wc -c <"$OUT") bytes"

# The pictures of the road recorded before go: the test keeps no picture
# the recording does not name.
rm -f tests/app/skybase/playthrough/golden/*.png
SKYBASE_WRITE_GOLDEN=1 "$BUILD/tests/app/skybase/app_playthrough_tests" --gtest_brief=1
"$BUILD/tests/app/skybase/app_playthrough_tests" --gtest_brief=1
"$HERE/walkthrough.sh"
git status --short -- tests/app/skybase/playthrough
