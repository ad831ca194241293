// Game rules the event scripts lean on: gifts built from packed element
// numbers, the appearance run after a rank-up or a technology change, the
// workshop time of reinforce slots and names shortened to fit a label.

#include "engine/sys/Exception.h"
#include "framework/graphics/Font.h"
#include "framework/runtime/lang/JInteger.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/QuestData.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace game {

namespace {

// Holds rules that event scripts and menus draw on: turning a packed number into a gift, making
// new records appear, timing reinforcement work and cutting names to a label's width. Record
// lookups for gifts throw on a missing id, while the appearance run carries on past a failed find.
// That run keeps its progress in the save, so it can stop while pop-ups are queued and go on in a
// later call.
template <class T>
std::shared_ptr<T> PackedRecord(const Array<std::shared_ptr<T>>& table, int32_t id) {
  auto record = RecordAt(table, id);
  if (!record) throw sys::ArgumentOutOfRangeException(u"no record " + orvel::JInteger::ToString(id));
  return record;
}

// Finds every unfound record of the table that passes: a failure of one find
// leaves the others to be found.
template <class T, class Passes>
void FindAppearing(const Array<std::shared_ptr<T>>& table, Passes passes) {
  for (int32_t i = 0; !table.IsNull() && i < table.Length(); ++i) {
    const auto& record = table[i];
    // The caller's test comes last, so it runs only on existing, unfound records that have an
    // appearance term.
    if (!record || record->state_ != BaseData::STATE_UNFINDED || !record->isAppearTerm_ || !passes(*record)) continue;
    try {
      record->Find(true);
    } catch (const std::exception&) {
    }
  }
}

}  // namespace

// Returns null when the number can't be split or its kind is not handled, but throws when the kind
// is known and the id has no record. A quality or attribute of -1 means none was given, and the
// new object keeps what its constructor set.
std::shared_ptr<DataPack> AppDataRules::UnpackElements(int32_t value) const {
  const auto info = UnpackElementsInfo(value);
  if (!info) return nullptr;
  const auto [kind, attribute, quality, id] = *info;
  switch (kind) {
    case ELEMENT_AIRPLANE: {
      auto plane = std::make_shared<Airplane>(PackedRecord(airplaneData_, id));
      if (quality != -1) plane->SetQuality(quality);
      return std::make_shared<DataPack>(plane);
    }
    case ELEMENT_PARTS: {
      auto parts = std::make_shared<Parts>(PackedRecord(partsData_, id));
      if (quality != -1) parts->SetQuality(quality);
      if (attribute != -1) parts->SetAttribute(attribute, true);
      return std::make_shared<DataPack>(parts);
    }
    case ELEMENT_ITEM: {
      auto item = std::make_shared<Item>(PackedRecord(itemData_, id));
      if (quality != -1) item->SetQuality(quality);
      return std::make_shared<DataPack>(item);
    }
    default:
      return nullptr;
  }
}

// Needs a loaded save, because the step is written before the run makes its own null check.
void AppDataRules::StartUpdateGuildRankOrTechnology() {
  save_->ints[SAVEI_UPDATE_GUILDRANK_TECH] = 0;
  UpdateGuildRankOrTechnology();
}

// Steps 0 to 3 can all pass in one call, each starting where the last ended. With no quest held
// back, the first call goes from 0 to 4, the second from 4 to -1, and later calls return at once.
void AppDataRules::UpdateGuildRankOrTechnology() {
  if (!save_) return;
  // A reference into the save, so each assignment to step is also the stored progress.
  int32_t& step = save_->ints[SAVEI_UPDATE_GUILDRANK_TECH];
  if (step == -1) return;
  if (step == 0) {
    FindAppearing(airplaneData_, [](const AirplaneData& d) { return d.CheckAppearTerm(); });
    step = 1;
  }
  if (step == 1) {
    FindAppearing(partsData_, [](const PartsData& d) { return d.CheckAcquirePossible() && d.CheckAppearTerm(); });
    step = 2;
  }
  if (step == 2) {
    FindAppearing(itemData_, [](const ItemData& d) { return d.CheckAppearTerm(); });
    step = 3;
  }
  if (step == 3) {
    // One quest pop-up at a time: a quest waits while anything is queued.
    for (int32_t i = 0; !questData_.IsNull() && i < questData_.Length(); ++i) {
      const auto& quest = questData_[i];
      if (!quest || quest->state_ != BaseData::STATE_UNFINDED || !quest->CheckAppearTerm()) continue;
      // Tested only once a quest is ready to appear, so queued messages don't hold up a run with
      // no quest to show. Returning here leaves the step at 3, and the next call scans the quests
      // again from the start.
      if (!popupMessages_.empty() || !popupScriptBuffer_.empty()) return;
      try {
        quest->Find(true);
      } catch (const std::exception&) {
      }
    }
    step = 4;
    return;
  }
  if (step == 4) step = -1;
}

// Adds up the time for taking out old items and putting in new ones. Old index 5 and new index 8
// count both; 5 and -1 count only the old item; -1 and 8 only the new one. Rows that are null, too
// short or have 1 in second place add nothing.
int64_t AppDataRules::GetPartsReinforceTime(const std::shared_ptr<Parts>& parts, const IntTable& reinforceSlots) const {
  int64_t total = 0;
  if (!parts || reinforceSlots.IsNull()) return total;
  const int32_t slots = std::min<int32_t>(reinforceSlots.Length(), Parts::REINFORCE_SLOT_MAX);
  for (int32_t i = 0; i < slots; ++i) {
    const IntArray& row = reinforceSlots[i];
    if (row.IsNull() || row.Length() < 3 || row[1] == 1) continue;
    const auto& slot = parts->reinforceSlot_[static_cast<size_t>(i)];
    const int32_t oldIndex = slot.itemId_ == -1 ? -1 : GetItemIndex(slot.itemId_, slot.quality_);
    int32_t newIndex = -1;
    if (row[0] >= 0 && static_cast<size_t>(row[0]) < items_.size() && items_[static_cast<size_t>(row[0])]) {
      const auto& chosen = items_[static_cast<size_t>(row[0])];
      // Looked up again by id and quality, so that it compares with oldIndex on the same terms.
      newIndex = GetItemIndex(chosen->GetItemId(), chosen->GetQuality());
    }
    if (oldIndex != -1 && oldIndex != newIndex) {
      total += LaboTask::GetWorkTime(parts, items_[static_cast<size_t>(oldIndex)], false, row[2] == 1);
    }
    if (newIndex != -1) total += LaboTask::GetWorkTime(parts, items_[static_cast<size_t>(newIndex)], true, false);
  }
  return total;
}

// Cuts characters off the end until the name fits, adding no mark for the cut. The first character
// picks the limit: at 12 wide each, the limit is 24 and two characters remain; at 6 wide, it is 30
// and five remain.
String AppDataRules::GetOmitName(const String& name) {
  if (name.IsNull() || name.Length() == 0) return name;
  orvel::Font font;
  const int32_t limit = font.StringWidth(name.Substring(0, 1)) < 8 ? 30 : 24;
  String shown = name;
  while (shown.Length() > 0 && font.StringWidth(shown) > limit) shown = shown.Substring(0, shown.Length() - 1);
  return shown;
}

}  // namespace game
