#!/usr/bin/env bash
# Sets up the machine, builds the program (JOBS parallel jobs, default the
# number of cores) and starts it.
#
# With --standin (among the other arguments) the game plays online against
# the project's service stand-in (tools/standin): the stand-in starts first,
# its database and profile in the game's data folder (so a fresh data folder
# is a fresh account; the demo content's seed of other players, when the
# pack has one, fills a fresh database), the game is handed the profile, and
# the stand-in stops when the game ends; SIGINT and SIGTERM to the script are
# passed on to the game.
set -euo pipefail
cd "$(dirname "$0")"
standin=0
args=()
for arg in "$@"; do
  if [ "$arg" = "--standin" ]; then standin=1; else args+=("$arg"); fi
done
bash scripts/setup.sh
BUILD=${BUILD_DIR:-build/release}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKYBASE_TESTS=OFF -DSKYBASE_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "${JOBS:-$(nproc)}"
# The build writes the demo content pack into its own packaged-assets folder.
export SKYBASE_ASSETS_DIR="${SKYBASE_ASSETS_DIR:-$PWD/$BUILD/assets}"
GAME="$BUILD/app/skybase/skybase"
if [ ! -x "$GAME" ]; then
  echo "Nothing to run: the program has not been built."
  exit 0
fi
if [ "$standin" = 0 ]; then
  exec "$GAME" ${args[@]+"${args[@]}"}
fi

# The game's data folder, found as the game finds it.
if [ -n "${SKYBASE_DATA_DIR:-}" ]; then
  DATA=$SKYBASE_DATA_DIR
elif [ -n "${XDG_DATA_HOME:-}" ]; then
  DATA=$XDG_DATA_HOME/skybase
elif [ -n "${HOME:-}" ]; then
  DATA=$HOME/.local/share/skybase
else
  DATA=skybase-data
fi
SERVICE="$DATA/standin"
mkdir -p "$SERVICE"
chmod 700 "$SERVICE"
service_args=(--folder "$SERVICE" --database "$SERVICE/service.db")
if [ -f "$SKYBASE_ASSETS_DIR/applist.txt" ]; then
  service_args+=(--applist "$SKYBASE_ASSETS_DIR/applist.txt")
fi
# The demo content's app line-up, served as the common server's newer list.
if [ -f "$SKYBASE_ASSETS_DIR/standin_lineup.dat" ]; then
  service_args+=(--lineup "$SKYBASE_ASSETS_DIR/standin_lineup.dat")
fi
# The demo content's other players, loaded into a database that has none.
if [ -f "$SKYBASE_ASSETS_DIR/standin_seed.txt" ]; then
  service_args+=(--seed "$SKYBASE_ASSETS_DIR/standin_seed.txt")
fi
# The demo content's news and language packs, which the stand-in serves.
if [ -d "$SKYBASE_ASSETS_DIR/standin_news" ]; then
  service_args+=(--news "$SKYBASE_ASSETS_DIR/standin_news")
fi
if [ -d "$SKYBASE_ASSETS_DIR/standin_langpacks" ]; then
  service_args+=(--langpacks "$SKYBASE_ASSETS_DIR/standin_langpacks")
fi
# The stand-in prints its profile's path once it serves.
ready=$(mktemp)
"$BUILD/tools/standin/standin" "${service_args[@]}" >"$ready" &
service_pid=$!
stop_service() {
  kill -TERM "$service_pid" 2>/dev/null || true
  wait "$service_pid" 2>/dev/null || true
  rm -f "$ready"
}
trap stop_service EXIT
for _ in $(seq 1 300); do
  [ -s "$ready" ] && break
  if ! kill -0 "$service_pid" 2>/dev/null; then
    echo "The service stand-in did not start." >&2
    exit 1
  fi
  sleep 0.1
done
if [ ! -s "$ready" ]; then
  echo "The service stand-in did not start in time." >&2
  exit 1
fi
profile=$(head -n 1 "$ready")
# The game runs as a child of this script so that a Ctrl-C or a SIGTERM to
# the script reaches it: the script passes the signal on and waits for the
# game to end before the stand-in stops.
"$GAME" --service-profile "$profile" ${args[@]+"${args[@]}"} &
game_pid=$!
signalled=0
trap 'signalled=1; kill -INT "$game_pid" 2>/dev/null || true' INT
trap 'signalled=1; kill -TERM "$game_pid" 2>/dev/null || true' TERM
set +e
while :; do
  signalled=0
  wait "$game_pid"
  code=$?
  # A signal ends the wait, not the game: wait again for its end.
  [ "$signalled" = 1 ] && [ "$code" -gt 128 ] || break
done
set -e
exit "$code"
