// The field map's step queue: its runner, the helpers that look into it and
// empty it, one builder per operation, and the notice banner's setters.

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/Log.h"
#include "game/battle/field/Field.h"
#include "game/core/AppData.h"
#include "game/model/Fighter.h"
#include "game/sortie/FieldForm.h"

namespace game {

namespace {

// A step record of the operation, length elements, all but the operation 0.
sys::Array<int32_t> Record(int32_t op, int32_t length) {
  // The length must be at least 2, since ExecFieldScript uses element 1 as the step's run counter.
  sys::Array<int32_t> script(length);
  script[0] = op;
  return script;
}

sys::Array<int32_t> Record(int32_t op, int32_t length, std::initializer_list<std::pair<int32_t, int32_t>> args) {
  auto script = Record(op, length);
  // Each pair is an index and its value. The builders start at index 2, because 0 holds the
  // operation and 1 the counter, and an index must stay below the length.
  for (const auto& [at, value] : args) script[at] = value;
  return script;
}

}  // namespace

// --- the queue ---

void FieldForm::AddScript(sys::Array<int32_t> script, ScriptEntry::Refs refs) {
  // Outside a running step insertScriptIndex_ is -1 and the entry goes to the end. While a step
  // runs, new entries go in at that index, which then moves on by one so that they keep the order
  // they were added in. With the queue A, B and A running, adding X and then Y gives A, X, Y, B.
  auto entry = std::make_shared<ScriptEntry>();
  entry->script = std::move(script);
  entry->refs = std::move(refs);
  if (insertScriptIndex_ == -1) {
    script_.push_back(std::move(entry));
    return;
  }
  // The clamp keeps the insertion inside the queue even if entries were removed since the index
  // was set.
  const auto at = std::clamp<size_t>(static_cast<size_t>(std::max(insertScriptIndex_, 0)), 0, script_.size());
  script_.insert(script_.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
  insertScriptIndex_ = static_cast<int32_t>(at) + 1;
}

// Runs steps from the head until one waits, one stops the run or the queue is empty. A step that
// finishes with kNext lets the following one start within the same call, so several short steps
// can pass at once.
void FieldForm::ExecFieldScript() {
  while (!script_.empty()) {
    // The entry lives on while its handler runs, even when it leaves the
    // queue or the queue is replaced.
    const auto entry = script_.front();
    // Index 1 is the place just behind the running head. It is set anew on each run, so steps a
    // waiting handler adds on a later run come before those it added earlier.
    insertScriptIndex_ = 1;
    // The handler gets the number of runs before this one: 0 the first time, 1 the next. The
    // stored counter is raised beforehand.
    const int32_t f = entry->script[1];
    entry->script[1] = f + 1;
    StepEnd end = StepEnd::kWait;
    {
      // A failing handler leaves the queue, so that it fails once and the
      // steps behind it can still run.
      auto failed = sys::ScopeFailGuard([&] {
        // The index must go back to -1 here as well, or later steps would be inserted near the
        // front as if a handler were still running. The exception itself still passes on to the
        // caller.
        insertScriptIndex_ = -1;
        RemoveScriptEntry(*entry);
      });
      end = RunStep(*entry, f);
    }
    insertScriptIndex_ = -1;
    switch (end) {
      case StepEnd::kWait:
        // The entry stays at the head with its raised counter, and the next call resumes it.
        return;
      case StepEnd::kNoHandler:
        orvel::Log::Info(u"field map: step " + orvel::JString::ValueOf(entry->script[0]) + u" has no handler; dropped",
                         nullptr);
        // Without the removal the loop would meet the same head again and not end.
        RemoveScriptEntry(*entry);
        break;
      case StepEnd::kNext:
      case StepEnd::kStop:
        // A finished step that is still the head is taken off, so that the
        // queue cannot run it again.
        if (!script_.empty() && script_.front() == entry) script_.erase(script_.begin());
        if (end == StepEnd::kStop) return;
        break;
    }
  }
}

// While a step runs, the index becomes 0 instead of 1: the running head is gone too, so new steps
// start at the very front. Outside a step it stays -1 and steps are appended.
void FieldForm::ClearScript() {
  script_ = {};
  if (insertScriptIndex_ != -1) insertScriptIndex_ = 0;
}

// Takes out all steps of the operation, the running one included. Walking backwards means an erase
// does not shift the entries still to be looked at.
void FieldForm::RemoveScript(int32_t scrId) {
  for (size_t i = script_.size(); i-- > 0;) {
    if (script_[i]->script[0] != scrId) continue;
    script_.erase(script_.begin() + static_cast<std::ptrdiff_t>(i));
    // Removing an entry in front of the insertion point moves that point down: with the index at
    // 2, erasing entry 0 makes it 1, still ahead of the same step.
    if (insertScriptIndex_ > static_cast<int32_t>(i)) --insertScriptIndex_;
  }
}

// The head counts as well, so a handler asking for its own operation gets true while its entry is
// queued.
bool FieldForm::CheckFieldScript(int32_t scriptId) const {
  return std::any_of(script_.begin(), script_.end(),
                     [scriptId](const auto& entry) { return entry->script[0] == scriptId; });
}

sys::Array<int32_t> FieldForm::GetFirstScript() const {
  return script_.empty() ? sys::Array<int32_t>() : script_.front()->script;
}

// -1 stands for an empty queue.
int32_t FieldForm::GetFirstScriptId() const { return script_.empty() ? -1 : script_.front()->script[0]; }

// Matches the entry object itself, not its operation, so other steps of the same kind stay. An
// entry that has already left is ignored, which lets ExecFieldScript call this after a handler
// that cleared the queue.
void FieldForm::RemoveScriptEntry(const ScriptEntry& entry) {
  const auto at = std::find_if(script_.begin(), script_.end(), [&](const auto& e) { return e.get() == &entry; });
  if (at == script_.end()) return;
  const auto index = static_cast<int32_t>(at - script_.begin());
  script_.erase(at);
  if (insertScriptIndex_ > index) --insertScriptIndex_;
}

// --- the builders ---

void FieldForm::AddScriptMove(int32_t x, int32_t y, int32_t len, bool moveCamera) {
  // Like the other builders, this only queues the step; nothing moves until the runner reaches it.
  // Elements 4 and 5 are not given here and start at 0.
  AddScript(Record(SCR_MOVE, 8, {{2, x}, {3, y}, {6, len}, {7, moveCamera ? 1 : 0}}));
}

// A length of 2 is the smallest record: the operation and the run counter, with no arguments.
void FieldForm::AddScriptEvent() { AddScript(Record(SCR_EVENT, 2)); }

void FieldForm::AddScriptWait(int32_t wait) { AddScript(Record(SCR_WAIT, 3, {{2, wait}})); }

void FieldForm::AddScriptGoal() { AddScript(Record(SCR_GOAL, 2)); }

void FieldForm::AddScriptMessage(const String& text, int32_t anchor) {
  ScriptEntry::Refs refs;
  // The record holds integers only, so text and objects travel beside it in refs.
  refs.text = text;
  AddScript(Record(SCR_MESSAGE, 3, {{2, anchor}}), std::move(refs));
}

void FieldForm::AddScriptClearMessage() { AddScript(Record(SCR_CLRMSG, 2)); }

void FieldForm::AddScriptMessageWait(int32_t wait) { AddScript(Record(SCR_MSGWAIT, 3, {{2, wait}})); }

void FieldForm::AddScriptMessagePush() { AddScript(Record(SCR_MSGPUSH, 2)); }

void FieldForm::AddScriptDamage(const std::shared_ptr<Fighter>& fighter, int32_t damage) {
  ScriptEntry::Refs refs;
  refs.fighter = fighter;
  AddScript(Record(SCR_DAMAGE, 3, {{2, damage}}), std::move(refs));
}

void FieldForm::AddScriptRepair(const std::shared_ptr<Fighter>& fighter, int32_t repair) {
  ScriptEntry::Refs refs;
  refs.fighter = fighter;
  AddScript(Record(SCR_REPAIR, 3, {{2, repair}}), std::move(refs));
}

// Packs the effect into an array of its own, carried in refs, while the step record has no
// arguments. Without a fighter the position is kept as given and element 2 is -1; with one, the
// position becomes an offset from where the fighter is when this is called, not when the step
// runs.
void FieldForm::AddScriptEffect(const std::shared_ptr<Fighter>& fighter, int32_t effId, int32_t x, int32_t y,
                                int32_t h, int32_t depth) {
  sys::Array<int32_t> effect(17);
  effect[0] = effId;
  effect[1] = -1;
  effect[2] = fighter ? fighter->id_ : -1;
  effect[3] = x;
  effect[4] = y;
  effect[5] = h;
  effect[10] = depth;
  if (fighter) {
    // Relative to the fighter, so that the effect follows it.
    effect[3] = sys::ToInt(static_cast<float>(x) - fighter->x_);
    effect[4] = sys::ToInt(static_cast<float>(y) - fighter->y_);
    effect[5] = sys::ToInt(static_cast<float>(h) - fighter->h_);
    // The depth is taken relative to 200 per unit of the fighter's y: a depth of 2100 with y at 10
    // is stored as 100.
    effect[10] = sys::ToInt(static_cast<float>(depth) - 200.0f * fighter->y_);
  }
  ScriptEntry::Refs refs;
  refs.effect = effect;
  AddScript(Record(SCR_EFFECT, 2), std::move(refs));
}

void FieldForm::AddScriptSe(int32_t se) { AddScript(Record(SCR_SE, 3, {{2, se}})); }

void FieldForm::AddScriptLanding() { AddScript(Record(SCR_LANDING, 2)); }

void FieldForm::AddScriptCamera(int32_t x, int32_t y, int32_t speed) {
  // Shares the layout of the move record: x at 2, y at 3 and a length of 8, here with the speed at
  // 7.
  AddScript(Record(SCR_CAMERA, 8, {{2, x}, {3, y}, {7, speed}}));
}

void FieldForm::AddScriptAltitude(int32_t h) { AddScript(Record(SCR_ALTITUDE, 3, {{2, h}})); }

void FieldForm::AddScriptEventMode(int32_t eventMode) { AddScript(Record(SCR_EVENTMODE, 3, {{2, eventMode}})); }

void FieldForm::AddScriptEventSurprise() { AddScript(Record(SCR_EVENTSURPRISE, 3, {{2, 20}})); }

void FieldForm::AddScriptNotice(const String& text, bool warn, const std::shared_ptr<DataPack>& data, int32_t se) {
  ScriptEntry::Refs refs;
  refs.text = text;
  refs.data = data;
  // The warning flag is stored as 1 or 0, and the sound number follows it at 3.
  AddScript(Record(SCR_NOTICE, 4, {{2, warn ? 1 : 0}, {3, se}}), std::move(refs));
}

void FieldForm::AddScriptGetItem(const std::shared_ptr<DataPack>& item, int32_t itemNum,
                                 const std::shared_ptr<FieldChip>& mc) {
  ScriptEntry::Refs refs;
  refs.data = item;
  refs.chip = mc;
  AddScript(Record(SCR_GETITEM, 3, {{2, itemNum}}), std::move(refs));
}

void FieldForm::AddScriptBattle(const std::shared_ptr<FieldChip>& mc, const std::shared_ptr<FieldGroup>& group) {
  ScriptEntry::Refs refs;
  refs.chip = mc;
  refs.group = group;
  AddScript(Record(SCR_BATTLE, 2), std::move(refs));
}

void FieldForm::AddScriptEraseEvent() { AddScript(Record(SCR_ERASE_EVENT, 2)); }

void FieldForm::AddScriptMapEventState(int32_t state) { AddScript(Record(SCR_MAPEVENT_STATE, 3, {{2, state}})); }

void FieldForm::AddScriptCommandBox(int32_t mode, int32_t active, int32_t visible, int32_t init) {
  AddScript(Record(SCR_COMMAND_BOX, 6, {{2, mode}, {3, active}, {4, visible}, {5, init}}));
}

void FieldForm::AddScriptRandomEventUnit(const std::shared_ptr<FieldUnit>& unit, int32_t eventId,
                                         int32_t eventValue) {
  ScriptEntry::Refs refs;
  refs.unit = unit;
  // The arguments sit at 3 and 4; element 2 is not set and starts at 0.
  AddScript(Record(SCR_RANDOMEVENT_UNIT, 5, {{3, eventId}, {4, eventValue}}), std::move(refs));
}

void FieldForm::AddScriptFighterState(const std::shared_ptr<Fighter>& fighter, int32_t state) {
  ScriptEntry::Refs refs;
  refs.fighter = fighter;
  AddScript(Record(SCR_FIGHTER_STATE, 3, {{2, state}}), std::move(refs));
}

void FieldForm::AddScriptScreenEffect(int32_t type, int32_t wait) {
  AddScript(Record(SCR_SCREEN_EFFECT, 4, {{2, type}, {3, wait}}));
}

void FieldForm::AddScriptAddEnchant(const std::shared_ptr<Fighter>& from, const std::shared_ptr<Fighter>& target,
                                    int32_t skillId, int32_t level, const std::shared_ptr<ItemData>& item) {
  ScriptEntry::Refs refs;
  refs.from = from;
  refs.target = target;
  refs.item = item;
  // The enchant's giver, receiver and item go into refs, while the skill id and level stay in the
  // record.
  AddScript(Record(SCR_ADD_ENCHANT, 4, {{2, skillId}, {3, level}}), std::move(refs));
}

void FieldForm::AddScriptDelEnchant(const std::shared_ptr<Fighter>& fighter, int32_t skillId) {
  ScriptEntry::Refs refs;
  refs.fighter = fighter;
  AddScript(Record(SCR_DEL_ENCHANT, 3, {{2, skillId}}), std::move(refs));
}

void FieldForm::AddScriptOpenMapChip(const std::vector<std::shared_ptr<FieldChip>>& chips, int32_t wait) {
  ScriptEntry::Refs refs;
  // The step opens each chip it holds: a missing one has nothing to open.
  std::copy_if(chips.begin(), chips.end(), std::back_inserter(refs.chips), [](const auto& chip) { return chip; });
  // The step is queued even if no chip is left, so its wait value still reaches the queue.
  AddScript(Record(SCR_OPEN_MAPCHIP, 3, {{2, wait}}), std::move(refs));
}

void FieldForm::AddScriptOpenMapChip(int32_t xi, int32_t yi, int32_t wait) {
  std::vector<std::shared_ptr<FieldChip>> chips;
  // A coordinate of -1 or a missing field gives an empty list. A null chip from the lookup is
  // dropped by the overload this hands over to.
  if (xi != -1 && yi != -1 && field_) chips.push_back(field_->GetMapChip(xi, yi));
  AddScriptOpenMapChip(chips, wait);
}

void FieldForm::AddScriptEncountGaugeUp(int32_t add) { AddScript(Record(SCR_ENCOUNT_GAUGE_UP, 3, {{2, add}})); }

void FieldForm::AddScriptRaidEnemy(const std::shared_ptr<FieldGroup>& group) {
  ScriptEntry::Refs refs;
  refs.group = group;
  // The five elements after the counter start at 0; only the group is supplied here.
  AddScript(Record(SCR_RAID_ENEMY, 7), std::move(refs));
}

void FieldForm::AddScriptEnchant() { AddScript(Record(SCR_ENCHANT, 2)); }

void FieldForm::AddScriptConsumeFuelMove() { AddScript(Record(SCR_CONSUME_FUEL_MOVE, 2)); }

void FieldForm::AddScriptPickItem() { AddScript(Record(SCR_PICK_ITEM, 2)); }

void FieldForm::AddScriptFocus(const std::shared_ptr<FieldChip>& mc) {
  ScriptEntry::Refs refs;
  refs.chip = mc;
  AddScript(Record(SCR_FOCUS, 4), std::move(refs));
}

void FieldForm::AddScriptAdvEvent() { AddScript(Record(SCR_ADV_EVENT, 2)); }

void FieldForm::AddScriptState(int32_t state) { AddScript(Record(SCR_STATE, 3, {{2, state}})); }

void FieldForm::AddScriptAddAuraGauge(float add) {
  // The record cannot hold a fraction, so the amount is stored in hundredths: 0.25 becomes 25.
  // Code reading the step has to scale it back.
  AddScript(Record(SCR_ADD_AURAGAUGE, 3, {{2, sys::ToInt(add * 100.0f)}}));
}

void FieldForm::AddScriptBindEvent(int32_t eventId, int32_t chara, const String& arg) {
  ScriptEntry::Refs refs;
  refs.text = arg;
  AddScript(Record(SCR_BIND_EVENT, 4, {{2, eventId}, {3, chara}}), std::move(refs));
}

void FieldForm::AddScriptChipScript(const std::shared_ptr<FieldChip>& mc,
                                    const sys::Array<sys::Array<int32_t>>& script) {
  ScriptEntry::Refs refs;
  refs.chip = mc;
  // The chip's script is an array of rows and does not fit the flat record, so it goes along in
  // refs.
  refs.rows = script;
  AddScript(Record(SCR_CHIP_SCRIPT, 2), std::move(refs));
}

void FieldForm::AddScriptWaitCommandBox() { AddScript(Record(SCR_WAIT_CMDBOX, 2)); }

void FieldForm::AddScriptPassgeTurn() { AddScript(Record(SCR_PASSAGE_TURN, 2)); }

void FieldForm::AddScriptChangeResult(int32_t resultMode) {
  AddScript(Record(SCR_CHANGE_RESULT, 3, {{2, resultMode}}));
}

void FieldForm::AddScriptRescue(const std::shared_ptr<Quest>& quest) {
  ScriptEntry::Refs refs;
  refs.quest = quest;
  AddScript(Record(SCR_RESCUE, 2), std::move(refs));
}

void FieldForm::AddScriptCellJump(int32_t x, int32_t y) {
  // Laid out like the camera step, with a fixed 100 at 7 where that one has its speed.
  AddScript(Record(SCR_CELL_JUMP, 8, {{2, x}, {3, y}, {7, 100}}));
}

void FieldForm::AddScriptCheckPoint(const std::shared_ptr<MapEventData>& evt) {
  ScriptEntry::Refs refs;
  refs.mapEvent = evt;
  AddScript(Record(SCR_CHECKPOINT, 8), std::move(refs));
}

void FieldForm::AddScriptContact() { AddScript(Record(SCR_CONTACT, 4)); }

void FieldForm::AddScriptContactMap(const std::vector<std::array<int32_t, 2>>& mapchips) {
  ScriptEntry::Refs refs;
  // The cells are copied from the caller's list, so later changes to that list do not reach the
  // step.
  refs.cells = mapchips;
  AddScript(Record(SCR_CONTACT_MAP, 4), std::move(refs));
}

void FieldForm::AddScriptContactGift() { AddScript(Record(SCR_CONTACT_GIFT, 4)); }

// --- the notice banner ---

void FieldForm::SetNoticeMessage(const String& text, bool warn, const std::shared_ptr<DataPack>& data, int32_t se,
                                 int32_t dataNum) {
  // A new message replaces the one showing, and the frame count restarts with it.
  noticeFrame_ = 0;
  noticeText_ = text;
  noticeData_ = data;
  noticeWarn_ = warn;
  noticeDataNum_ = dataNum;
  // -1 means no sound, and the music is left alone too.
  if (se == -1) return;
  AppData& app = AppData::GetInstance();
  // Sound 32 also resets the music: bgm_ and the player are both set to -1 before the sound plays,
  // so that the form's record agrees with what was asked of the player.
  if (se == 32) {
    bgm_ = -1;
    app.PlayBgm(-1);
  }
  app.PlaySe(se);
}

void FieldForm::UpdateNotice() {
  // A null text means that no banner is up, and the frame count then stands still.
  if (noticeText_.IsNull()) return;
  // The count climbs from 0 to 19 and holds there, so the banner stays up until the count is moved
  // past 19 or a new message is set. From 20, three more updates bring it to 23, and the text is
  // then set to null.
  if (noticeFrame_ != 19) ++noticeFrame_;
  if (noticeFrame_ > 22) noticeText_ = String();
}

}  // namespace game
