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

class Airplane;
class Character;
class Parts;

class Hangar {
 public:
  static constexpr int32_t FLOOR_HEIGHT = 80;
  static constexpr int32_t UNDER_POSITION = 60;

  // One row of two cells without floors. The floors keep a pointer back
  // to their hangar, so a hangar is neither copied nor moved; when it goes
  // its floors forget it.
  Hangar();
  Hangar(const Hangar&) = delete;
  Hangar& operator=(const Hangar&) = delete;
  ~Hangar();

  // --- expansion costs and the view ---
  // The money cost of the next expansion by expandFloorNum_; from the
  // tenth on it stays at the last entry.
  static constexpr std::array<int64_t, 10> EXPAND_COST = {5000,  10000,  15000,  30000,  50000,
                                                          90000, 120000, 150000, 200000, 300000};
  int64_t GetExpandCost() const;
  // The most paid expansions the floor-editing menu allows.
  static int32_t GetExpandFloorMax() { return 12; }
  // The scrollable size of the hangar scene: {380, 61 + 80 x rows}.
  std::array<int32_t, 2> GetViewSize() const;
  // The depth scale of objects at height h.
  static int32_t GetAltitudeDepth(int32_t h) { return h * 200000; }
  // --- end of expansion costs and the view ---

  // --- searches and counts ---
  // All walk the grid row by row, left cell first, and skip cells without
  // a floor.
  // The cells that hold a floor of any model, empty floors included.
  int32_t GetFloorNum() const;
  // The floors of that model (finished only with excludeConstruction) by
  // number_, equal numbers in grid order.
  std::vector<HangarFloorPtr> GetFloors(int32_t modelId, bool excludeConstruction) const;
  // The first floor of that model (finished only with the flag), or null.
  HangarFloorPtr SearchFloor(int32_t modelId, bool excludeConstruction) const;
  // The first finished floor of that model (any for -1) whose slots hold
  // each object given (null: no condition), or null.
  HangarFloorPtr SearchFloor(int32_t modelId, const std::shared_ptr<Airplane>& airplane,
                             const std::shared_ptr<Parts>& parts, const std::shared_ptr<Character>& chara) const;
  HangarFloorPtr SearchFloor(const std::shared_ptr<Airplane>& airplane, const std::shared_ptr<Parts>& parts,
                             const std::shared_ptr<Character>& chara) const {
    return SearchFloor(-1, airplane, parts, chara);
  }
  // The finished workshops (2) or laboratories (3) whose work order is
  // idle, and the first of them; other models have no work order (0, null).
  int32_t GetIdleFloors(int32_t modelId) const;
  HangarFloorPtr GetIdleFloor(int32_t modelId) const;
  // --- end of searches and counts ---

  // --- room objects of the hangar scene ---
  // The first room object of the type, or null.
  RoomObjectPtr SearchRoomObject(int32_t type) const;
  // A room object of scene 1 with these values, appended to the list.
  RoomObjectPtr AddRoomObject(int32_t type, const DataPack& data, int32_t x, int32_t y, int32_t h, int32_t seb,
                              int32_t frame, int32_t flag, const sys::Array<int32_t>& var);
  RoomObjectPtr AddRoomObject(int32_t type, const DataPack& data, int32_t flag, const sys::Array<int32_t>& var) {
    return AddRoomObject(type, data, 0, 0, 0, -1, 0, flag, var);
  }
  // Drops the object from the list.
  void RemoveRoomObject(const RoomObjectPtr& obj);
  // --- end of room objects ---

  // Every floor's update, row by row, left cell first.
  void Update();
  // --- entering the hangar into the depth lists (HangarRender.cpp) ---
  // At the scene offset (ofsX, ofsY): with back clips, the background tiled
  // down the view's height into the back lists; with a front clip, the
  // hangar's frame and then every floor, row by row, left cell first.
  void Render(int32_t ofsX, int32_t ofsY, const sys::Array<int32_t>& frontClips,
              const sys::Array<sys::Array<int32_t>>& backClips);
  // --- end of entering the hangar ---
  // The floor becomes an empty floor; the store is recomputed.
  void DestructFloor(const HangarFloorPtr& floor);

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
  // The first room object of that type whose data holds data; an object
  // without data matches data null.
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

  sys::Array<sys::Array<HangarFloorPtr>> floors_;
  std::vector<RoomObjectPtr> roomObjects_;
};

using HangarPtr = std::shared_ptr<Hangar>;

}  // namespace game
