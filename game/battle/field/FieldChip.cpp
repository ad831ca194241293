// A map cell: the event it shows, its picture frame and flags, whether it
// stops or surprises the squad, its opening, its event scripts and its
// treasure ratio; and the map's geometry.

#include "game/battle/field/FieldChip.h"

#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/MapEventData.h"
#include "game/data/StageData.h"
#include "game/data/TownData.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

// Event ids from 0 up to this bound index EVENTFLAGS directly; ids from MAP_EVENT_BASE index the
// map event table instead.
constexpr int32_t EVENT_KINDS = static_cast<int32_t>(FieldChip::EVENTFLAGS.size());
// The fifth option of a drop lying on the map: 1 while it is hidden.
constexpr size_t DROP_HIDDEN = 4;

bool IsFinished(const MapEventData& event) { return event.state_ == MapEventData::STATE_FINISH; }

// An id outside the table gives null, so callers test the result before use.
std::shared_ptr<Character> CharacterAt(int32_t id) {
  const auto& characters = AppData::GetInstance().characters_;
  if (characters.IsNull() || id < 0 || id >= characters.Length()) return nullptr;
  return characters[id];
}

void SetTalkChara(int32_t value) {
  AppData& app = AppData::GetInstance();
  if (app.save_) app.save_->ints[AppData::SAVEI_TALK_CHARA] = value;
}

}  // namespace

FieldChip::FieldChip(int32_t xi, int32_t yi)
    : x_(xi * XSTEP_X + yi * YSTEP_X), y_(xi * XSTEP_Y + yi * YSTEP_Y), xi_(xi), yi_(yi) {}

// Each row of cells lies 8 pixels further left than the one above, so x is first shifted back by
// half of y. Pixel (36, 48) gives (36 + 24 + 3000) / 30 - 100 = 2 and (48 + 1600) / 16 - 100 = 3.
// Without the offsets, x = -1 on row 0 would truncate to column 0 instead of -1.
std::array<int32_t, 2> Field::GetCellLocation(int32_t x, int32_t y) {
  // Truncating divisions: the offsets move every position of the map's
  // reach above 0 first, so the result is the lower cell.
  return {(x - (y * -8) / 16 + 3000) / 30 - 100, (y + 1600) / 16 - 100};
}

// Takes any event id: the plain kinds and -1 lie below the base and give null, as does an index
// past the table.
std::shared_ptr<MapEventData> FieldChip::GetMapEvent(int32_t eventId) {
  if (eventId < MAP_EVENT_BASE) return nullptr;
  const auto& events = AppData::GetInstance().mapEventData_;
  const int32_t index = eventId - MAP_EVENT_BASE;
  if (events.IsNull() || index >= events.Length()) return nullptr;
  return events[index];
}

// The event the cell shows, which can differ from its own eventId_. The field's overwrite replaces
// only -1 and the kinds flagged EVENTFLAG_OVERWRITE; other events show through unchanged. An
// overwrite of -1 is a real value that blanks the cell, unlike OVERWRITE_NONE.
int32_t FieldChip::GetEventId() const {
  const auto field = field_.lock();
  if (!overwritable_ || !field || field->overwriteCell_ == Field::OVERWRITE_NONE || !IsCell()) return eventId_;
  const bool colour = eventId_ >= 0 && eventId_ < EVENT_KINDS && (EVENTFLAGS[eventId_] & EVENTFLAG_OVERWRITE) != 0;
  return eventId_ == -1 || colour ? field->overwriteCell_ : eventId_;
}

int32_t FieldChip::GetCellFrame() const {
  if (!IsCell()) return -1;
  switch (GetEventId()) {
    case EVENT_RED:
      return 2;
    case EVENT_YELLOW:
      return 3;
    case EVENT_BLUE:
      return 1;
    default:
      return 0;
  }
}

// For the plain kinds one shared bit is enough. A map event answers only to exactly
// EVENTFLAG_RADER, so a mask combining it with other bits gives false there.
bool FieldChip::CheckEventFalg(int32_t flag) const {
  const int32_t e = GetEventId();
  if (e < 0) return false;
  if (e < EVENT_KINDS) return (EVENTFLAGS[e] & flag) != 0;
  if (e >= MAP_EVENT_BASE && flag == EVENTFLAG_RADER) {
    const auto event = GetMapEvent(e);
    return event && !IsFinished(*event);
  }
  return false;
}

bool FieldChip::CheckForceStop() const {
  const int32_t e = GetEventId();
  if (e < MAP_EVENT_BASE) {
    // group_ is a weak reference: the cell stops the squad only while something else still owns
    // the enemy group.
    if (e == EVENT_ENEMY || e == EVENT_BOSS) return !group_.expired();
    return e == EVENT_GOAL;
  }
  const auto event = GetMapEvent(e);
  return event && !IsFinished(*event) && event->Check(MapEventData::FLAG_FORCE_STOP);
}

bool FieldChip::CheckSurprise() const {
  if (blind_ == BLIND_CLOSED && CheckEventFalg(EVENTFLAG_SURPRISE)) return true;
  // Reads the cell's own event, not the overwritten one. An unfinished map event settles the
  // answer here; a hidden drop counts only without one.
  if (const auto event = GetMapEvent(eventId_)) {
    if (!IsFinished(*event)) return event->Check(MapEventData::FLAG_FORCE_STOP) || blind_ == BLIND_CLOSED;
  }
  return blind_ != 0 && fieldDropItem_ && fieldDropItem_->opt_.size() > DROP_HIDDEN &&
         fieldDropItem_->opt_[DROP_HIDDEN] == 1;
}

void FieldChip::Open(bool skip) {
  // Without skip only a closed cell starts opening, so a repeated call does not restart it; skip
  // clears the blind from any state.
  if (blind_ == BLIND_CLOSED || skip) blind_ = skip ? 0 : BLIND_OPENING;
  const auto field = field_.lock();
  if (src_ && field && field->stage_) field->stage_->SetVisible((*src_)[0], (*src_)[1], StageData::VISIBLE_CELL);
  if (const auto event = GetMapEvent(eventId_)) {
    if (event->state_ == MapEventData::STATE_UNFINDED) event->ChangeState(MapEventData::STATE_FINDED);
  }
}

// Picks the speaker before running the script. The group's main creature is set first, then the
// map event's character or, failing a map event, the town's replaces it. With no speaker found the
// name stays empty and the saved talk id keeps its old value.
std::shared_ptr<orvel::FormBase> FieldChip::ExecuteScript(const sys::Array<sys::Array<int32_t>>& script) {
  String name;
  const auto speak = [&name](const std::shared_ptr<Character>& chara) {
    if (!chara) return;
    name = chara->name_;
    SetTalkChara(chara->id_);
  };
  if (const auto group = group_.lock()) {
    const auto main = group->GetMainUnit();
    const auto creature = main && main->fighter_ ? main->fighter_->creature_ : nullptr;
    if (creature) {
      name = creature->name_;
      // Creature ids share the save slot with character ids, so they are shifted: creature 7 is
      // stored as 10007.
      SetTalkChara(creature->id_ + 10000);
    }
  }
  if (const auto event = GetMapEvent(eventId_)) {
    if (event->chara_ != -1) speak(CharacterAt(event->chara_));
  } else if (eventId_ == EVENT_TOWN) {
    const auto field = field_.lock();
    if (const auto town = field ? field->GetTown() : nullptr) speak(CharacterAt(town->chara_));
  }
  return AppData::GetInstance().ExecuteScript(script, true, name, IntArray(), 0);
}

// Rates the cell by its neighbours with a route_ of 0 or more: exactly one, a dead end, gives
// 1000, two or more give 100 and none gives 0. Neighbours outside the grid come back null and do
// not count.
int32_t FieldChip::GetTreasureRatio() const {
  const auto field = field_.lock();
  if (!field) return 0;
  int32_t neighbours = 0;
  const auto& direct = AppData::DIRECT1;
  for (int32_t d = 0; d < direct.Length(); ++d) {
    const auto next = field->GetMapChip(xi_ + direct[d][0], yi_ + direct[d][1]);
    if (next && next->route_ >= 0) ++neighbours;
  }
  if (neighbours == 1) return 1000;
  return neighbours == 0 ? 0 : 100;
}

}  // namespace game
