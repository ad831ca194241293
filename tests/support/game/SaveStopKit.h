#pragma once
// An action whose game save is cut at each file step in turn: from the same
// saved game each time, in memory and on the disk, the action runs with the
// file layer stopping at step 0, 1, 2, ... (the write failing there, or the
// process dying), then the game is loaded as the title's continue loads it,
// until a save goes through. The test tells after each load whether the
// action's effect is held, and checks there that its parts agree (all of it
// or none).

#include <cstddef>
#include <cstdint>
#include <functional>

#include "game/core/AppData.h"
#include "tests/support/StoppingFileIo.h"

namespace gametest {

struct SaveStopRun {
  // The game-save record every attempt starts from.
  game::ByteArray start;
  testsupport::StoppingIo::How how = testsupport::StoppingIo::How::Fail;
  // Brings the loaded game to the moment before the action.
  std::function<void()> prepare;
  // The action that saves; its failure is caught around it.
  std::function<void()> act;
  // After the load: whether the action's effect is held.
  std::function<bool()> held;
};

struct SaveStopCount {
  // The attempts cut short, those whose effect was held after the load, and
  // those whose load gave back the game from before the action.
  std::size_t cut = 0;
  int32_t held = 0;
  int32_t undone = 0;
};

// Attempts at steps 0, 1, ... until one goes through (at most 200); a save
// that went through must hold the effect.
SaveStopCount StopSaveAtEachStep(const SaveStopRun& run);

}  // namespace gametest
