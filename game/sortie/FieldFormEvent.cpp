// The field map's events: the cell the squad stopped on plays its event in
// STATE_EVENT through the event modes, each queuing the steps that end it.
// A coloured cell throws the event die, whose face names a random event
// that strikes the units the timing gauge picks; a treasure or a map event
// with a lock throws the judge's die; the outcome hands items over, reveals
// the goal, opens a town or starts a rescue, and the queue put aside when
// the event began runs on.

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/sys/IntMath.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/ClockTime.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/MapEventData.h"
#include "game/data/QuestData.h"
#include "game/data/RandomEventData.h"
#include "game/data/StageData.h"
#include "game/model/DataPack.h"
#include "game/model/Quest.h"
#include "game/sortie/FieldForm.h"

namespace game {

namespace {

constexpr int32_t kFaces = 6;
// A dice row: the random event, its value and the mile-point mark.
constexpr int32_t kRowEvent = 0;
// The value's meaning depends on the row's event: the built-in fuel rows store 10 to 80 here, the
// bird strike rows 5 to 30.
constexpr int32_t kRowValue = 1;
// Just the built-in blue rows have this third cell. Cell answers -1 for the two-cell rows, so they
// never pay points.
constexpr int32_t kRowPoints = 2;
// The options of a field drop: its count, its lock and whether it is still
// there to take.
constexpr size_t kDropCount = 0;
// -1 here means the drop has no lock, and the judge's die is then skipped.
constexpr size_t kDropLock = 3;
constexpr size_t kDropUntaken = 4;
// The frames of the die's end and of the timing gauge.
constexpr int32_t kTargetEventFrame = 14;
// One frame after kTargetEventFrame, so the guide event is asked for while the die mode is still
// current.
constexpr int32_t kModeChangeFrame = 15;
constexpr int32_t kGaugeStartFrame = 10;
constexpr int32_t kGaugeStopFrame = 15;
// The gauge's clock starts this much before its first frame.
constexpr int64_t kGaugeLead = 100;
// Events the event modes run once per game.
constexpr int32_t kEventTreasureGuide = 224;
constexpr int32_t kEventTargetGuide = 144;
constexpr int32_t kEventTargetGuideBad = 145;
constexpr int32_t kEventRescueInQuest = 325;
// Sounds.
constexpr int32_t kSeWarning = 32;
constexpr int32_t kSeNotice = 42;
constexpr int32_t kSeTreasure = 30;
constexpr int32_t kSeLockFailed = 7;
// The trial that counts opened treasure.
constexpr int32_t kTrialTreasure = 3;
// Anchors of the command box's messages.
constexpr int32_t kAnchorMiddle = 32;
constexpr int32_t kAnchorCentre = 2;

// A null pack and a list too short for the index both answer -1, the same value as "no lock", so
// callers can pass a missing drop without a check.
int32_t Option(const DataPack* pack, size_t index) {
  return pack && pack->opt_.size() > index ? pack->opt_[index] : -1;
}

// Rows may be null or shorter than the column asked for. Only the upper end is checked, so the
// index must not be negative.
int32_t Cell(const sys::Array<int32_t>& row, int32_t index) {
  return !row.IsNull() && index < row.Length() ? row[index] : -1;
}

bool HasRows(const IntTable& script) { return !script.IsNull() && script.Length() > 0; }

// The result is a null String when the event or its comments are absent; IsEmpty accepts that as
// well as a zero-length text.
String FirstComment(const RandomEventData* event) {
  if (!event || event->comments_.IsNull() || event->comments_.Length() == 0) return String();
  return event->comments_[0];
}

bool IsEmpty(const String& text) { return text.IsNull() || text.Length() == 0; }

// The front units of the squad that stand on the field.
std::vector<std::shared_ptr<FieldUnit>> FrontUnits(const FieldGroup& group) {
  // The list is a fresh one, so UpdateEventExec may erase and shuffle it while the group's own
  // order stays as it was.
  std::vector<std::shared_ptr<FieldUnit>> units;
  for (const auto& unit : group.units_) {
    if (unit && unit->IsExistFront()) units.push_back(unit);
  }
  return units;
}

// k random faces, k 1 at even odds, 3 one time in twenty, else 2.
int32_t MarkedFaces() {
  // A roll of 0 to 49 gives 1, 50 to 94 gives 2 and 95 to 99 gives 3. The result stays below
  // kFaces, which lets the redraw loops in InitEventDice end.
  const int32_t r = Util::Random(100);
  return r < 50 ? 1 : r > 94 ? 3 : 2;
}

}  // namespace

// Enters a mode with its step and frame count at zero, then prepares what the mode needs. EXEC and
// FINISH need nothing: they read the die, the gauge position and succeedEvent_ as the earlier
// modes left them.
void FieldForm::ChangeEventMode(int32_t mode) {
  eventMode_ = mode;
  eventState_ = 0;
  frame_ = 0;
  switch (mode) {
    case EVENTMODE_EVENT_DICE:
      InitEventDice();
      InitDice();
      break;
    // InitDice rerolls the starting face but leaves the lock, the picks and the forced success
    // alone, so what UpdateEventStart stored for this throw survives.
    case EVENTMODE_JUDGE_DICE: InitDice(); break;
    case EVENTMODE_TARGET:
      // InitDice must not run here: the gauge is built from the random event on the thrown face,
      // and diceNumber_ still has to name that face in EXEC.
      InitEventTarget();
      eventTarget_ = 0;
      eventTargetBeginTime_ = orvel::ClockTime::GetTime() - kGaugeLead;
      break;
    default: break;
  }
}

// Runs the handler of the mode current at the call. A handler that changes the mode has its
// successor run at the next call, not in the same one.
void FieldForm::UpdateEventMode() {
  switch (eventMode_) {
    case EVENTMODE_START: UpdateEventStart(); return;
    case EVENTMODE_EVENT_DICE: UpdateEventDice(); return;
    case EVENTMODE_JUDGE_DICE: UpdateJudgeDice(); return;
    case EVENTMODE_TARGET: UpdateEventTarget(); return;
    case EVENTMODE_EXEC: UpdateEventExec(); return;
    case EVENTMODE_FINISH: UpdateEventFinish(); return;
    default: return;
  }
}

// Queues the opening steps in playing order: the enemy warning, the event's own script, the
// battle, and then the mode that settles the outcome. The die or the reward therefore comes after
// any battle on the cell.
void FieldForm::UpdateEventStart() {
  if (!eventChip_) return;
  AppData& app = AppData::GetInstance();
  FieldChip& chip = *eventChip_;
  const int32_t id = chip.GetEventId();
  const auto evt = FieldChip::GetMapEvent(id);
  const bool enemies = chip.group_.lock() != nullptr;
  if (enemies) AddScriptNotice(NOTICE_ENCOUNT2, true, nullptr, kSeWarning);
  if (evt && HasRows(evt->execsScript_)) AddScriptChipScript(eventChip_, evt->execsScript_);
  if (enemies) AddScriptBattle(eventChip_, nullptr);
  if (!evt) {
    switch (id) {
      // The goal is queued directly and needs neither a judge nor the EXEC mode.
      case FieldChip::EVENT_GOAL: AddScriptGoal(); return;
      case FieldChip::EVENT_RED:
      case FieldChip::EVENT_YELLOW:
      case FieldChip::EVENT_BLUE: AddScriptEventMode(EVENTMODE_EVENT_DICE); return;
      case FieldChip::EVENT_TOWN:
        succeedEvent_ = true;
        AddScriptNotice(GameText::LT(u"集落だ!!"), false, nullptr, kSeNotice);
        AddScriptEventMode(EVENTMODE_EXEC);
        return;
      case FieldChip::EVENT_RESQUE: {
        succeedEvent_ = true;
        // The name stays empty if the cell has no quest or the quest's character is not in the
        // table; the notice is shown either way.
        String name(u"");
        if (chip.quest_) {
          if (const auto chara = RecordAt(app.characters_, chip.quest_->GetChara())) {
            name = AppData::Untagged(chara->name_);
          }
        }
        AddScriptNotice(GameText::ReplacePlain(GameText::LT(u"<0>さんを発見!!"), {name}), false, nullptr, kSeNotice);
        AddScriptEventMode(EVENTMODE_EXEC);
        return;
      }
      // Drops and bosses go on below. A boss has neither drop nor lock there, so it succeeds at
      // once and EXEC queues the goal.
      default: break;
    }
  }
  const DataPack* drop = id == FieldChip::EVENT_DROP ? chip.fieldDropItem_.get() : nullptr;
  const bool casket = evt && evt->type_ == MapEventData::TYPE_CASKET;
  if (drop || casket) AddScriptNotice(GameText::LT(u"宝箱だ!!"), false, nullptr, kSeNotice);
  // A map event is judged when it has a dice value. A drop is judged when it has a lock and is
  // still untaken; without a drop both options read -1 and no die is thrown.
  const bool judge = evt ? evt->dice_ != -1 : Option(drop, kDropLock) != -1 && Option(drop, kDropUntaken) == 1;
  if (!judge) {
    succeedEvent_ = true;
    // Without a die, a map event succeeds by its achievement terms. A battle event skips that test
    // and keeps the success set above.
    if (evt && evt->type_ != MapEventData::TYPE_BATTLE) succeedEvent_ = app.CheckTermScript(evt->achieveTermScript_);
    AddScriptEventMode(EVENTMODE_EXEC);
    return;
  }
  judgeDiceTerms_ = evt ? evt->dice_ : Option(drop, kDropLock);
  // The group's picking value turns into a number of extra pips: 100 or more gives one for
  // certain, and the rest gives the chance of another. With 130, one is certain, 30 remains, and a
  // roll of 100 to 129 out of 0 to 129 adds a second. UpdateDice later cuts the number to what the
  // lock and the die leave room for.
  int32_t picking = myGroup_ ? myGroup_->GetPicking() : 0;
  judgeDicePicking_ = 0;
  if (picking >= 100) {
    judgeDicePicking_ = 1;
    picking -= 100;
  }
  judgeDicePicking_ += Util::Random(picking + 100) / 100;
  if ((drop || casket) && !app.CheckAlreadyEvent(kEventTreasureGuide)) {
    AddScriptBindEvent(kEventTreasureGuide, -1, String());
  }
  AddScriptEventMode(EVENTMODE_JUDGE_DICE);
  // UpdateDice reads this at the throw to work out the owed turns and clears it once the die
  // rests. A drop has no map event and so never forces success.
  judgeDiceForceSuccess_ = evt && evt->Check(MapEventData::FLAG_FORCE_SUCCESS);
}

void FieldForm::UpdateEventDice() {
  UpdateDice();
  if (diceState_ != DICESTATE_FIN) return;
  const auto r = GetEventDiceRandomEvent();
  if (r && r->Check(RandomEventData::FLAG_TARGET_SELECT)) {
    // diceFrame_ restarts at zero when the die finishes and grows by one a frame, so the equality
    // test asks for the guide on a single frame.
    if (diceFrame_ == kTargetEventFrame) {
      AppData& app = AppData::GetInstance();
      const int32_t event = r->Check(RandomEventData::FLAG_BAD) ? kEventTargetGuideBad : kEventTargetGuide;
      if (!app.CheckAlreadyEvent(event)) app.ExecEvent(event, r->name_);
    }
    if (diceFrame_ >= kModeChangeFrame) ChangeEventMode(EVENTMODE_TARGET);
    return;
  }
  // Events that select no targets, and faces without a known event, skip the gauge and go straight
  // to the outcome.
  if (diceFrame_ >= kModeChangeFrame) ChangeEventMode(EVENTMODE_EXEC);
}

void FieldForm::UpdateJudgeDice() {
  UpdateDice();
  // The medal unlock has judged the lock itself and moved on.
  if (eventMode_ != EVENTMODE_JUDGE_DICE || diceState_ != DICESTATE_FIN) return;
  // diceNumber_ counts from zero, so face 3 shows four pips and just opens a lock of 4.
  succeedEvent_ = diceNumber_ + 1 >= judgeDiceTerms_;
  ChangeEventMode(EVENTMODE_EXEC);
}

// Runs the timing gauge in three steps: 0 is a short lead-in, 1 waits for the key, and 2 holds the
// stopped position on show before the outcome.
void FieldForm::UpdateEventTarget() {
  switch (eventState_) {
    case 0:
      if (frame_ < kGaugeStartFrame) return;
      frame_ = 0;
      eventState_ = 1;
      // The clock set on entering the mode is restarted so that the sweep begins with this step.
      // Clearing the key time drops a press made during the lead-in.
      eventTargetBeginTime_ = orvel::ClockTime::GetTime() - kGaugeLead;
      eventTargetOnKeyTime_ = -1;
      return;
    case 1: {
      if (eventTargetOnKeyTime_ == -1) return;
      constexpr int64_t period = EVENTTARGET_INTERVAL + EVENTTARGET_MARGIN;
      // The press is folded into one sweep, whose period is the interval plus the margin. Half the
      // margin lies before the moving part and half after it; the clamp below holds those times on
      // the first or last position. A press at half the margin plus half the interval lands on
      // position LENGTH / 2.
      const int64_t d = sys::Mod<int64_t>(eventTargetOnKeyTime_ - eventTargetBeginTime_, period);
      const int64_t at = EVENTTARGET_LENGTH * (d - EVENTTARGET_MARGIN / 2) / EVENTTARGET_INTERVAL;
      eventTarget_ = static_cast<int32_t>(std::clamp<int64_t>(at, 0, EVENTTARGET_LENGTH - 1));
      eventState_ = 2;
      frame_ = 0;
      return;
    }
    case 2:
      if (frame_ >= kGaugeStopFrame) ChangeEventMode(EVENTMODE_EXEC);
      return;
    default: return;
  }
}

// Settles the outcome. Coloured cells apply the random event of the thrown face and return early;
// other cells branch on succeedEvent_, set by UpdateEventStart, the judge or the medals.
void FieldForm::UpdateEventExec() {
  if (!eventChip_) return;
  AppData& app = AppData::GetInstance();
  FieldChip& chip = *eventChip_;
  const int32_t id = chip.GetEventId();
  if (id == FieldChip::EVENT_RED || id == FieldChip::EVENT_YELLOW || id == FieldChip::EVENT_BLUE) {
    const sys::Array<int32_t> row =
        !eventDiceTable_.IsNull() && diceNumber_ >= 0 && diceNumber_ < eventDiceTable_.Length()
            ? eventDiceTable_[diceNumber_]
            : sys::Array<int32_t>();
    const auto r = GetEventDiceRandomEvent();
    const bool select = r && r->Check(RandomEventData::FLAG_TARGET_SELECT);
    const bool damage = r && r->Check(RandomEventData::FLAG_DAMAGE);
    // A face whose random event the table lacks holds no event: it strikes
    // nobody and says what the face without an event says.
    int32_t c = r ? 1 : 0;
    // For an event that selects targets, c becomes the number of units struck, read from the gauge
    // where it stopped. For other events it only tells whether there is an event at all.
    if (select) {
      c = !eventTargetGauge_.IsNull() && eventTarget_ >= 0 && eventTarget_ < eventTargetGauge_.Length()
              ? eventTargetGauge_[eventTarget_]
              : 0;
    }
    if (r && r->id_ == RandomEventData::ID_ENCOUNT) {
      if (field_) {
        // The field keeps the group the cell met, as it keeps those placed
        // on the map.
        if (auto group = field_->MakeEnemyGroup(eventChip_)) {
          // The cell refers to the group weakly and reads it through lock(), so the group must
          // also be stored in the field's list or it would be gone before the queued battle.
          chip.group_ = group;
          field_->groups_.push_back(std::move(group));
        }
      }
      AddScriptNotice(NOTICE_ENCOUNT1, true, nullptr, kSeWarning);
      AddScriptBattle(eventChip_, nullptr);
      AddScriptEventMode(EVENTMODE_FINISH);
      return;
    }
    AddScriptCommandBox(CommandBox::MODE_MESSAGE, 1, 1, 1);
    const String comment = FirstComment(r.get());
    if (c >= 1 && select) {
      if (!IsEmpty(comment)) {
        AddScriptMessage(comment, kAnchorMiddle);
        if (damage) AddScriptScreenEffect(0, 0);
        AddScriptMessageWait();
      }
      auto units = myGroup_ ? FrontUnits(*myGroup_) : std::vector<std::shared_ptr<FieldUnit>>();
      // Random units drop out until c remain: with four units and c at 2, two are erased. If c is
      // at least the number present, everyone is struck.
      while (static_cast<int32_t>(units.size()) > c) {
        units.erase(units.begin() + Util::Random(static_cast<int32_t>(units.size())));
      }
      const int32_t n = static_cast<int32_t>(units.size());
      // Shuffles the units so that the strikes do not follow the group's order. With no units left
      // the loop does not run, and Random is not called with 0.
      for (int32_t i = 0; i < n; ++i)
        std::swap(units[static_cast<size_t>(i)], units[static_cast<size_t>(Util::Random(n))]);
      for (const auto& unit : units) AddScriptRandomEventUnit(unit, Cell(row, kRowEvent), Cell(row, kRowValue));
    } else if (c >= 1) {
      AddScriptMessage(comment, kAnchorMiddle);
    } else if (damage && !IsEmpty(comment)) {
      AddScriptMessage(GameText::LT(u"全機が回避に成功!!"), kAnchorMiddle);
    } else {
      AddScriptMessage(FirstComment(RecordAt(app.randomEventData_, RandomEventData::ID_NONE).get()), kAnchorMiddle);
    }
    if (Cell(row, kRowPoints) == 1) {
      // A third of the drawn points, rounded down but at least 1: 10 gives 3 and 2 gives 1. The
      // points are added now, while the message about them waits in the queue.
      const int32_t points = std::max(1, app.RandomChoicePoint() / 3);
      app.AddPoint(points);
      AddScriptMessage(GameText::ReplacePlain(GameText::LT(u"<pic=pt><0> <co=0,112,192><1></co>pt獲得!!"),
                                              {GameText::LT(u"ﾏｲﾙﾎﾟｲﾝﾄ"), orvel::JString::ValueOf(points)}),
                       kAnchorCentre);
    }
    AddScriptMessagePush();
    AddScriptCommandBox(-1, -1, 0, 1);
    AddScriptEraseEvent();
    AddScriptEventMode(EVENTMODE_FINISH);
    return;
  }

  const auto evt = FieldChip::GetMapEvent(id);
  if (succeedEvent_) {
    if (evt) {
      chip.ExecuteScript(evt->successScript_);
      // A battle event's item is not handed over here, and an item of -1 means there is none.
      if (evt->item_ != -1 && !evt->IsBattle()) {
        const int32_t attribute = field_ && field_->stage_ ? field_->stage_->GetAttribute() : 0;
        AddScriptGetItem(app.UnpackElements(evt->item_, 0, attribute), evt->itemNum_, eventChip_);
      }
      // A checkpoint queues its own step in place of the finished state.
      if (evt->type_ == MapEventData::TYPE_CHECKPOINT) {
        AddScriptCheckPoint(evt);
      } else {
        AddScriptMapEventState(MapEventData::STATE_FINISH);
      }
      if (evt->type_ == MapEventData::TYPE_CASKET) {
        app.PlaySe(kSeTreasure);
        app.TrialCountUp(kTrialTreasure);
      }
    } else {
      switch (id) {
        case FieldChip::EVENT_BOSS:
        case FieldChip::EVENT_GOAL: AddScriptGoal(); break;
        case FieldChip::EVENT_TOWN: OpenTownScreen(); break;
        case FieldChip::EVENT_DROP: {
          const auto& drop = chip.fieldDropItem_;
          // Only an untaken drop is handed over and counted for the stage, so coming here with a
          // taken one gives nothing twice.
          if (Option(drop.get(), kDropUntaken) == 1) {
            AddScriptGetItem(drop, Option(drop.get(), kDropCount), eventChip_);
            AddScriptMapEventState(MapEventData::STATE_FINISH);
            if (field_ && field_->stage_) ++field_->stage_->acquireDropItem_;
            app.PlaySe(kSeTreasure);
            app.TrialCountUp(kTrialTreasure);
          }
          break;
        }
        case FieldChip::EVENT_RESQUE: {
          const auto quest = field_ ? field_->quest_ : nullptr;
          if (!quest) {
            // The answer queues the rest (the frame loop reads it).
            OpenRescueDialog();
            return;
          }
          const auto& names = QuestData::QUESTTYPENAMES;
          const int32_t type = quest->questType_;
          app.ExecEvent(kEventRescueInQuest,
                        !names.IsNull() && type >= 0 && type < names.Length() ? names[type] : String(u""));
          break;
        }
        default: break;
      }
    }
  } else if (evt) {
    chip.ExecuteScript(evt->failureScript_);
    // An event's own failure script speaks for itself; the standard notice is for caskets without
    // one. Failure queues no finished state, unlike success.
    if (!HasRows(evt->failureScript_) && evt->type_ == MapEventData::TYPE_CASKET) {
      AddScriptNotice(GameText::LT(u"ロック解除に失敗…"), false, nullptr, kSeLockFailed);
    }
  } else if (id == FieldChip::EVENT_DROP) {
    AddScriptNotice(GameText::LT(u"ロック解除に失敗…"), false, nullptr, kSeLockFailed);
  }
  AddScriptEventMode(EVENTMODE_FINISH);
}

void FieldForm::UpdateEventFinish() {
  // The saved queue replaces the current one, so steps still waiting behind FINISH would be lost;
  // it has to be the last step an event queues. Without a saved queue the script becomes empty.
  script_ = eventBackupScript_ ? std::move(*eventBackupScript_) : decltype(script_)();
  // A moved-from queue must not be restored again, so the holder is emptied as well.
  eventBackupScript_.reset();
}

// Fills one row per face, from the area's list for the cell's colour or, when that is missing or
// empty, from the built-in rows below. Any cell that is neither blue nor yellow uses the red list.
void FieldForm::InitEventDice() {
  AppData& app = AppData::GetInstance();
  const int32_t id = eventChip_ ? eventChip_->GetEventId() : -1;
  const int32_t list = id == FieldChip::EVENT_BLUE     ? AreaData::RANDOMEVENT_BLUE
                       : id == FieldChip::EVENT_YELLOW ? AreaData::RANDOMEVENT_YELLOW
                                                       : AreaData::RANDOMEVENT_RED;
  const auto area = field_ ? field_->area_ : nullptr;
  const IntTable rows = area ? area->randomEvents_[static_cast<size_t>(list)] : IntTable(0);
  eventDiceTable_ = sys::Array<sys::Array<int32_t>>(kFaces);
  // Each face starts as "no event", so faces the area's rows leave out still have a valid row.
  for (auto& face : eventDiceTable_) face = sys::Array<int32_t>{RandomEventData::ID_NONE, 0};
  if (rows.IsNull() || rows.Length() == 0) {
    const int32_t attribute = field_ && field_->stage_ ? field_->stage_->GetAttribute() : 0;
    if (id == FieldChip::EVENT_BLUE) {
      constexpr int32_t fuel[kFaces] = {10, 20, 30, 40, 60, 80};
      for (int32_t f = 0; f < kFaces; ++f)
        eventDiceTable_[f] = sys::Array<int32_t>{RandomEventData::ID_FUEL, fuel[f], 0};
      // Marks one to three different faces with points. An already marked face is drawn again, and
      // since at most three of six get marked, a free one can always be found.
      for (int32_t k = MarkedFaces(); k > 0; --k) {
        int32_t f = 0;
        do {
          f = Util::Random(kFaces);
        } while (eventDiceTable_[f][kRowPoints] == 1);
        eventDiceTable_[f][kRowPoints] = 1;
      }
    } else if (id == FieldChip::EVENT_YELLOW) {
      constexpr int32_t events[kFaces] = {RandomEventData::ID_ENG_TROUBLE, RandomEventData::ID_FUEL_LEAK,
                                          RandomEventData::ID_SPEED_UP,    RandomEventData::ID_EVADE_UP,
                                          RandomEventData::ID_HIT_UP,      RandomEventData::ID_OFFENSE_UP};
      for (int32_t f = 0; f < kFaces; ++f) eventDiceTable_[f] = sys::Array<int32_t>{events[f], 0};
      // The stage's attribute changes the first face only, replacing engine trouble with a local
      // one; other attributes keep it.
      switch (attribute) {
        case 1: eventDiceTable_[0][kRowEvent] = RandomEventData::ID_BURN; break;
        case 2: eventDiceTable_[0][kRowEvent] = RandomEventData::ID_SHORT; break;
        case 3:
        case 4: eventDiceTable_[0][kRowEvent] = RandomEventData::ID_BLIND; break;
        default: break;
      }
    } else {
      int32_t weather = -1;
      switch (attribute) {
        case 1: weather = RandomEventData::ID_VOLCANIC_BOMB; break;
        case 2: weather = RandomEventData::ID_THUNDER; break;
        case 3: weather = RandomEventData::ID_HEAVY_RAIN; break;
        case 4: weather = RandomEventData::ID_SANDSTORM; break;
        case 5: weather = RandomEventData::ID_TORNADO; break;
        default: break;
      }
      // Damage grows with the face, from 5 on the first to 30 on the last. Where the attribute has
      // its own weather, each face takes it instead of the bird strike at even odds.
      for (int32_t f = 0; f < kFaces; ++f) {
        eventDiceTable_[f] = sys::Array<int32_t>{RandomEventData::ID_BIRDSTRIKE, 5 * (f + 1)};
        if (weather != -1 && Util::Random(2) == 0) eventDiceTable_[f][kRowEvent] = weather;
      }
      // One to three faces become harmless. Faces already cleared are drawn again, so the number
      // cleared is exactly k; their value stays but the event no longer uses it.
      for (int32_t k = MarkedFaces(); k > 0; --k) {
        int32_t f = 0;
        do {
          f = Util::Random(kFaces);
        } while (eventDiceTable_[f][kRowEvent] == RandomEventData::ID_NONE);
        eventDiceTable_[f][kRowEvent] = RandomEventData::ID_NONE;
      }
    }
    return;
  }
  // The area's rows fill the faces from the last one down.
  for (int32_t i = 0; i < rows.Length() && i < kFaces; ++i) {
    const sys::Array<int32_t>& entry = rows[i];
    const auto event = RecordAt(app.randomEventData_, Cell(entry, 0));
    // A row naming an unknown event is skipped, and its face keeps "no event" rather than passing
    // to the next row.
    if (!event) continue;
    // Row 0 goes to face 5, row 1 to face 4 and so on; with four rows, faces 1 and 0 stay without
    // an event. A value of -1, or a missing one, becomes the face index, so row 0 would get 5.
    const int32_t face = kFaces - 1 - i;
    const int32_t value = Cell(entry, 1);
    eventDiceTable_[face] = sys::Array<int32_t>{event->id_, value == -1 ? face : value};
  }
}

// Builds the table that turns a gauge position into a number of units struck. It uses the front
// units present now, while UpdateEventExec gathers them again for the strike.
void FieldForm::InitEventTarget() {
  const auto r = GetEventDiceRandomEvent();
  const int32_t n = myGroup_ ? static_cast<int32_t>(FrontUnits(*myGroup_).size()) : 0;
  eventTargetGauge_ = sys::Array<int32_t>(EVENTTARGET_LENGTH);
  // Runs of (units struck, positions): up to the peak of all n units and
  // down again, ending just before position 35.
  constexpr int32_t widths[5] = {0, 4, 3, 2, 1};
  std::vector<std::pair<int32_t, int32_t>> runs;
  // The climb stops at 4 because widths has entries for 1 to 4 units only.
  for (int32_t k = 1; k <= n && k <= 4; ++k) runs.emplace_back(k, widths[k]);
  if (n >= 3) {
    runs.insert(runs.end(), {{3, 1}, {2, 1}, {1, 4}});
  } else if (n == 2) {
    runs.insert(runs.end(), {{2, 1}, {1, 4}});
  } else if (n == 1) {
    runs.emplace_back(1, 4);
  }
  int32_t total = 0;
  for (const auto& run : runs) total += run.second;
  // For three units the widths are 4, 3, 2 going up and 1, 1, 4 coming down, 15 in all, so the
  // runs fill positions 20 to 34. With no units the total is 0 and nothing is written.
  // EVENTTARGET_LENGTH must be at least 35 for the runs to fit.
  int32_t at = 35 - total;
  for (const auto& [value, width] : runs) {
    for (int32_t w = 0; w < width; ++w) eventTargetGauge_[at++] = value;
  }
  if (r && r->Check(RandomEventData::FLAG_BAD)) {
    // A bad event turns the gauge over, so a well-timed stop spares units: with three units, the
    // peak of 3 becomes 0 struck and an edge of 1 becomes 2.
    for (auto& v : eventTargetGauge_) v = n - v;
  }
}

// Looks up the random event on the current face. The result is null before a table exists, for a
// face outside it, or for an event the data lacks, so callers must test it.
std::shared_ptr<RandomEventData> FieldForm::GetEventDiceRandomEvent() const {
  if (eventDiceTable_.IsNull() || diceNumber_ < 0 || diceNumber_ >= eventDiceTable_.Length()) return nullptr;
  return RecordAt(AppData::GetInstance().randomEventData_, Cell(eventDiceTable_[diceNumber_], kRowEvent));
}

}  // namespace game
