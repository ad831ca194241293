#!/usr/bin/env bash
# Copies the walkthrough's pictures (docs/WALKTHROUGH.md) from the
# play-through's kept shots as walkthrough.txt pairs them, so that the page
# shows the road the test replays. record.sh and scripts/golden.sh run it
# after writing the shots.
set -euo pipefail
cd "$(dirname "$0")/../.."
shots=tests/app/skybase/playthrough/golden
while read -r picture shot; do
  case "$picture" in ''|'#'*) continue ;; esac
  if [ ! -f "$shots/$shot.png" ]; then
    echo "walkthrough.sh: no kept shot $shot for $picture (tools/playthrough/walkthrough.txt)" >&2
    exit 1
  fi
  cp "$shots/$shot.png" "docs/walkthrough/$picture.png"
done <tools/playthrough/walkthrough.txt
