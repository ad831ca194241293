#pragma once
// The timed work order of a workshop or laboratory floor: reinforcing a
// part's slots, fitting parts to an aircraft, a repair, an analysis of item
// stacks or one level of a technology. A menu configures it (Init, the
// AddWorkTask family, medal_) and starts it; the floor's update moves it on
// by wall-clock time row by row and stops it after its end is announced.
//
// Life: idle (type_ -1) -> configured -> running (Start) -> ended (end_)
// -> announced (endEvent_) -> idle (Stop). Cancel and Stop return to idle
// from any state; Init stops the previous order first.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sys/Array.h"
#include "game/model/DataPack.h"

namespace game {

class Airplane;
class HangarFloor;
class Item;
class Parts;
class TechnologyData;

class LaboTask {
 public:
  static constexpr int32_t TYPE_NONE = -1;
  static constexpr int32_t TYPE_PARTS_REINFORCE = 0;
  static constexpr int32_t TYPE_IMPROVE = 1;
  static constexpr int32_t TYPE_REPAIR = 2;
  static constexpr int32_t TYPE_ANALYZE = 3;
  static constexpr int32_t TYPE_TECHNOLOGY = 4;

  // A work row: the slot it empties (-1 for a material row), the slot it
  // fills (-1 none), its time (ms), its point (a removal that keeps the
  // item: above 0), the x, y and h of its icon in the queue (relative to
  // the floor) and a value (a repair's durability to restore).
  static constexpr int32_t WORKTASK_FROM = 0;
  static constexpr int32_t WORKTASK_TO = 1;
  static constexpr int32_t WORKTASK_TIME = 2;
  static constexpr int32_t WORKTASK_POINT = 3;
  static constexpr int32_t WORKTASK_X = 4;
  static constexpr int32_t WORKTASK_Y = 5;
  static constexpr int32_t WORKTASK_H = 6;
  static constexpr int32_t WORKTASK_VALUE = 7;
  static constexpr int32_t WORKTASK_END = 8;
  using WorkRow = std::array<int32_t, WORKTASK_END>;

  // An analysis result: the item id and quality analysed, 1 when it
  // succeeded, the item obtained (-1 none), its quality and count.
  static constexpr int32_t ANALYZE_ITEM = 0;
  static constexpr int32_t ANALYZE_QUALITY = 1;
  static constexpr int32_t ANALYZE_SUCCEED = 2;
  static constexpr int32_t ANALYZE_EXT_ITEM = 3;
  static constexpr int32_t ANALYZE_EXT_QUALITY = 4;
  static constexpr int32_t ANALYZE_EXT_NUM = 5;
  static constexpr int32_t ANALYZE_END = 6;
  using AnalyzeRow = std::array<int32_t, ANALYZE_END>;

  // One medal takes an hour (ms) off an order.
  static constexpr int64_t MEDAL_REDUCE_TIME = 3600000;

  // --- configuration and control ---
  // Stops the previous order, then an order of the type on target with no
  // rows and no times, not started.
  void Init(int32_t type, const DataPack& target);
  void AddWorkTask(int32_t from, int32_t to, int32_t time) { AddWorkTask(from, to, time, 0); }
  void AddWorkTask(int32_t from, int32_t to, int32_t time, int32_t usePoint);
  // A material row {-1, to, time, usePoint, ...} and its pack.
  void AddWorkTask(DataPackPtr data, int32_t to, int32_t time) { AddWorkTask(std::move(data), to, time, 0); }
  void AddWorkTask(DataPackPtr data, int32_t to, int32_t time, int32_t usePoint);
  void AddWorkTask(int32_t point);
  // The repair of the target aircraft: its time and the durability to
  // restore (the most it may have counting shoot-downs, less what it has).
  void AddWorkTaskRepair(int32_t point);
  void AddWorkTaskTechnology(int32_t time);
  // Takes the materials from stock, applies the medal speed-up to every
  // row, places the material icons, records what goes in and out and, for
  // an analysis, draws the results. A technology takes its current level's
  // material.
  void Start();
  // Puts back what the rows did not use (an ended analysis keeps nothing)
  // and becomes idle; the times, the end mark and the records of what went
  // in and out stay until the next Init or Start.
  void Stop();
  // A reinforcement's removal of a kept item (points paid) that another
  // insertion of this order takes back (the insertion marked with option
  // 1): clears that mark and answers true, so the item moves between the
  // slots instead of going back to stock; false when no insertion takes it.
  bool TakeKeptItem(int32_t itemId, int32_t quality);
  // Stops the order: an analysis loses its materials, a part re-checks its
  // attribute and special effect, a technology gets its material back.
  void Cancel();
  // The floor of the game's hangar that owns this order, or null.
  std::shared_ptr<HangarFloor> GetFloor() const;
  // Medals spent to shorten the order; set before Start, not saved.
  int32_t medal_ = 0;
  // --- end of configuration and control ---

  // --- times and progress ---
  // The sum of the rows' times less an hour per medal, not below 0.
  int64_t GetTotalTime(int32_t medal) const;
  int64_t GetTotalTime() const { return GetTotalTime(medal_); }
  // 0 for no task or no total time, else the share of the time passed, 0
  // to 100.
  int32_t GetProgressRatio() const;
  // The time left (ms), not below 0.
  int64_t GetRemainingTime() const { return totalTime_ - passageTime_ > 0 ? totalTime_ - passageTime_ : 0; }
  // Idle, or a repair.
  bool IsCancelable() const { return type_ == TYPE_NONE || type_ == TYPE_REPAIR; }
  // --- end of times and progress ---

  // --- work times (ms) ---
  // Re-equipping an aircraft: an hour per part fitted, a minute per part
  // taken off.
  static int64_t GetWorkTime(const std::shared_ptr<Airplane>& airplane, const std::shared_ptr<Parts>& parts,
                             bool equip) {
    return equip ? 3600000 : 60000;
  }
  // Putting item into a reinforce slot of parts (equip), or taking it out
  // (recycled: half the putting-in time; kept back: one minute). The
  // putting-in time eases from 60 to 540 minutes over the part's and the
  // item's values.
  static int64_t GetWorkTime(const std::shared_ptr<Parts>& parts, const std::shared_ptr<Item>& item, bool equip,
                             bool recycle);
  static int64_t GetWorkTimeAnalyze(const std::shared_ptr<Item>& item) { return 900000; }
  // 3 hours at level 0, easing up to 72 hours from level 9 on.
  static int64_t GetWorkTimeTechnology(const std::shared_ptr<TechnologyData>& tech);
  // Three minutes per point of durability to restore.
  static int64_t GetWorkTimeRepair(const std::shared_ptr<Airplane>& airplane);
  // --- end of work times ---

  int32_t type_ = TYPE_NONE;
  DataPack target_;
  int64_t totalTime_ = 0;
  int64_t passageTime_ = 0;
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
  // The work rows in order.
  std::vector<WorkRow> workTask_;
  // Materials still to be used (one per material or analysis row, in row
  // order), and what goes in and comes out, recorded at the start. A pack
  // whose option 0 is 1 comes out of another slot of the same order and is
  // not taken from stock.
  std::vector<DataPackPtr> workData_;
  std::vector<DataPackPtr> insertData_;
  std::vector<DataPackPtr> removeData_;
  std::vector<AnalyzeRow> analyzeResult_;
  // Reinforcement only: per slot {item index at the start, -1 when a row
  // empties the slot else 0}; null when the order keeps none.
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

 private:
  // A material pack that comes out of another slot of this order.
  static bool isMarked(const DataPack& pack);
  void drawAnalysis();
};

}  // namespace game
