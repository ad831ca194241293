#!/usr/bin/env bash
# Sets up the machine, builds the program (JOBS parallel jobs, default the
# number of cores) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
BUILD=${BUILD_DIR:-build/release}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKYBASE_TESTS=OFF -DSKYBASE_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "${JOBS:-$(nproc)}"
# The build writes the demo content pack into its own packaged-assets folder.
export SKYBASE_ASSETS_DIR="${SKYBASE_ASSETS_DIR:-$PWD/$BUILD/assets}"
if [ -x "$BUILD/app/skybase/skybase" ]; then
  exec "$BUILD/app/skybase/skybase" "$@"
fi
echo "Nothing to run: the program has not been built."
