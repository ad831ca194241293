#!/usr/bin/env bash
# Remakes the contact sheets of the common, title, load, aircraft and
# resident packs in docs/sheets with the tool a build made (BUILD,
# default build/test).
set -euo pipefail
cd "$(dirname "$0")/../.."
tool=${BUILD:-build/test}/tools/democontent/democontent
mkdir -p docs/sheets
for pack in com title load airplane resident; do
  "$tool" --sheet tools/democontent/data "$pack" "docs/sheets/$pack.png"
done
