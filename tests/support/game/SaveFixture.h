#pragma once
// Game-save records written by hand, block by block, in the layout of a
// stored version (16, 15, 12, 10 or 6): the loader's tests read records the
// writer never makes. Unset lists are empty; characters are hireable pilots
// saved with their type, state and a record of starting values.

#include <array>
#include <vector>

#include "framework/io/serial/Property.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"

namespace gametest {

struct SaveFixture {
  int32_t version = 16;
  // The state of each stored character, -1 for an empty place.
  std::vector<int32_t> charaStates;
  std::vector<int32_t> members;
  std::vector<int32_t> pupils;
  std::vector<int32_t> planeIds, salvageIds, trunkIds;
  std::array<int32_t, 4> pilots{-1, -1, -1, -1};
  std::array<int32_t, 4> planes{-1, -1, -1, -1};
  std::array<int32_t, 3> team{-1, -1, -1};
  std::vector<int32_t> eventNum;
  int64_t money = 2000;
  // The colour of every aircraft.
  int32_t planeColour = 0;
  int64_t flag = 0;
  // Owned objects: the save record of each loose part, {item id, quality,
  // stock} of each item stack (the stock a byte before version 15), and part
  // records fitted to the first aircraft of planeIds by slot (0 to 5 the
  // part slots, 6 to 8 the weapon slots).
  std::vector<orvel::ByteArray> partRecords;
  std::vector<std::array<int32_t, 3>> items;
  std::vector<std::pair<int32_t, orvel::ByteArray>> fittedParts;
  // Blocks replaced after the others are written.
  std::vector<std::pair<int32_t, orvel::ByteArray>> overrides;

  using Os = std::shared_ptr<orvel::ByteArrayOutputStream>;
  using A = game::AppData;
  using S = orvel::StreamUtil;

  // A hireable pilot's record after its type and state, for tables without
  // jobs or skills: no lock, job -1, level 1, zero statuses, no energy,
  // aircraft, equipment or skills; a member adds no floor, no last aircraft,
  // contract 0 of 16 sorties, no sortie and no aura.
  static void WritePilotRest(const Os& os, bool member);

  // The game-save record of these blocks.
  orvel::ByteArray Write() const;
};

}  // namespace gametest
