#pragma once
// One floor of the base: its model, whether it is built, the aircraft parked
// on it and the lab task running on it.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sys/Array.h"
#include "engine/sys/Object.h"
#include "game/model/DataPack.h"

namespace game {

class Airplane;
class Character;
class FloorData;
class Parts;

// A workshop task; type_ -1 is no task, target_ holds what is worked on.
class LaboTask {
 public:
  // Re-equipping an aircraft: an hour per part fitted, a minute per part
  // taken off (ms).
  static int64_t GetWorkTime(const std::shared_ptr<Airplane>& airplane, const std::shared_ptr<Parts>& parts,
                             bool equip) {
    return equip ? 3600000 : 60000;
  }
  // --- reinforce slot times ---
  // Putting item into a reinforce slot of parts (equip), or taking it out
  // (recycled: half the putting-in time; kept back: one minute), in ms. The
  // putting-in time eases from 60 to 540 minutes over the part's and the
  // item's values.
  static int64_t GetWorkTime(const std::shared_ptr<Parts>& parts, const std::shared_ptr<class Item>& item, bool equip,
                             bool recycle);
  // --- end of reinforce slot times ---
  // Ends the task: nothing is worked on any more.
  void Cancel() {
    type_ = -1;
    target_ = DataPack();
  }

  int32_t type_ = -1;
  DataPack target_;

  // --- kinds and progress of a task ---
  static constexpr int32_t TYPE_NONE = -1;
  static constexpr int32_t TYPE_PARTS_REINFORCE = 0;
  static constexpr int32_t TYPE_IMPROVE = 1;
  static constexpr int32_t TYPE_REPAIR = 2;
  static constexpr int32_t TYPE_ANALYZE = 3;
  static constexpr int32_t TYPE_TECHNOLOGY = 4;
  // 0 for no task or no total time, else the share of the time passed, 0
  // to 100.
  int32_t GetProgressRatio() const;
  // The time left (ms), not below 0.
  int64_t GetRemainingTime() const { return totalTime_ - passageTime_ > 0 ? totalTime_ - passageTime_ : 0; }
  int64_t totalTime_ = 0;
  int64_t passageTime_ = 0;
  // --- end of kinds and progress ---
  // --- the work order's save record ---
  // Wall-clock ms of the last counting, and ms gathered and not yet spent
  // on rows.
  int64_t lastTime_ = 0;
  int64_t workTime_ = 0;
  // All rows done; frames counted since the end and the count at which the
  // end is announced; the end announced; started and not yet stopped.
  bool end_ = false;
  int32_t endFrame_ = 0;
  int32_t endLength_ = 0;
  bool endEvent_ = false;
  bool start_ = false;
  // The work rows {from, to, time, point, x, y, h, value}.
  std::vector<std::array<int32_t, 8>> workTask_;
  // Materials still to be used, and what goes in and comes out.
  std::vector<DataPackPtr> workData_;
  std::vector<DataPackPtr> insertData_;
  std::vector<DataPackPtr> removeData_;
  // Analysis results, 6 ints per analysed item.
  std::vector<std::array<int32_t, 6>> analyzeResult_;
  // Reinforcement only: per slot {item index at the start, -1 or 0}; null
  // when the order keeps none.
  sys::Array<std::array<int32_t, 2>> materialSlot_;
  // The type byte (-1 ends the record), the target's reference, the
  // times, the end state, the rows and the three pack lists, then the
  // analysis results or the reinforcement slots (HangarSave.cpp). More than
  // ANALYZE_MAX results, or 255 material slots or more, raise
  // InvalidOperationException before the first byte, so the save fails
  // touching no record.
  void Serialize(const orvel::OutputStreamPtr& os) const;
  // holder: the object that keeps this task (its floor), through which the
  // second pass of the object references reaches the target.
  void Deserialize(const orvel::InputStreamPtr& stream, const std::shared_ptr<const void>& holder);
  // --- end of the work order's save record ---
  // --- analysis rows and the results' limit ---
  // The most analysis results an order keeps: the save stores their count
  // in one byte that the reader takes as signed.
  static constexpr int32_t ANALYZE_MAX = 127;
  // Appends an analysis row {-1, -1, time, 0, 0, 0, 0, 0} and its item
  // stack, which the analysis gives one result. An order that already holds
  // ANALYZE_MAX rows refuses the row: false, and nothing changes.
  bool AddWorkTaskAnalyze(DataPackPtr data, int32_t time);
  // --- end of analysis rows and the results' limit ---
};

class HangarFloor : public sys::Object, public std::enable_shared_from_this<HangarFloor> {
 public:
  static constexpr int32_t STATE_BUILT = 0;
  // Floor models.
  static constexpr int32_t MODEL_EMPTY = 0;
  static constexpr int32_t MODEL_PARKING = 1;
  static constexpr int32_t MODEL_WORKSHOP = 2;
  static constexpr int32_t MODEL_LABORATORY = 3;
  static constexpr int32_t MODEL_GOLDTREE = 6;
  static constexpr int32_t MODEL_POINTTREE = 7;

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
  // The aircraft parked here; an empty place is null.
  sys::Array<std::shared_ptr<Airplane>> planes_ = sys::Array<std::shared_ptr<Airplane>>(0);
  // --- a fresh floor of a model ---
  // Model, number 0, built, no work order; an aircraft bay, a workshop and
  // a laboratory get one empty aircraft place (other models keep theirs).
  void Init(int32_t modelId);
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
  // lists do not hold fails with IllegalFileException.
  void DeserializeFinal();
  std::vector<int32_t> deserializeIndicies_;
  // --- end of the floor's save record ---
};

using HangarFloorPtr = std::shared_ptr<HangarFloor>;

}  // namespace game
