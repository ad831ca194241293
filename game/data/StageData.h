#pragma once
// A stage of an area and whether it is found and cleared.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/BaseData.h"

namespace game {

using IntArray = sys::Array<int32_t>;
using IntTable = sys::Array<sys::Array<int32_t>>;

class StageData : public BaseData {
 public:
  static constexpr int32_t STATE_CLEAR = 2;
  static constexpr int32_t STATE_LOST = 3;

  // Map chip entries.
  static constexpr int32_t MC_ROUTE = 1;
  static constexpr int32_t MC_EVENT = 2;
  // Levels from this value on are relative to the player's rank (in %).
  static constexpr int32_t LEVEL_RELATIVE = 1000;

  StageData() = default;
  void ChangeState(int32_t state) { state_ = state; }
  // A rank-relative level range draws the level anew from the rank.
  void ResetLevel(int32_t rank);
  // Drops the expanded map, built again from the chips when next needed.
  void ResetMap() { expandMap_ = IntTable(); }

  String name_;
  int32_t state_ = STATE_UNFINDED;
  // {lowest, highest or -1} of the level; the drawn level.
  IntArray levels_ = IntArray{1, -1};
  int32_t level_ = 1;
  int32_t achieveRatio_ = 0;
  sys::Array<sys::Array<uint8_t>> visibleMapChips_ = sys::Array<sys::Array<uint8_t>>(0);
  IntArray dropItems_ = IntArray(0);
  IntArray appearDropItems_ = IntArray(0);
  std::vector<int32_t> fieldDropItems_;
  int32_t acquireDropItem_ = 0;
  // Ids of the stage's map events.
  IntArray mapEvents_ = IntArray(0);
  // Rows of chips; each chip an int array (MC_ROUTE -1: no route).
  sys::Array<IntTable> mapchips_ = sys::Array<IntTable>(0);
  IntTable expandMap_;

  // --- area membership and challenge stages (StageDataChallenge.cpp) ------
  // The area and the position in it; sorties and clears; the landform of a
  // generated challenge stage (-1 for a table stage).
  int32_t area_ = -1;
  int32_t stageNo_ = 0;
  bool new_ = false;
  int32_t clearCnt_ = 0;
  int32_t chalLandform_ = -1;
  // Fills this record as challenge stage stageNo of the challenge area:
  // id 100 + stageNo, its number, landform and area.
  void MakeChallenge(int32_t stageNo, int32_t landform, int32_t topography);
};

using StageDataPtr = std::shared_ptr<StageData>;

}  // namespace game
