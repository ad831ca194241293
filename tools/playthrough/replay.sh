#!/usr/bin/env bash
# Replays the kept play-through, tests/app/skybase/playthrough/playthrough.rec,
# as its test does: headless on a fresh data folder against a fresh service
# stand-in started as standin.args says (a fixed clock and seeded ids; any
# other stand-in, or none, answers otherwise and the road goes elsewhere),
# and writes its shots into the folder given (default
# build/replay/playthrough-shots), each run on from the one before.
#
#   tools/playthrough/replay.sh [SHOTS_DIR]
#
# Settings (environment): BUILD_DIR (default build/replay), JOBS (parallel
# build jobs, default 3).
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=${BUILD_DIR:-build/replay}
JOBS=${JOBS:-3}
HERE=tools/playthrough
SHOTS=${1:-$BUILD/playthrough-shots}

# read_args, start_standin
source "$HERE/standin.sh"

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKYBASE_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target skybase standin_program democontent_pack

work=$(mktemp -d)
standin_pid=
trap '[ -n "$standin_pid" ] && kill "$standin_pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/data" "$SHOTS"
start_standin "$work/service"
SKYBASE_DATA_DIR="$work/data" HOME="$work/data" XDG_DATA_HOME= SKYBASE_ASSETS_DIR="$BUILD/assets" \
  SKYBASE_AUDIO=silent "$BUILD/app/skybase/skybase" --headless \
  --replay tests/app/skybase/playthrough/playthrough.rec --shots "$SHOTS" --service-profile "$profile"
echo "replay.sh: the shots are in $SHOTS"
