# Sourced by the play-through's scripts, in the project's root with $BUILD
# the replay build and $HERE this folder.

# The arguments of a run file, one a line, into the array named $2.
read_args() {
  mapfile -t "$2" < <(grep -v -e '^[[:space:]]*#' -e '^[[:space:]]*$' "$1")
}

# The service stand-in the runs play against (standin.args), in folder $1;
# its process in $standin_pid and its profile's path in $profile once it
# serves.
start_standin() {
  local folder=$1 args
  mkdir -p "$folder"
  chmod 700 "$folder"
  read_args "$HERE/standin.args" args
  args=("${args[@]//@ASSETS@/$BUILD/assets}")
  "$BUILD/tools/standin/standin" --folder "$folder" --database "$folder/service.db" "${args[@]}" >/dev/null &
  standin_pid=$!
  profile=$folder/standin.profile
  for _ in $(seq 1 300); do
    [ -s "$profile" ] && return 0
    kill -0 "$standin_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "$(basename "$0"): the service stand-in did not start" >&2
  exit 1
}
