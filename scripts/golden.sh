#!/usr/bin/env bash
# Remakes every kept picture (golden) of the tests: builds the tests that
# keep them and runs each with SKYBASE_WRITE_GOLDEN set, which writes the
# pictures (and each golden folder's font.sha256, the hash of the font file
# they were drawn with) instead of comparing them. Look at what changed
# (git diff --stat, the PNGs themselves) before committing; the pictures are
# never edited by hand.
#
#   scripts/golden.sh
#
# Settings (environment): BUILD_DIR (default build/test, configured as
# ./test.sh configures it), REPLAY_BUILD_DIR (default build/replay, the
# optimised build of the play-through), JOBS (parallel build jobs, default 3).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD_DIR:-build/test}
JOBS=${JOBS:-3}

# Each golden test: its executable and its cases.
tests=(
  "orvel_graphics_tests tests/framework/graphics/orvel_graphics_tests TextScreenGolden.*"
  "game_menus_tests tests/game/menus/game_menus_tests Gallery.*"
  "game_core_tests tests/game/core/game_core_tests BannerSheet.*"
  "game_sortie_tests tests/game/sortie/game_sortie_tests FieldMapPacked.*:FieldScreenPackedTest.*:ResultPicture.TheResultScreenIsKept:ResultPicture.AnEmphasisedItemsNoticeIsKept:RunwayKept.*"
  "game_boot_tests tests/game/boot/game_boot_tests BattleRoadTest.*:RetreatRoadTest.*:SortieRoadTest.*:FieldRoadTest.*:EnemyCellRoadTest.*"
  "game_online_tests tests/game/online/game_online_tests FriendSheet.*:InstallSheet.*:RankSheet.*:MigrationSheet.*:TapjoySheet.*:LoginSheet.TheButtonsStatesAreKeptOnOneSheet:LineupSheet.*:LanguageSheet.*:NewsSheet.*:PeripherySheet.*"
  "app_skybase_tests tests/app/skybase/app_skybase_tests ScriptedRun.*"
)

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g1" \
  "-DCMAKE_C_FLAGS_DEBUG=-O0 -g1" -DSKYBASE_SANITIZE=ON -DSKYBASE_WERROR=ON >/dev/null
targets=()
for t in "${tests[@]}"; do
  read -r target _ _ <<<"$t"
  targets+=("$target")
done
cmake --build "$BUILD" -j "$JOBS" --target "${targets[@]}"

for t in "${tests[@]}"; do
  read -r _ exe filter <<<"$t"
  echo "golden: $exe $filter"
  SKYBASE_WRITE_GOLDEN=1 "$BUILD/$exe" --gtest_filter="$filter" --gtest_brief=1
done
# A second run compares what was written: a picture that does not come out
# the same twice cannot be kept.
for t in "${tests[@]}"; do
  read -r _ exe filter <<<"$t"
  "$BUILD/$exe" --gtest_filter="$filter" --gtest_brief=1
done

# The recorded play-through's shots and saves, in the optimised build that
# alone registers it (tools/playthrough/record.sh also makes the recording).
REPLAY_BUILD=${REPLAY_BUILD_DIR:-build/replay}
cmake -S . -B "$REPLAY_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKYBASE_BENCH=OFF >/dev/null
cmake --build "$REPLAY_BUILD" -j "$JOBS" --target app_playthrough_tests skybase democontent_pack
echo "golden: $REPLAY_BUILD/tests/app/skybase/app_playthrough_tests"
SKYBASE_WRITE_GOLDEN=1 "$REPLAY_BUILD/tests/app/skybase/app_playthrough_tests" --gtest_brief=1
"$REPLAY_BUILD/tests/app/skybase/app_playthrough_tests" --gtest_brief=1
# The walkthrough's pictures are kept shots of the play-through.
tools/playthrough/walkthrough.sh
git status --short -- '*golden*' tests/app/skybase/playthrough/save docs/walkthrough
