#pragma once
// The base: its floors, rows of two cells that may be empty (row 0 at the
// top, cell 0 the left one), and the objects shown in the hangar scene.

#include <array>
#include <memory>
#include <vector>

#include "engine/sys/Array.h"
#include "game/base/HangarFloor.h"
#include "game/base/RoomObject.h"

namespace game {

class Hangar {
 public:
  static constexpr int32_t FLOOR_HEIGHT = 80;
  static constexpr int32_t UNDER_POSITION = 60;

  // --- the new-game building ---
  // The floor models a new game builds, in order; -1 leaves an empty floor.
  static constexpr std::array<int32_t, 9> NEWGAME_FLOORS = {1, 1, 1, 1, 1, 4, -1, -1, -1};
  // Nine floors in five rows: five aircraft bays, a floor of model 4 and
  // three empty floors, built at once; no paid expansion yet. The floor
  // table must hold models 1 and 4 (ArgumentOutOfRangeException).
  void NewGame();
  // Paid expansions so far.
  int32_t expandFloorNum_ = 0;
  // --- end of the new-game building ---

  // The floors of a floor model; finished ones only with
  // excludeConstruction.
  int32_t GetFloorNum(int32_t modelId, bool excludeConstruction) const;
  // The first floor of that model with that number, row by row and left
  // before right, or null.
  HangarFloorPtr SearchFloor(int32_t modelId, int32_t number) const;
  // The room object of that type whose data holds data, or null.
  RoomObjectPtr SearchRoomObject(int32_t type, const std::shared_ptr<sys::Object>& data) const;
  // --- expansion and building ---
  // One empty floor (model 0) in the first cell without a floor, row by row
  // and left before right, or in the left cell of one more row at the end.
  HangarFloorPtr ExpandFloor();
  // Builds a floor of the model on floor, or (null) on the first empty
  // floor, expanding when there is none. buildSkip finishes it at once;
  // otherwise it stays under construction for the model's build time less
  // an hour per medal. A model counting its floors numbers them. A model
  // the floor table does not hold raises ArgumentOutOfRangeException before
  // anything changes.
  HangarFloorPtr BuildFloor(int32_t modelId, HangarFloorPtr floor, bool buildSkip, int32_t medal);
  // --- end of expansion and building ---
  // The place of cell (xi, yi): {x, height}; the left cell's centre is at
  // 95, the right one's at 285, and each row lies 80 below the one above.
  // --- the hangar's save record (HangarSave.cpp) ---
  // expandFloorNum_, the number of rows, then per cell a present flag and
  // the floor's record (its aircraft, part and character slots as indices
  // of the owner lists, and the work orders of workshops and laboratories).
  // Reading builds a new grid; the room objects are not kept (the floors'
  // update makes them again). DeserializeFinal, after every block of the
  // game save, fills the floors' slots.
  void Serialize(const orvel::OutputStreamPtr& os) const;
  void Deserialize(const orvel::InputStreamPtr& stream);
  void DeserializeFinal();
  // --- end of the hangar's save record ---
  static std::array<int32_t, 2> GetFloorPosition(int32_t xi, int32_t yi) {
    return {xi * 190 + 95, -(yi * FLOOR_HEIGHT) - 71};
  }

  sys::Array<sys::Array<HangarFloorPtr>> floors_ = sys::Array<sys::Array<HangarFloorPtr>>(0);
  std::vector<RoomObjectPtr> roomObjects_;
};

using HangarPtr = std::shared_ptr<Hangar>;

}  // namespace game
