// Aircraft bookkeeping, the emphasised room objects, decorations, photo
// bonuses and the calendar-bonus bits.

#include <algorithm>

#include "engine/sys/Exception.h"
#include "framework/runtime/lang/JString.h"
#include "game/base/Hangar.h"
#include "game/base/RoomObject.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/DecorationData.h"
#include "game/data/PhotoBonusData.h"
#include "game/model/Airplane.h"
#include "game/model/Parts.h"

namespace game {

namespace {

// Floor kind whose count GetAirplaneMax takes as the limit on aircraft.
constexpr int32_t FLOOR_PARKING = 1;

// The entries of from that have no still unmatched identical entry in
// against, in order.
std::vector<std::shared_ptr<Parts>> Unmatched(const std::vector<std::shared_ptr<Parts>>& from,
                                              const std::vector<std::shared_ptr<Parts>>& against) {
  // Each entry of against can be used up once, so duplicates are compared by number: two of a part
  // in from and one in against leave one over.
  std::vector<bool> matched(against.size(), false);
  std::vector<std::shared_ptr<Parts>> out;
  for (const auto& parts : from) {
    if (!parts) continue;
    bool found = false;
    for (size_t i = 0; i < against.size(); ++i) {
      // Parts are the same when they are the same object, not when their data agrees.
      if (!matched[i] && against[i] == parts) {
        matched[i] = true;
        found = true;
        break;
      }
    }
    if (!found) out.push_back(parts);
  }
  return out;
}

// Reads just the first row, cut at PARTS_MAX, and gives an empty list when that row is missing.
// Empty slots stay in as null; Unmatched skips them on one side and they match no part on the
// other.
std::vector<std::shared_ptr<Parts>> PartSlots(const Airplane& airplane) {
  std::vector<std::shared_ptr<Parts>> slots;
  if (airplane.parts_.IsNull() || airplane.parts_.Length() == 0 || airplane.parts_[0].IsNull()) return slots;
  const auto& row = airplane.parts_[0];
  for (int32_t i = 0; i < row.Length() && i < Airplane::PARTS_MAX; ++i) slots.push_back(row[i]);
  return slots;
}

}  // namespace

AirplanePtr AppDataRules::SearchAirplane(int32_t id) const { return SearchAirplane(airplanes_, id); }

// Detaches the aircraft from what refers to it before dropping it from the list: workshop task,
// parking places, room object, then airplanes_. A null aircraft is ignored, and one that is no
// longer listed still gets the earlier steps.
void AppDataRules::RemoveAirplane(const AirplanePtr& airplane) {
  if (!airplane) return;
  if (const auto workshop = airplane->GetWorkshop()) {
    try {
      workshop->laboTask_.Cancel();
    } catch (const std::exception&) {
      // The aircraft goes whatever the task does.
    }
  }
  // The floor is reached through the aircraft's own weak link, so this must come before the link
  // is reset. Places are set to null rather than removed, which keeps the indexes of the other
  // parked aircraft.
  if (const auto floor = airplane->hangar_.lock()) {
    for (int32_t i = 0; i < floor->planes_.Length(); ++i) {
      if (floor->planes_[i] == airplane) floor->planes_[i] = nullptr;
    }
  }
  airplane->hangar_.reset();
  if (hangar_) {
    // The room object is looked up by its aircraft; without this step it would stay in the
    // hangar's list after the aircraft has gone.
    if (const auto obj = hangar_->SearchRoomObject(RoomObject::TYPE_PLANE, airplane)) {
      std::erase(hangar_->roomObjects_, obj);
    }
  }
  const auto it = std::find(airplanes_.begin(), airplanes_.end(), airplane);
  if (it != airplanes_.end()) airplanes_.erase(it);
}

// A null airplane takes the pilot's current one away; a null pilot makes the call do nothing.
void AppDataRules::SetBoardingAirplane(const std::shared_ptr<Character>& pilot, const AirplanePtr& airplane) {
  if (pilot) pilot->plane_ = airplane;
}

// The first list holds parts now fitted that were not before, the second those that were taken
// off. With old parts A, B, B and slots B, C and one empty, the result is {C} and {A, B}. The
// airplane must not be null, and it has to carry its new parts already when this is called.
std::array<std::vector<std::shared_ptr<Parts>>, 2> AppDataRules::GetAirplaneImproveInfo(
    const AirplanePtr& airplane, const std::vector<std::shared_ptr<Parts>>& oldEquipParts) const {
  const auto slots = PartSlots(*airplane);
  return {Unmatched(slots, oldEquipParts), Unmatched(oldEquipParts, slots)};
}

// Adds up the work for fitting the new parts and for removing the old ones. Since the comparison
// ignores positions, moving a part to another slot takes no time.
int64_t AppDataRules::GetAirplaneImproveTime(const AirplanePtr& airplane,
                                        const std::vector<std::shared_ptr<Parts>>& oldEquipParts) const {
  const auto info = GetAirplaneImproveInfo(airplane, oldEquipParts);
  int64_t time = 0;
  for (const auto& parts : info[0]) time += LaboTask::GetWorkTime(airplane, parts, true);
  for (const auto& parts : info[1]) time += LaboTask::GetWorkTime(airplane, parts, false);
  return time;
}

// Without a hangar there is no room for aircraft, hence 0.
int32_t AppDataRules::GetAirplaneMax() const { return hangar_ ? hangar_->GetFloorNum(FLOOR_PARKING, true) : 0; }

// Collects the aircraft whose remaining salvage time is below 1 and leaves the salvage list itself
// untouched. When there are none the result is nullopt, never an empty vector, so callers can test
// the optional alone.
std::optional<std::vector<AirplanePtr>> AppDataRules::GetSalvageLostAirplanes() const {
  std::vector<AirplanePtr> lost;
  for (const auto& airplane : salvageAirplanes_) {
    if (airplane && airplane->GetSalvageTimeLimit() < 1) lost.push_back(airplane);
  }
  if (lost.empty()) return std::nullopt;
  return lost;
}

void AppDataRules::AddRoomObjectEmphasis(int32_t scene, int32_t type, const std::shared_ptr<DataPack>& data) {
  // Data of other kinds is turned away silently, and before the range check, so such a call does
  // not throw even with a scene out of range. Null data passes and marks by scene and type.
  if (data && data->type_ != DataPack::TYPE_ITEM_DATA && data->type_ != DataPack::TYPE_CHARA &&
      data->type_ != DataPack::TYPE_ITEM) {
    return;
  }
  // The save stores the scene and the type in a byte each.
  if (scene < 0 || scene > 255 || type < 0 || type > 255) {
    throw sys::ArgumentException(u"room-object emphasis: scene " + orvel::JString::ValueOf(scene) + u", type " +
                                 orvel::JString::ValueOf(type) + u" do not fit their bytes");
  }
  // One mark per scene, type and data is enough; repeating a call leaves the list as it is.
  if (SearchRoomObjectEmphasis(scene, type, data) != -1) return;
  // The save stores the list behind a one-byte count: a full list takes no
  // more marks rather than become unsavable.
  if (roomObjectEmphasis_.size() >= ROOM_OBJECT_EMPHASIS_MAX) return;
  roomObjectEmphasis_.push_back({scene, type, data});
}

void AppDataRules::AddRoomObjectEmphasis(const RoomObject& obj) { AddRoomObjectEmphasis(obj.scene_, obj.type_, obj.data_); }

// Returns the index of the first match or -1. An index holds good just until the list changes.
int32_t AppDataRules::SearchRoomObjectEmphasis(int32_t scene, int32_t type, const std::shared_ptr<DataPack>& data) const {
  for (size_t i = 0; i < roomObjectEmphasis_.size(); ++i) {
    const auto& e = roomObjectEmphasis_[i];
    if (e.scene == scene && e.type == type && DataPack::Equals(e.data.get(), data.get())) {
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

int32_t AppDataRules::SearchRoomObjectEmphasis(const RoomObject& obj) const {
  return SearchRoomObjectEmphasis(obj.scene_, obj.type_, obj.data_);
}

// The result is the sum of the ranks reached, not the number of decorations: ranks 2, 0 and 3 give
// 5.
int32_t AppDataRules::GetAcquireDecorations() const {
  int32_t sum = 0;
  for (int32_t i = 0; i < decorationData_.Length(); ++i) {
    if (decorationData_[i]) sum += decorationData_[i]->acquireRank_;
  }
  return sum;
}

// Decorations stay closed until the quest flag is set and at least one quest has been cleared.
// UpdateAcquireDecoration keeps the same condition, so the two have to change together.
bool AppDataRules::CheckAcquireDecoration() const {
  if (!Check(FLAG_QUEST) || save_->ints[SAVEI_QUEST_CLEAR_COUNT] <= 0) return false;
  for (int32_t i = 0; i < decorationData_.Length(); ++i) {
    if (decorationData_[i] && decorationData_[i]->acquireOk_) return true;
  }
  return false;
}

void AppDataRules::UpdateAcquireDecoration() {
  if (!Check(FLAG_QUEST) || save_->ints[SAVEI_QUEST_CLEAR_COUNT] <= 0) return;
  for (int32_t i = 0; i < decorationData_.Length(); ++i) {
    if (decorationData_[i]) decorationData_[i]->UpdateAcquireTerms();
  }
}

// Goes one way: a bonus becomes found once the photo points reach its threshold and is not taken
// back here if they fall later. A bonus at 100 is found with exactly 100 points, not with 99.
// Bonuses in another state are left alone, so repeated calls do no harm.
void AppDataRules::UpdatePhotoBonus() {
  for (int32_t i = 0; i < photoBonusData_.Length(); ++i) {
    const auto& bonus = photoBonusData_[i];
    if (bonus && bonus->state_ == PhotoBonusData::STATE_UNFINDED && bonus->points_ <= save_->ints[SAVEI_PHOTO_POINTS]) {
      bonus->state_ = PhotoBonusData::STATE_FINDED;
    }
  }
}

void AppDataRules::SetCalendarBonus(int32_t bonusId, bool enable) {
  // The shift takes the id modulo 32, negative ids included.
  const int32_t bit = static_cast<int32_t>(uint32_t{1} << (static_cast<uint32_t>(bonusId) & 31u));
  // Ids 32 apart share a bit: 35 sets bit 3 just as 3 does, and -1 lands on bit 31, the sign bit.
  // calendarBonus_ can therefore be negative and should be tested by mask, not by comparing it
  // with 0.
  if (enable) {
    calendarBonus_ |= bit;
  } else {
    calendarBonus_ &= ~bit;
  }
}

}  // namespace game
