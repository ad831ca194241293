#pragma once
// One floor of the base: its model, whether it is built, the aircraft parked
// on it and the lab task running on it.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sys/Array.h"
#include "engine/sys/Object.h"
#include "game/base/LaboTask.h"
#include "game/model/DataPack.h"

namespace game {

class Airplane;
class Character;
class FloorData;
class Hangar;
class Parts;

class HangarFloor : public sys::Object, public std::enable_shared_from_this<HangarFloor> {
 public:
  static constexpr int32_t STATE_BUILT = 0;
  // Floor models.
  static constexpr int32_t MODEL_EMPTY = 0;
  static constexpr int32_t MODEL_PARKING = 1;
  static constexpr int32_t MODEL_WORKSHOP = 2;
  static constexpr int32_t MODEL_LABORATORY = 3;
  static constexpr int32_t MODEL_STORE = 4;
  static constexpr int32_t MODEL_GOLDTREE = 6;
  static constexpr int32_t MODEL_POINTTREE = 7;

  // A floor of no hangar (a menu's placeholder), and a floor of hangar,
  // which outlives it or forgets it when it goes (Hangar's destructor).
  HangarFloor() = default;
  explicit HangarFloor(Hangar& hangar) : hangar_(&hangar) {}
  Hangar* hangar_ = nullptr;

  // --- the floor's update ---
  // The laboratory's shutter opens by 1 per update up to this and closes
  // the same way.
  static constexpr int32_t LABO_SHUTTER_SPEED = 40;
  // The growth of both fruit trees divides by this (ms).
  static constexpr int64_t GOLDTREE_TIME = 36000000;
  static constexpr int64_t POINTTREE_TIME = 36000000;
  // Once per base update: the work order by wall-clock time, the
  // laboratory's animation, a bay taking a parked aircraft, the movement
  // towards the cell's height, the floor's room objects and the fruit
  // trees. Time that passed while the game was closed counts at the first
  // update; a clock set back counts none. A floor under construction only
  // moves and keeps its floor object. Errors of the events it runs are
  // caught; the update goes on as if the event had run.
  void Update();
  // Updates since the floor's model was set; some animations restart it.
  int32_t loop_ = 0;
  // The worker's offset {dx, dy, 0} for a work type on this floor, and the
  // worker's place: the render position plus the offset of the current
  // work order's type.
  std::array<int32_t, 3> GetWorkerOffset(int32_t workType) const;
  std::array<int32_t, 3> GetWorkerPosition() const;
  // The depth of the floor's objects.
  int32_t GetObjectDepth() const { return h_ * 200000 + 300000; }
  // --- end of the floor's update ---

  // The model (an index of the floor table; -1 in a placeholder floor) and
  // the floor's number among the floors of its model.
  int32_t modelId_ = -1;
  int32_t number_ = 0;
  // The grid cell (column 0 or 1, row), the cell's x and the floor's
  // current height, which moves towards the cell's height.
  int32_t xi_ = 0;
  int32_t yi_ = 0;
  int32_t x_ = 0;
  int32_t h_ = 0;
  // The floor table's record of the model, or null (a placeholder floor,
  // or a model the table does not hold).
  std::shared_ptr<FloorData> GetData() const;
  // The laboratory by its own title; an empty floor by the model's name;
  // any other floor as the model's name with its number, from 1.
  sys::String GetName() const;
  // 0 when built; other values while it is being built.
  int32_t state_ = STATE_BUILT;
  LaboTask laboTask_;
  // --- construction and the work sign ---
  static constexpr int32_t STATE_NORMAL = STATE_BUILT;
  static constexpr int32_t STATE_BUILD = 1;
  // Start (ms, game time) and length (ms) of the construction.
  int64_t buildTimeBegin_ = 0;
  int64_t buildTimeLength_ = 0;
  // The compact work sign's icon: 7 while under construction, else 5 for
  // the workshop, 6 for the laboratory model, -1 for others.
  int32_t GetWorkIcon() const {
    if (state_ == STATE_BUILD) return 7;
    return modelId_ == MODEL_WORKSHOP ? 5 : modelId_ == MODEL_LABORATORY ? 6 : -1;
  }
  // --- end of construction and the work sign ---
  // --- render position ---
  // {x, 0, height line}: the floor's x and its height less 60.
  std::array<int32_t, 3> GetRenderPosition() const { return {x_, 0, h_ - 60}; }
  // --- end of render position ---
  // --- entering the floor into the depth lists (HangarRender.cpp) ---
  // The floor's records at the scene offset: its sprite (a scaffold and
  // the construction sign while it is built), the touch mark while the
  // base screen's cursor holds it, and what its model shows: the
  // laboratory's machine, host and shutter; the workshop's mechanic, the
  // aircraft or part it works on, the material queue and the progress
  // gauge; the bay's aircraft, or its empty stands while a workshop holds
  // it. The sprites are culled by the front clip; the part on its stand,
  // the mechanic's balloon and the records the renderer resolves (the
  // construction sign, the gauge, the shutter) go into list 0 unculled.
  void Render(int32_t ofsX, int32_t ofsY, const sys::Array<int32_t>& frontClips);
  // One aircraft standing on the floor, drawn through its hangar display
  // unit (made and cached on first use) at its room object's place, the
  // unit's depth offset and shadow altitude set for the drawing and back
  // to 0 afterwards, also when the drawing fails. Nothing without the
  // aircraft's room object.
  void RednerAirplane(const std::shared_ptr<Airplane>& airplane, int32_t ofsX, int32_t ofsY, int32_t depth);
  // --- end of entering the floor ---
  // The aircraft parked here; an empty place is null.
  sys::Array<std::shared_ptr<Airplane>> planes_ = sys::Array<std::shared_ptr<Airplane>>(0);
  // --- a fresh floor of a model ---
  // Model, number 0, built, no work order, loop_ 0; an aircraft bay, a
  // workshop and a laboratory get one empty aircraft place (other models
  // keep theirs), a workshop and a laboratory one part place, an idle work
  // order and 10 params, a fruit tree 10 params, no fruit and the current
  // wall-clock time as its planting time.
  void Init(int32_t modelId);
  // Ends a construction: Init with the floor's own model, keeping its
  // number among the floors of that model (the hangar finds a floor by
  // model and number, and its name shows the number).
  void FinishConstruction();
  // --- end of a fresh floor of a model ---
  // --- the floor's save record ---
  // Current speed of the height's movement; per-model working numbers;
  // the fruit trees' planting time (ms) at index 0 of paramL_.
  int32_t speed_ = 0;
  std::vector<int32_t> param_;
  std::vector<int64_t> paramL_;
  // Part slots (workshop and laboratory) and character slots; an empty
  // place is null.
  sys::Array<std::shared_ptr<Parts>> parts_ = sys::Array<std::shared_ptr<Parts>>(0);
  sys::Array<std::shared_ptr<Character>> charas_ = sys::Array<std::shared_ptr<Character>>(0);
  // The places, the state (and a construction's times), the params, the
  // slots as indices of the aircraft and loose-parts lists and character
  // ids (-1 empty), then the work order of a workshop or laboratory.
  void Serialize(const orvel::OutputStreamPtr& os) const;
  // Reads the model first and starts from Init of it; the slot indices
  // wait for DeserializeFinal. A workshop or laboratory whose work order
  // refers to an owned object or a record must be held by a shared
  // pointer, through which the order's target waits for the second pass.
  void Deserialize(const orvel::InputStreamPtr& stream);
  // Fills the slots from the lists of the game state; an index or id the
  // lists do not hold fails with IllegalFileException naming the floor's
  // cell, the slot and the index.
  void DeserializeFinal();
  std::vector<int32_t> deserializeIndicies_;
  // --- end of the floor's save record ---

 private:
  void updateWorkOrder();
  void applyReinforceRow(const LaboTask::WorkRow& row);
  void applyImproveRow(const LaboTask::WorkRow& row);
  void announceEnd();
  void updateLaboratory();
  void updateRoomObjects();
  void updateFruit();
  void harvest(int32_t stage, int32_t fruitType, int32_t seb);
  // The end of a work order opens its result screen of screen type with
  // this floor (and value1, a repair's durability): a menu screen, so the
  // body stands with the menus.
  void openFinishScreen(int32_t type, int32_t value1);
};

using HangarFloorPtr = std::shared_ptr<HangarFloor>;

}  // namespace game
