// A floor's update: its work order by wall-clock time, the laboratory's
// animation, the bay taking an aircraft, the movement into its cell, its
// room objects and the fruit trees.

#include <algorithm>
#include <cstdlib>

#include "engine/sys/Exception.h"
#include "engine/sys/IntMath.h"
#include "framework/app/Config.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/Log.h"
#include "game/base/GameForm.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/base/RoomObject.h"
#include "game/core/AppData.h"
#include "game/core/MyFormBase.h"
#include "game/core/ResourceBanks.h"
#include "game/core/Util.h"
#include "game/data/FloorData.h"
#include "game/data/ItemData.h"
#include "game/data/TechnologyData.h"
#include "game/model/Airplane.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace game {

using orvel::Graph;
using orvel::JInteger;
using Row = LaboTask::WorkRow;

namespace {

constexpr int32_t EVENT_REINFORCE_END = 182;
constexpr int32_t EVENT_IMPROVE_END = 181;
constexpr int32_t EVENT_REPAIR_END = 188;
constexpr int32_t EVENT_ANALYZE_END = 199;
constexpr int32_t EVENT_TECHNOLOGY_END = 205;
constexpr int32_t EVENT_FIRST_FRUIT = 393;
constexpr int32_t EVENT_FIRST_FRUIT_SEEN = 394;
// harvest() picks one of these three by fruit stage: 0 and 1 run the young event, 2 the ripe one
// and 3 the overripe one.
constexpr int32_t EVENT_HARVEST_YOUNG = 395;
constexpr int32_t EVENT_HARVEST_RIPE = 397;
constexpr int32_t EVENT_HARVEST_OVERRIPE = 396;
// The result screens of the work orders (menu screen types).
constexpr int32_t SCREEN_REINFORCE_FINISH = 41;
constexpr int32_t SCREEN_IMPROVE_FINISH = 62;
constexpr int32_t SCREEN_REPAIR_FINISH = 68;
constexpr int32_t SCREEN_ANALYZE_FINISH = 77;
constexpr int32_t SE_HARVEST = 6;
constexpr int32_t SEB_SWEEP = 43;
constexpr int32_t SEB_GOLD_FRUIT = 42;
constexpr int32_t SEB_POINT_FRUIT = 45;
// Reinforcement rows of a part's material list that give an attribute or a
// special effect.
constexpr int32_t REINFORCE_SE = 12;
constexpr int32_t REINFORCE_ATTRIBUTE = 13;

// The view the hangar scene's effects show in. The base screen keeps no
// view of its scenes, so the effects are records of no view.
std::shared_ptr<Viewport> HangarView() { return nullptr; }

// Runs an event of a floor; its errors are logged and dropped, so the
// update goes on as if it had run.
void RunEvent(int32_t id, const String& args, const sys::Array<int32_t>& argi) {
  try {
    // Callers get no failure result, so a caller that needs the event to count as run has to mark
    // it itself, as updateFruit() does for the first fruit.
    AppData::GetInstance().ExecEvent(id, args, argi);
  } catch (const std::exception& e) {
    if (orvel::Config::PRINT) {
      orvel::Log::Println(u"floor event " + JInteger::ToString(id) + u" failed: " + sys::ExceptionText(e));
    }
  }
}

// A null counter table or an id outside it counts as not run, so the event is then tried again at
// the next occasion.
bool EventRan(const AppData& app, int32_t id) {
  return !app.eventNum_.IsNull() && id >= 0 && id < app.eventNum_.Length() && app.eventNum_[id] != 0;
}

void MarkEvent(AppData& app, int32_t id) {
  if (!app.eventNum_.IsNull() && id >= 0 && id < app.eventNum_.Length()) app.eventNum_[id] = 1;
}

// The bounding rectangle {x, y, w, h} of a frame of a bank of the hangar
// set; zero without the set or the bank.
std::array<int32_t, 4> HangarBounds(int32_t seb, int32_t frame) {
  const auto& res = AppData::GetInstance().resHangar_;
  const orvel::Seb* bank = FindBank(res, seb);
  // A caller that gets the zero rectangle still works: updateFruit() then takes 0 as the ground,
  // and harvest() centres its effect on the object's own position.
  return bank ? Util::GetBoundingRect(*bank, frame) : std::array<int32_t, 4>{0, 0, 0, 0};
}

// Moves v towards target by half the distance, at least 1, never past it.
int32_t Slide(int32_t v, int32_t target) {
  // From 0 to -30 the values are -15, -22, -26, -28, -29, -30. The minimum step of 1 is needed
  // because half of a distance of 1 is 0 in integers, which would stop the value one short.
  if (v < target) return std::min(v + std::max((target - v) / 2, 1), target);
  if (v > target) return std::max(v - std::max((v - target) / 2, 1), target);
  return v;
}

// Looks up the shared stack object by id and quality instead of making one. An empty slot's id of
// -1 gives null, which is the value that applyReinforceRow() also passes to empty a slot.
std::shared_ptr<Item> OwnedStack(const AppData& app, int32_t itemId, int32_t quality) {
  if (itemId < 0 || app.itemTable_.IsNull() || itemId >= app.itemTable_.Length()) return nullptr;
  const auto& row = app.itemTable_[itemId];
  if (row.IsNull() || quality < 0 || quality >= row.Length()) return nullptr;
  return row[quality];
}

// After a slot was emptied: the attribute falls back to the default and
// the special effects drop unless a filled slot's material still gives
// them (fixed ones stay).
void RecheckPart(const AppData& app, Parts& part) {
  std::vector<std::array<int32_t, 4>> rows;
  // Collects what all filled slots still give. The emptied slot must already hold -1 at this
  // point, or its own material would keep its effects alive.
  for (const auto& slot : part.reinforceSlot_) {
    if (slot.itemId_ == -1) continue;
    const auto record = RecordAt(app.itemData_, slot.itemId_);
    if (!record) continue;
    const auto given = part.GetReinforce(0, record, slot.quality_, 0);
    rows.insert(rows.end(), given.begin(), given.end());
  }
  // A fixed attribute doesn't depend on materials, and one already at the default has nothing to
  // fall back to, so neither needs the search.
  if (!part.IsFixedAttribute() && part.attribute_ != part.defaultAttribute_) {
    const bool kept = std::any_of(rows.begin(), rows.end(), [&part](const std::array<int32_t, 4>& r) {
      return r[0] == REINFORCE_ATTRIBUTE && r[1] == part.attribute_;
    });
    if (!kept) part.attribute_ = part.defaultAttribute_;
  }
  if (!part.IsFixedSpecialEffect() && !part.specialEffects_.IsNull()) {
    std::vector<sys::Array<int32_t>> kept;
    for (int32_t i = 0; i < part.specialEffects_.Length(); ++i) {
      const auto& se = part.specialEffects_[i];
      if (se.IsNull() || se.Length() < Parts::SE_END) continue;
      // A special effect that isn't fixed stays only when id, ISMUL and value all match a
      // remaining row; the same id with another value does not keep it.
      const bool stays = se[Parts::SE_FIX] == 1 || std::any_of(rows.begin(), rows.end(), [&se](const auto& r) {
                           return r[0] == REINFORCE_SE && r[1] == se[Parts::SE_ID] &&
                                  r[2] == se[Parts::SE_ISMUL] && r[3] == se[Parts::SE_VALUE];
                         });
      if (stays) kept.push_back(se);
    }
    // kept is a subset in the same order, so an equal length means nothing was dropped and the
    // table can stay as it is. Entries that are null or too short are left out of kept and so also
    // cause a rebuild.
    if (static_cast<int32_t>(kept.size()) != part.specialEffects_.Length()) {
      sys::Array<sys::Array<int32_t>> table(static_cast<int32_t>(kept.size()));
      for (size_t i = 0; i < kept.size(); ++i) table[static_cast<int32_t>(i)] = kept[i];
      part.specialEffects_ = table;
    }
  }
}

}  // namespace

// The order matters: the work order comes before the laboratory, which reads whether a task is
// still running, and the room objects come last because they are placed by the height computed
// just above them.
void HangarFloor::Update() {
  ++loop_;
  const bool building = state_ == STATE_BUILD;
  if (!building && (modelId_ == MODEL_WORKSHOP || modelId_ == MODEL_LABORATORY)) updateWorkOrder();
  if (!building && modelId_ == MODEL_LABORATORY) updateLaboratory();
  if (!building && modelId_ == MODEL_PARKING) {
    // planes_ entries point back to this floor through hangar_, so without a shared owner for the
    // floor no aircraft is taken.
    const auto self = weak_from_this().lock();
    AppData& app = AppData::GetInstance();
    for (int32_t i = 0; self && !planes_.IsNull() && i < planes_.Length(); ++i) {
      if (planes_[i]) continue;
      for (const auto& plane : app.airplanes_) {
        // An aircraft counts as homeless when its hangar_ is unset or its floor is gone. Setting
        // hangar_ right away keeps the next free place from taking the same aircraft again.
        if (plane && !plane->hangar_.lock()) {
          planes_[i] = plane;
          plane->hangar_ = self;
          break;
        }
      }
    }
  }
  // The floor sinks (or rises) into its cell, faster by 2 an update up to
  // 20, never more than a third of the distance left (at least 1).
  const int32_t y = Hangar::GetFloorPosition(xi_, yi_)[1];
  if (h_ == y) {
    speed_ = 0;
  } else {
    const int64_t distance = std::abs(int64_t{y} - h_);
    // With 30 left and speed 0 the steps are 2, 4, 6, 6, 4, 2, 2, 1, 1, 1, 1. The capped value is
    // stored back, so the speed builds up again from it, and the step can't pass the target.
    speed_ = std::clamp(speed_ + 2, 1, 20);
    speed_ = static_cast<int32_t>(std::min<int64_t>(speed_, std::max<int64_t>(distance / 3, 1)));
    h_ += h_ < y ? speed_ : -speed_;
  }
  updateRoomObjects();
}

// Turns elapsed time into finished rows. workTime_ is a balance that each finished row draws its
// own duration from, while passageTime_ only grows; once the rows are done the task goes through
// an end phase counted in updates.
void HangarFloor::updateWorkOrder() {
  LaboTask& task = laboTask_;
  if (task.type_ == LaboTask::TYPE_NONE) return;
  // Wall-clock time since the last counting; a clock set back counts none.
  const int64_t now = AppData::GetTimeMillis();
  const int64_t passed = std::max<int64_t>(now - task.lastTime_, 0);
  task.passageTime_ += passed;
  task.workTime_ += passed;
  // Stored even when the clock went back, so that counting resumes from the new time instead of
  // waiting until the old one is reached again.
  task.lastTime_ = now;
  auto& rows = task.workTask_;
  // The end phase has two steps: when endFrame_ reaches endLength_ the end is announced, and the
  // update after that stops the task. announceEnd() reads the target and rows of the task, so
  // Stop() can't come first.
  if (task.end_) {
    ++task.endFrame_;
    if (task.endFrame_ >= task.endLength_) {
      if (task.endEvent_) {
        task.Stop();
      } else {
        task.endEvent_ = true;
        announceEnd();
      }
    }
    return;
  }
  if (!rows.empty() && (task.type_ == LaboTask::TYPE_PARTS_REINFORCE || task.type_ == LaboTask::TYPE_IMPROVE)) {
    Row& first = rows.front();
    if (task.type_ == LaboTask::TYPE_PARTS_REINFORCE && !param_.empty()) {
      // The mechanic turns to put a material in or to take one out.
      int32_t side = param_[0];
      // FROM of -1 means a material is put in, TO of -1 that one is taken out. A swap has both and
      // keeps the side the mechanic already faces.
      if (first[LaboTask::WORKTASK_FROM] == -1) {
        side = 1;
      } else if (first[LaboTask::WORKTASK_TO] == -1) {
        side = 0;
      }
      if (side != param_[0]) {
        param_[0] = side;
        // Restarts the motion cycle from its beginning for the new side; the icon's hop below is
        // timed by the same counter.
        loop_ = 0;
      }
    }
    if (first[LaboTask::WORKTASK_FROM] == -1) {
      // The icon at the head of the queue is lifted by 1 for two updates out of every 20.
      const int32_t phase = loop_ % 20;
      first[LaboTask::WORKTASK_H] = phase == 11 || phase == 12 ? 1 : 0;
    }
  }
  bool ended = false;
  if (task.type_ == LaboTask::TYPE_REPAIR) {
    // The repair's one row stays for its result screen.
    if (rows.empty()) {
      ended = true;
    } else if (task.workTime_ >= rows.front()[LaboTask::WORKTASK_TIME]) {
      // Only the rest stays in workTime_, since the end frame below is derived from it. This
      // happens once, because end_ makes later updates return earlier.
      task.workTime_ -= rows.front()[LaboTask::WORKTASK_TIME];
      ended = true;
    }
  } else {
    // Several rows can finish in one update, for example after a long pause: with 2500 ms and rows
    // of 1000 ms each, two are applied and 500 ms remain for the third. The type is tested again
    // each round in case applying a row changed the task.
    while (task.type_ != LaboTask::TYPE_NONE && !rows.empty() &&
           task.workTime_ >= rows.front()[LaboTask::WORKTASK_TIME]) {
      // A copy, because erasing the front element would leave a reference dangling before the row
      // is applied.
      const Row row = rows.front();
      task.workTime_ -= row[LaboTask::WORKTASK_TIME];
      rows.erase(rows.begin());
      switch (task.type_) {
        case LaboTask::TYPE_PARTS_REINFORCE:
          applyReinforceRow(row);
          break;
        case LaboTask::TYPE_IMPROVE:
          applyImproveRow(row);
          break;
        case LaboTask::TYPE_ANALYZE:
          // Each analysis row uses up one entry of workData_, so both lists have to stay in step.
          if (!task.workData_.empty()) task.workData_.erase(task.workData_.begin());
          break;
        default:
          break;
      }
    }
    ended = rows.empty();
  }
  if (ended) {
    // The division comes first, so only whole seconds count: 2500 ms left over give 2 * 20 = 40
    // frames, and 900 ms give 0.
    task.end_ = true;
    // The time left over in frames of 20 a second, so that an order that
    // ended while the game was closed shows its end at once.
    task.endFrame_ = static_cast<int32_t>(std::clamp<int64_t>(task.workTime_ / 1000 * 20, 0, INT32_MAX));
  }
  if (task.type_ == LaboTask::TYPE_PARTS_REINFORCE || task.type_ == LaboTask::TYPE_IMPROVE) {
    // The material icons slide up the queue.
    const int32_t step = task.type_ == LaboTask::TYPE_IMPROVE ? -17 : -15;
    // k is the place in the icon queue, counting only rows that put something in. If the front row
    // is a removal or a swap, the first icon waits at place 1, so a removal followed by two
    // insertions in a reinforcement gives targets -15 and -30.
    int32_t k = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
      Row& row = rows[i];
      if (row[LaboTask::WORKTASK_FROM] != -1) continue;
      k = k == -1 ? (i == 0 ? 0 : 1) : k + 1;
      row[LaboTask::WORKTASK_X] = Slide(row[LaboTask::WORKTASK_X], step * k);
    }
  }
}

// Carries out one finished row on the part: FROM of -1 inserts the next queued material, TO of -1
// empties a slot, and two valid slots are exchanged. The row has already left the queue, so its
// work data must be consumed here.
void HangarFloor::applyReinforceRow(const Row& row) {
  LaboTask& task = laboTask_;
  AppData& app = AppData::GetInstance();
  const auto part = task.target_.GetParts();
  const auto self = weak_from_this().lock();
  const auto pos = GetRenderPosition();
  const auto wpos = GetWorkerPosition();
  const int32_t depth = GetObjectDepth();
  const int32_t from = row[LaboTask::WORKTASK_FROM];
  const int32_t to = row[LaboTask::WORKTASK_TO];
  auto validSlot = [](int32_t slot) { return slot >= 0 && slot < Parts::REINFORCE_SLOT_MAX; };
  if (from == -1) {
    DataPackPtr pack;
    if (!task.workData_.empty()) {
      // Taken off the queue before the part and slot are checked, so that a row that can't be
      // applied doesn't leave its material for the next insertion.
      pack = task.workData_.front();
      task.workData_.erase(task.workData_.begin());
    }
    const auto item = pack ? pack->GetItem() : nullptr;
    if (part && validSlot(to)) part->SetReinforceSlot(to, item);
    if (item) {
      // The row holds the icon's offset within the floor, so the floor's drawing position is
      // added. The effect thus starts where the queued icon had slid to.
      const int32_t x = row[LaboTask::WORKTASK_X] + pos[0];
      const int32_t y = row[LaboTask::WORKTASK_Y] + pos[1];
      const int32_t h = row[LaboTask::WORKTASK_H] + pos[2];
      app.AddEffectInsertIcon(HangarView(), item->itemId_, x, y, h, y * 200 + depth, 0);
    }
    return;
  }
  if (!part || !validSlot(from)) return;
  if (to == -1) {
    // Id and quality are read before the slot is emptied, as they are needed afterwards for the
    // icon and the return of the material.
    const int32_t itemId = part->reinforceSlot_[static_cast<size_t>(from)].itemId_;
    const int32_t quality = part->reinforceSlot_[static_cast<size_t>(from)].quality_;
    part->SetReinforceSlot(from, std::shared_ptr<Item>());
    if (itemId != -1) {
      app.AddEffectRemoveIcon(HangarView(), itemId, pos[0], pos[1] - 15, pos[2] + 10, wpos[1] * 200 + depth - 200, 0,
                              self);
      // A kept item that goes into another slot of this order is taken
      // from here, not from stock; any other goes back to stock.
      if (row[LaboTask::WORKTASK_POINT] > 0 && !task.TakeKeptItem(itemId, quality)) app.AddStockItem(itemId, quality, 1);
    }
    // Has to follow the emptying, and runs even if the slot was empty before.
    RecheckPart(app, *part);
    return;
  }
  if (!validSlot(to)) return;
  // Copies of both slots, because the first SetReinforceSlot() overwrites one of them.
  // RecheckPart() isn't called here, as the same materials stay in the part.
  const auto a = part->reinforceSlot_[static_cast<size_t>(from)];
  const auto b = part->reinforceSlot_[static_cast<size_t>(to)];
  part->SetReinforceSlot(from, OwnedStack(app, b.itemId_, b.quality_));
  part->SetReinforceSlot(to, OwnedStack(app, a.itemId_, a.quality_));
}

// The counterpart of applyReinforceRow() for an aircraft: rows have the same FROM and TO meaning,
// but the slots are the entries of the first row of parts_ and the queued data are parts.
void HangarFloor::applyImproveRow(const Row& row) {
  LaboTask& task = laboTask_;
  AppData& app = AppData::GetInstance();
  const auto plane = task.target_.GetPlane();
  if (!plane) return;
  const auto pos = GetRenderPosition();
  const auto wpos = GetWorkerPosition();
  const int32_t depth = GetObjectDepth();
  const int32_t from = row[LaboTask::WORKTASK_FROM];
  const int32_t to = row[LaboTask::WORKTASK_TO];
  const bool hasRow = !plane->parts_.IsNull() && plane->parts_.Length() > 0 && !plane->parts_[0].IsNull();
  auto validSlot = [&](int32_t slot) { return hasRow && slot >= 0 && slot < plane->parts_[0].Length(); };
  if (from == -1) {
    DataPackPtr pack;
    if (!task.workData_.empty()) {
      // As with materials, the entry is consumed even when the slot turns out invalid, which keeps
      // later rows matched to their parts.
      pack = task.workData_.front();
      task.workData_.erase(task.workData_.begin());
    }
    const auto part = pack ? pack->GetParts() : nullptr;
    if (!validSlot(to)) return;
    plane->Equip(part, 0, to);
    if (part) {
      const int32_t x = row[LaboTask::WORKTASK_X] + pos[0];
      const int32_t y = row[LaboTask::WORKTASK_Y] + pos[1];
      const int32_t h = row[LaboTask::WORKTASK_H] + pos[2];
      // The argument that takes an item id for materials takes the part's modelId_ plus 1000 here,
      // so model 12 is passed as 1012.
      app.AddEffectInsertIcon(HangarView(), part->modelId_ + 1000, x, y, h, y * 200 + depth, 0);
    }
    return;
  }
  if (!validSlot(from)) return;
  if (to == -1) {
    // Holds the removed part, since its model is still needed for the icon after Equip() has
    // cleared the place.
    const auto old = plane->parts_[0][from];
    plane->Equip(nullptr, 0, from);
    if (old) {
      app.AddEffectRemoveIcon(HangarView(), old->modelId_ + 1000, wpos[0] - 12, wpos[1] - 1, wpos[2] + 20,
                              (wpos[1] - 1) * 200 + depth, 0, weak_from_this().lock());
    }
    return;
  }
  if (!validSlot(to)) return;
  // Exchanging the pointers moves an empty place as well as a filled one.
  std::swap(plane->parts_[0][from], plane->parts_[0][to]);
}

// Called once per task, before it is stopped. A missing target only leaves the name in the event
// blank, except for a technology, where nothing is announced.
void HangarFloor::announceEnd() {
  const LaboTask& task = laboTask_;
  switch (task.type_) {
    case LaboTask::TYPE_PARTS_REINFORCE: {
      const auto part = task.target_.GetParts();
      RunEvent(EVENT_REINFORCE_END, part ? part->GetName() : String(u""), sys::Array<int32_t>());
      openFinishScreen(SCREEN_REINFORCE_FINISH, 0);
      break;
    }
    case LaboTask::TYPE_IMPROVE: {
      const auto plane = task.target_.GetPlane();
      RunEvent(EVENT_IMPROVE_END, plane ? plane->GetName() : String(u""), sys::Array<int32_t>());
      openFinishScreen(SCREEN_IMPROVE_FINISH, 0);
      break;
    }
    case LaboTask::TYPE_REPAIR: {
      const auto plane = task.target_.GetPlane();
      // The restored value comes from the repair's row, which updateWorkOrder() leaves in the list
      // for this purpose.
      const int32_t restore = task.workTask_.empty() ? 0 : task.workTask_.front()[LaboTask::WORKTASK_VALUE];
      RunEvent(EVENT_REPAIR_END, plane ? plane->GetName() : String(u""), sys::Array<int32_t>());
      openFinishScreen(SCREEN_REPAIR_FINISH, restore);
      break;
    }
    case LaboTask::TYPE_ANALYZE:
      RunEvent(EVENT_ANALYZE_END, String(), sys::Array<int32_t>());
      openFinishScreen(SCREEN_ANALYZE_FINISH, 0);
      break;
    case LaboTask::TYPE_TECHNOLOGY: {
      const auto tech = task.target_.GetTechnology();
      if (!tech) break;
      // Name and level travel in one string divided by a tab; a technology at level 2 passes its
      // name, a tab and 3.
      RunEvent(EVENT_TECHNOLOGY_END, tech->name_ + u"\t" + JInteger::ToString(tech->level_ + 1),
               sys::Array<int32_t>{tech->id_});
      break;
    }
    default:
      break;
  }
}

// param_ holds the whole animation: [0] is the shutter position from 0 to LABO_SHUTTER_SPEED, [1]
// the updates since the last picture change, [2] the picture counter and [3] the throwing motion,
// where 0 means idle.
void HangarFloor::updateLaboratory() {
  if (param_.size() < 4) return;
  auto& p = param_;
  const bool running = laboTask_.type_ != LaboTask::TYPE_NONE;
  // Moves one step an update either way, so a task that starts or stops midway reverses the
  // shutter from where it is.
  p[0] = running ? std::min(p[0] + 1, LABO_SHUTTER_SPEED) : std::max(p[0] - 1, 0);
  if (p[0] == LABO_SHUTTER_SPEED) {
    ++p[3];
    // In each cycle of 16 updates something is thrown twice, at 2 with positive and at 6 with
    // negative sideways speed.
    const int32_t a = p[3] % 16;
    if (a == 2 || a == 6) {
      const int32_t pick = Util::Random(100);
      // The thresholds are cumulative: of 100 values, 30 give bank 23, 20 each give 24, 25 and 26,
      // and 10 give 27.
      const int32_t seb = pick < 30 ? 23 : pick < 50 ? 24 : pick < 70 ? 25 : pick < 90 ? 26 : 27;
      const auto pos = GetRenderPosition();
      const float vx = (3.5f + static_cast<float>(Util::Random(15)) / 10) * (a == 2 ? 1.0f : -1.0f);
      const float vh = 9 + static_cast<float>(Util::Random(25) - 10) / 10;
      AppData::GetInstance().AddEffectLaboThrow(HangarView(), seb, pos[0], pos[1] - 10, pos[2] + 20,
                                                h_ * 200000 + 298000, vx, 0, vh, weak_from_this().lock());
    }
  } else if (p[3] > 0) {
    // The throwing motion runs on to the end of its cycle.
    const int32_t next = p[3] + 1;
    // The motion ends when next / 2 is a multiple of 4. From 5 it goes 6, 7 and then 0, instead of
    // breaking off at once.
    p[3] = (next / 2) % 4 == 0 ? 0 : next;
  }
  ++p[1];
  // The picture changes every 2 updates with the shutter fully open and every 4 otherwise.
  if (p[1] >= (p[0] == LABO_SHUTTER_SPEED ? 2 : 4)) {
    p[1] = 0;
    ++p[2];
  }
}

// Creates the objects this floor needs when they are missing and moves the existing ones, so it
// can run every update without making duplicates.
void HangarFloor::updateRoomObjects() {
  const auto self = weak_from_this().lock();
  if (!self || !hangar_) return;
  Hangar& hangar = *hangar_;
  auto floorObject = hangar.SearchRoomObject(RoomObject::TYPE_FLOOR, self);
  if (!floorObject) {
    floorObject = hangar.AddRoomObject(RoomObject::TYPE_FLOOR, DataPack(self),
                                       RoomObject::FLAG_TALK | RoomObject::FLAG_TOUCH_ONLY, sys::Array<int32_t>());
    floorObject->boundRect_ = {-90, -60, 180, 65};
  }
  floorObject->x_ = static_cast<float>(x_);
  floorObject->y_ = 0;
  floorObject->h_ = static_cast<float>(h_ - 60);
  // A floor under construction has only its floor object, which was placed above.
  if (state_ == STATE_BUILD) return;
  const int32_t x = x_;
  const int32_t h = h_ - 60;
  // Keeps the object of type referring to data where the floor shows it.
  auto keep = [&](int32_t type, const DataPack& data, const std::shared_ptr<sys::Object>& key, int32_t flag,
                  const std::array<int32_t, 3>& at) {
    auto obj = hangar.SearchRoomObject(type, key);
    if (!obj) obj = hangar.AddRoomObject(type, data, flag, sys::Array<int32_t>());
    obj->x_ = static_cast<float>(at[0]);
    obj->y_ = static_cast<float>(at[1]);
    obj->h_ = static_cast<float>(at[2]);
    return obj;
  };
  constexpr int32_t planeFlags = RoomObject::FLAG_TALK | RoomObject::FLAG_TOUCH_ONLY;
  switch (modelId_) {
    case MODEL_PARKING:
      for (int32_t i = 0; !planes_.IsNull() && i < planes_.Length(); ++i) {
        const auto& plane = planes_[i];
        // An aircraft in a workshop is placed by the workshop's floor. Objects are found by the
        // aircraft itself, so placing it here too would make both floors move one object.
        if (plane && !plane->GetWorkshop()) keep(RoomObject::TYPE_PLANE, DataPack(plane), plane, planeFlags, {x, -15, h});
      }
      break;
    case MODEL_WORKSHOP: {
      const auto plane = laboTask_.type_ != LaboTask::TYPE_NONE ? laboTask_.target_.GetPlane() : nullptr;
      if (plane) keep(RoomObject::TYPE_PLANE, DataPack(plane), plane, planeFlags, {x, -15, h});
      keep(RoomObject::TYPE_MECHANIC, DataPack(self), self, RoomObject::FLAG_TOUCH_ONLY, GetWorkerPosition());
      break;
    }
    case MODEL_LABORATORY:
      keep(RoomObject::TYPE_TOBBLE, DataPack(self), self, RoomObject::FLAG_TOUCH_ONLY, GetWorkerPosition());
      break;
    case MODEL_STORE: {
      // The first finished store floor shows the rubbish of an overflowing
      // store.
      HangarFloorPtr store;
      for (int32_t row = 0; !store && row < hangar.floors_.Length(); ++row) {
        const auto& places = hangar.floors_[row];
        for (int32_t i = 0; !store && !places.IsNull() && i < places.Length(); ++i) {
          const auto& floor = places[i];
          const auto data = floor ? floor->GetData() : nullptr;
          if (floor && floor->state_ == STATE_NORMAL && data && data->Check(FloorData::FLAG_STORE)) store = floor;
        }
      }
      // The search walks the floors in order and stops at the first match, so a single floor owns
      // the rubbish even if there are several stores.
      if (store != self) break;
      const AppData& app = AppData::GetInstance();
      const int32_t overflow = app.save_ ? app.save_->ints[AppData::SAVEI_STORE_OVERFLOW] : 0;
      // 1 shows the rubbish and 0 removes it; any other value leaves the object as it is. Without
      // a save the value counts as 0.
      if (overflow == 1) {
        auto sweep = hangar.SearchRoomObject(RoomObject::TYPE_SWEEP, self);
        if (!sweep) {
          sweep = hangar.AddRoomObject(RoomObject::TYPE_SWEEP, DataPack(self), 0, 0, 0, SEB_SWEEP, 0,
                                       RoomObject::FLAG_TALK, sys::Array<int32_t>());
          sweep->boundRect_ = {-30, -35, 60, 40};
        }
        sweep->x_ = static_cast<float>(x);
        sweep->y_ = -4;
        sweep->h_ = static_cast<float>(h);
      } else if (overflow == 0) {
        hangar.RemoveRoomObject(hangar.SearchRoomObject(RoomObject::TYPE_SWEEP, self));
      }
      break;
    }
    case MODEL_GOLDTREE:
    case MODEL_POINTTREE:
      updateFruit();
      break;
    default:
      break;
  }
}

// Runs a tree in two modes by param_[1]: 0 while the fruit grows, and from 1 on a count of updates
// since picking began. param_[0] is the stage, with -1 for no fruit, [2] and [3] the falling
// fruit's offset, and [4] and [5] its speeds.
void HangarFloor::updateFruit() {
  if (param_.size() < 7 || paramL_.empty() || !hangar_) return;
  const auto self = weak_from_this().lock();
  AppData& app = AppData::GetInstance();
  const bool gold = modelId_ == MODEL_GOLDTREE;
  const int32_t fruitType = gold ? RoomObject::TYPE_GOLD_FRUIT : RoomObject::TYPE_POINT_FRUIT;
  const int32_t seb = gold ? SEB_GOLD_FRUIT : SEB_POINT_FRUIT;
  auto& p = param_;
  const int64_t now = AppData::GetTimeMillis();
  const int32_t picking = p[1];
  if (picking == 0) {
    // A stage every 12000000 ms from the planting; a clock set back shows
    // no fruit.
    const int64_t grown = (now - paramL_[0]) * 3 / (gold ? GOLDTREE_TIME : POINTTREE_TIME) - 1;
    const int32_t before = p[0];
    // In thirds of the growth time: below one third there is no fruit (-1), then come stage 0,
    // stage 1 at two thirds, stage 2 at the full time and stage 3 at four thirds, where it stays.
    p[0] = static_cast<int32_t>(std::clamp<int64_t>(grown, -1, 3));
    if (before == -1 && p[0] != -1 && !EventRan(app, EVENT_FIRST_FRUIT)) {
      const auto* base = dynamic_cast<const GameForm*>(app.frmGame_.get());
      const auto data = GetData();
      const String name = data ? data->name_ : String(u"");
      const bool seen = base && base->state_ == GameForm::STATE_HANGAR;
      RunEvent(seen ? EVENT_FIRST_FRUIT_SEEN : EVENT_FIRST_FRUIT, name, sys::Array<int32_t>());
      // Only one of the two events runs, but both are marked, so the first fruit isn't announced
      // again after a harvest takes the stage back to -1.
      MarkEvent(app, EVENT_FIRST_FRUIT);
      MarkEvent(app, EVENT_FIRST_FRUIT_SEEN);
    }
  } else if (picking == 1) {
    // The fruit starts 50 above the floor with an upward speed of 10, near the spot where it was
    // hanging.
    p[2] = 0;
    p[3] = 50;
    p[4] = 0;
    p[5] = 10;
  } else {
    // The fruit falls and bounces on the bottom of its sprite.
    const auto rect = HangarBounds(seb, p[0]);
    const int32_t ground = rect[1] + rect[3];
    const int32_t v = p[5];
    // The share of this step done before the ground is reached. The test for v < 0 also keeps the
    // division from a zero speed.
    const float l = v < 0 ? static_cast<float>(p[3] - ground) / static_cast<float>(-v) : 1.0f;
    if (v < 0 && l < 1) {
      ++p[6];
      const int32_t xs = p[4];
      const int32_t newXs = p[6] >= 2 ? xs * 75 / 100 : xs;
      const int32_t newV = -v / 2;
      p[2] = sys::ToInt(l * static_cast<float>(xs) + static_cast<float>(p[2]) + (1 - l) * static_cast<float>(newXs));
      // Goes down for the share l and up with half the speed for the rest. At 6 above the ground
      // with speed -8, l is 0.75, the fruit touches the ground and ends 1 above it with speed 4.
      p[3] = sys::ToInt(l * static_cast<float>(v) + static_cast<float>(p[3]) + (1 - l) * static_cast<float>(newV));
      p[4] = newXs;
      p[5] = newV;
    } else {
      p[2] += p[4];
      p[3] += p[5];
    }
    // Gravity acts only above the ground, on the position after the move.
    if (p[3] > ground) p[5] -= 2;
  }
  if (picking >= 1) {
    ++p[1];
    // Tests the count from the start of this update, so the fall is shown for 14 updates before
    // the reward. harvest() resets the tree and removes the object, hence the return.
    if (picking >= 15) {
      harvest(p[0], fruitType, seb);
      return;
    }
  }
  auto obj = hangar_->SearchRoomObject(fruitType, self);
  if (p[0] == -1) {
    hangar_->RemoveRoomObject(obj);
    return;
  }
  if (!obj) {
    // The object can be talked to only if it is made while the fruit isn't being picked.
    obj = hangar_->AddRoomObject(fruitType, DataPack(self), 0, 0, 0, seb, 0, p[1] == 0 ? RoomObject::FLAG_TALK : 0,
                                 sys::Array<int32_t>());
  }
  const int32_t bob = (loop_ / 8) % 2;
  obj->frame_ = p[0];
  if (p[1] == 0) {
    obj->x_ = static_cast<float>(x_);
    obj->y_ = 1;
    obj->h_ = static_cast<float>(h_ - 15 - 2 * bob);
  } else {
    obj->x_ = static_cast<float>(x_ + p[2]);
    obj->y_ = -5;
    obj->h_ = static_cast<float>(h_ - 60 + p[3]);
  }
}

// Pays for the fruit and starts the next growth. The stage comes as a value because param_[0] is
// reset before the effects need it.
void HangarFloor::harvest(int32_t stage, int32_t fruitType, int32_t seb) {
  AppData& app = AppData::GetInstance();
  const int32_t rank = app.save_ ? app.save_->ints[AppData::SAVEI_RANK] : 1;
  const bool gold = modelId_ == MODEL_GOLDTREE;
  int64_t money = 0;
  int32_t points = 0;
  String reward;
  if (gold) {
    const int32_t u = stage == 3 ? 25 : Graph::Easing(50, 100, 2, stage, 0);
    // Gives u percent of 100 * rank + 900, rounded down to a multiple of 50. At rank 1, a u of 100
    // gives 1000 and the overripe 25 gives 250.
    money = int64_t{(100 * rank + 900) * u / 5000} * 50;
    reward = MyFormBase::LT(u"お金");
  } else {
    // The bonus rises with rank, about half as fast in each bracket, and the brackets join without
    // a jump: rank 1 gives 0, 4 gives 3, 11 gives 6, 21 gives 8 and 41 gives 10.
    int32_t v = 0;
    if (rank <= 4) {
      v = rank - 1;
    } else if (rank <= 11) {
      v = (rank - 4) / 2 + 3;
    } else if (rank <= 21) {
      v = ((rank - 4) / 2 - 3) / 2 + 6;
    } else if (rank <= 41) {
      v = (((rank - 4) / 2 - 3) / 2 - 2) / 2 + 8;
    } else {
      v = ((((rank - 4) / 2 - 3) / 2 - 2) / 2 - 2) / 2 + 10;
    }
    // An overripe fruit is worth a single point whatever the rank.
    points = stage == 3 ? 1 : stage + Graph::Easing(0, v, 2, stage, 30) + 1;
    reward = String(u"ﾏｲﾙﾎﾟｲﾝﾄ");
  }
  const int32_t event = stage <= 1 ? EVENT_HARVEST_YOUNG : stage == 2 ? EVENT_HARVEST_RIPE : EVENT_HARVEST_OVERRIPE;
  if (!EventRan(app, event)) RunEvent(event, reward, sys::Array<int32_t>());
  param_[0] = -1;
  param_[1] = 0;
  // Growth is measured from this time, so the next fruit starts over from the moment of harvest.
  paramL_[0] = AppData::GetTimeMillis();
  app.PlaySe(SE_HARVEST);
  const auto obj = hangar_ ? hangar_->SearchRoomObject(fruitType, weak_from_this().lock()) : nullptr;
  if (!obj) {
    // Without an object there is no place for the effects, but the reward is still paid.
    if (gold) {
      app.AddMoney(money);
    } else {
      app.AddPoint(points);
    }
    return;
  }
  const auto rect = HangarBounds(seb, stage);
  // The small addition keeps a float just below a whole number from being cut to the next lower
  // one.
  const int32_t fx = sys::ToInt(obj->x_ + 0.01f);
  // Height points up and the drawing's y down, so h_ is subtracted; the rectangle adds the
  // distance to the middle of the fruit's picture.
  const int32_t fy = sys::ToInt(obj->y_ + static_cast<float>(rect[1] + rect[3] / 2) - obj->h_);
  app.AddEffectFireworks(fx, fy);
  if (gold) {
    app.AddMoney(money);
    app.AddEffectSurplus(fx, fy, static_cast<int32_t>(money));
  } else {
    app.AddPoint(points);
    app.AddEffectPoint(fx, fy, points);
  }
  hangar_->RemoveRoomObject(obj);
}

}  // namespace game
