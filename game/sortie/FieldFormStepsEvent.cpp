// The field steps that change the game: map events opened, items handed
// over, random events and enchants on the squad's units, fuel burnt, turns
// passed, check points reached, other teams met and the sortie ended.

#include <algorithm>
#include <exception>
#include <string_view>

#include "framework/runtime/lang/JString.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/Log.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/OtherTeam.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/MapEventData.h"
#include "game/data/QuestData.h"
#include "game/data/RandomEventData.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "game/model/Quest.h"
#include "game/sortie/FieldForm.h"

namespace game {

namespace {

// A drop's option that says it is still untaken.
constexpr size_t kDropAvailable = 4;
// A found object's notice shows from this frame, with this sound.
constexpr int32_t kGetItemNoticeFrame = 10;
constexpr int32_t kSeGetItem = 6;
// Frames a random event's line is read for.
constexpr int32_t kRandomEventReadFrames = 5;
// A raider glides in from ten arrow offsets away over this many frames,
// then its notice sounds the alarm.
constexpr int32_t kRaidApproach = 10;
constexpr int32_t kRaidFrames = 20;
constexpr int32_t kSeRaid = 32;
// A drop sparkles on frame 1 and is picked up on frame 3; its notice
// comes after a short wait.
constexpr int32_t kPickSparkleFrame = 1;
constexpr int32_t kPickFrame = 3;
constexpr int32_t kPickWait = 5;
// A turn step lasts 11 frames; past the time limit the end comes 10
// frames after the command box is done.
constexpr int32_t kPassageTurnFrames = 10;
constexpr int32_t kTimeLimitWait = 10;
// A check point: the squad lands to this altitude over 10 frames, the
// point starts at frame 15, the squad climbs back from frame 20 and the
// step ends at frame 30.
constexpr int32_t kCheckPointAltitude = 5;
constexpr int32_t kCheckPointLand = 10;
constexpr int32_t kCheckPointStart = 15;
constexpr int32_t kCheckPointClimb = 20;
constexpr int32_t kCheckPointEnd = 30;
constexpr int32_t kSeCheckPoint = 42;
// The sound of cells a contact reveals, and the frames the step lasts.
constexpr int32_t kSeContactMap = 22;
constexpr int32_t kContactMapFrames = 20;

// A script a step starts may fail; the step ends as usual on its next
// frame.
template <class Run>
void RunIgnoringFailure(const char16_t* what, Run run) {
  // Catches std::exception and what derives from it; anything else thrown passes on to the step's
  // caller. The failure is logged under the given name and control returns normally, so the step
  // can still reach its removal.
  try {
    run();
  } catch (const std::exception& e) {
    orvel::Log::Info(sys::String(u"FieldForm: ") + what, e);
  }
}

// A name inside a tagged message shows as text.
sys::String MessageName(const Fighter& fighter) { return AppData::Untagged(fighter.GetNameP()); }

// The text without the spaces and controls at its ends.
sys::String Trimmed(const sys::String& text) {
  // Null comes back as null and not as an empty text, which keeps the two apart for the caller.
  if (text.IsNull()) return text;
  // The view only narrows over the text's own characters, and a new string is made at the end.
  // Everything up to U+0020 is cut, tabs and line breaks included, but a full-width space is above
  // that and stays.
  std::u16string_view v = text.View();
  while (!v.empty() && v.front() <= u' ') v.remove_prefix(1);
  while (!v.empty() && v.back() <= u' ') v.remove_suffix(1);
  return sys::String(v);
}

// The notice of n of an object found.
sys::String GetItemText(const DataPack& data, int32_t n) {
  // Gold is tested first because n is then a sum of money and not a count. Otherwise an n below 2
  // gives the short form without a number, and a larger n is worded by the item itself if there is
  // one, or with the general counter if not.
  const auto record = data.GetItemData(true);
  if (record && record->category_ == ItemData::CATEGORY_GOLD)
    return MyFormBase::ReplacePlain(MyFormBase::LT(u"『金 <0>』を入手"), {MyFormBase::YEN(n)});
  sys::String text = MyFormBase::ReplacePlain(MyFormBase::LT(u"『<0>』を"), {data.GetName()});
  if (n < 2) return text + Trimmed(MyFormBase::LT(u"入手 "));
  if (const auto item = data.GetItem())
    return text + MyFormBase::ReplacePlain(MyFormBase::LT(u" <0>入手"), {item->GetNumText(n)});
  return text + MyFormBase::ReplacePlain(MyFormBase::LT(u" <0>個入手"), {orvel::JString::ValueOf(n)});
}

// What an enchant did shows at the unit's panel: damage in red with a
// shake, a loss or a gain in the skill's colour or the usual one.
void ShowEnchantResult(StatusBox* box, const std::shared_ptr<SkillData>& skill, int32_t command, int32_t value) {
  // CMDID_DUMMY has its meaning from the sign: -5 is damage, while 5 falls through to the change
  // below and shows as a gain.
  const bool damage = command == SkillData::CMDID_DAMAGE || command == SkillData::CMDID_SLIPDAMAGE ||
                      (command == SkillData::CMDID_DUMMY && value < 0);
  const bool change = command == SkillData::CMDID_DUMMY || command == SkillData::CMDID_FP ||
                      command == SkillData::CMDID_HEAL_AP || command == SkillData::CMDID_HEAL_FP;
  // A type of -1 means the skill sets none and the usual one is chosen here. CMDID_FP with -5
  // becomes EFFTYPE_BAD and with 5 EFFTYPE_HEAL, while 0 returns before the sound. Damage commands
  // are shown even with a value of 0.
  int32_t type = skill->enchantStatusBoxApply_;
  if (damage) {
    if (type == -1) type = StatusBox::EFFTYPE_DAMAGE;
  } else if (change && value != 0) {
    if (type == -1) type = value < 0 ? StatusBox::EFFTYPE_BAD : StatusBox::EFFTYPE_HEAL;
  } else {
    return;
  }
  // The sound comes before the test for the box, so a unit without a panel is still heard.
  AppData::GetInstance().PlaySe(skill->enchantSeApply_);
  if (!box) return;
  box->Effect(type, skill, skill->enchantEffectApply_);
  if (damage) box->Shock();
}

}  // namespace

// Starts the event on the marker's cell, or lets the queue run on if there is nothing to play. The
// entry is removed first so that it is not among the steps put aside below; otherwise the same
// event step would still be there when they are taken up again.
FieldForm::StepEnd FieldForm::StepEvent(ScriptEntry& entry) {
  RemoveScriptEntry(entry);
  const auto chip = GetMarkerChip();
  const int32_t id = chip ? chip->GetEventId() : -1;
  // No event is played for a missing cell, an id of -1 or the start cell. A drop needs a nonzero
  // option 4, so a list of four options or fewer counts as taken, and a map event must exist and
  // not be finished. Other ids do start.
  bool none = id == -1 || id == FieldChip::EVENT_START;
  if (id == FieldChip::EVENT_DROP) {
    const auto& drop = chip->fieldDropItem_;
    none = !drop || drop->opt_.size() <= kDropAvailable || drop->opt_[kDropAvailable] == 0;
  } else if (id >= FieldChip::MAP_EVENT_BASE) {
    const auto event = FieldChip::GetMapEvent(id);
    none = !event || event->state_ == MapEventData::STATE_FINISH;
  }
  if (none) return StepEnd::kNext;
  // The rest of the move waits while the event plays.
  eventBackupScript_ = std::move(script_);
  // A container that was moved from holds no promised contents, so the queue is set empty
  // explicitly before the event adds its own steps.
  script_ = {};
  // The cell can't be null here, since a missing cell gave the id -1 and returned above.
  eventChip_ = chip;
  eventMode_ = EVENTMODE_START;
  ChangeState(STATE_EVENT);
  return StepEnd::kStop;
}

FieldForm::StepEnd FieldForm::StepGoal(ScriptEntry& entry) {
  ChangeResult(RESULT_GOAL);
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

FieldForm::StepEnd FieldForm::StepEventMode(ScriptEntry& entry) {
  ChangeEventMode(entry.script[2]);
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

// Clears the marker's cell if its event carries EVENTFLAG_ERASE. Without the flag or the cell
// nothing changes, but the step still ends.
FieldForm::StepEnd FieldForm::StepEraseEvent(ScriptEntry& entry) {
  if (const auto chip = GetMarkerChip(); chip && chip->CheckEventFalg(FieldChip::EVENTFLAG_ERASE)) {
    chip->overwritable_ = false;
    chip->eventId_ = -1;
    chip->group_.reset();
  }
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

// Sets the state of whatever the marker's cell holds. A map event takes any state given; a drop
// knows just taken or untaken, so it reacts to STATE_FINISH alone by clearing option 4, the same
// option StepEvent reads. The cell lets go of its group in every case, whatever its id.
FieldForm::StepEnd FieldForm::StepMapEventState(ScriptEntry& entry) {
  const int32_t state = entry.script[2];
  if (const auto chip = GetMarkerChip()) {
    const int32_t id = chip->GetEventId();
    if (id >= FieldChip::MAP_EVENT_BASE) {
      if (const auto event = FieldChip::GetMapEvent(id)) event->ChangeState(state);
    } else if (id == FieldChip::EVENT_DROP && state == MapEventData::STATE_FINISH) {
      const auto& drop = chip->fieldDropItem_;
      if (drop && drop->opt_.size() > kDropAvailable) drop->opt_[kDropAvailable] = 0;
    }
    chip->group_.reset();
  }
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

FieldForm::StepEnd FieldForm::StepAddEnchant(ScriptEntry& entry) {
  const auto& refs = entry.refs;
  if (refs.target) {
    // The item goes in as a bare pointer, so the entry's reference keeps it alive during the call.
    // The entry is therefore removed afterwards.
    refs.target->AddEnchant(refs.from, entry.script[2], entry.script[3], -1, refs.item.get());
  }
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

FieldForm::StepEnd FieldForm::StepDelEnchant(ScriptEntry& entry) {
  if (entry.refs.fighter) AppData::GetInstance().DelEnchant(*entry.refs.fighter, entry.script[2]);
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

// Raises the gauge and queues a raid once it is full. Reaching the maximum is enough: with a
// maximum of 100, going from 90 by 10 starts one. A maximum of -1 means no raids, though the gauge
// still rises.
FieldForm::StepEnd FieldForm::StepEncountGaugeUp(ScriptEntry& entry) {
  encountGauge_ += entry.script[2];
  const int32_t max = GetEncountGaugeMax();
  if (max != -1 && encountGauge_ >= max) AddScriptRaidEnemy();
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

FieldForm::StepEnd FieldForm::StepAddAuraGauge(ScriptEntry& entry) {
  // The step carries hundredths, so 25 adds 0.25. The cast has to come before the division, as
  // whole numbers would turn 25 / 100 into 0.
  AppData::GetInstance().AddAuraGauge(static_cast<float>(entry.script[2]) / 100);
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

FieldForm::StepEnd FieldForm::StepChangeResult(ScriptEntry& entry) {
  RemoveScriptEntry(entry);
  ChangeResult(entry.script[2]);
  return StepEnd::kNext;
}

FieldForm::StepEnd FieldForm::StepRescue(ScriptEntry& entry) {
  AppData& app = AppData::GetInstance();
  // The quest's id is stored before the result changes. Without a save or a quest this is skipped
  // and the sortie's result still becomes RESULT_RESCUE.
  if (app.save_ && entry.refs.quest) app.save_->ints[AppData::SAVEI_RESCUE_QUEST] = entry.refs.quest->id_;
  RemoveScriptEntry(entry);
  ChangeResult(RESULT_RESCUE);
  return StepEnd::kNext;
}

// Changes a fighter's state and, for STATE_DEAD, queues the line about the crash and a wait for
// it. Damage from random events and enchants arrives here through a queued step instead of
// changing the state on the spot, so their own messages can come first.
FieldForm::StepEnd FieldForm::StepFighterState(ScriptEntry& entry) {
  const auto& fighter = entry.refs.fighter;
  if (fighter) {
    fighter->ChangeState(entry.script[2]);
    if (entry.script[2] == Fighter::STATE_DEAD) {
      AddScriptMessage(
          ReplacePlain(LT(u"<co=0,112,192><0></co>は<co=255,0,0>墜落</co>した…"), {MessageName(*fighter)}));
      AddScriptMessageWait();
    }
  }
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

// Shows what was found and hands it over once the notice is gone. Frames 0 to 9 wait, frame 10
// sets the notice, and from frame 11 the step waits until noticeText_ is null again. The stock is
// added on that last call alone, so the repeated calls before it can't add it twice.
FieldForm::StepEnd FieldForm::StepGetItem(ScriptEntry& entry, int32_t f) {
  const auto& data = entry.refs.data;
  const int32_t n = entry.script[2];
  if (f < kGetItemNoticeFrame) return StepEnd::kWait;
  if (f == kGetItemNoticeFrame) {
    SetNoticeMessage(data ? GetItemText(*data, n) : sys::String(u""), false, data, kSeGetItem, n);
    return StepEnd::kWait;
  }
  if (!noticeText_.IsNull()) return StepEnd::kWait;
  if (data) {
    if (const auto parts = data->GetParts()) {
      AppData::GetInstance().AddStockParts(parts);
    } else if (const auto item = data->GetItem()) {
      item->AddStock(n);
    }
  }
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

// Applies one random event to one unit. script[3] is the event's row and script[4] its strength,
// mostly a percentage. The branches change the fighter and choose a text; the panel effect, the
// message and the check for a crash follow for all of them.
FieldForm::StepEnd FieldForm::StepRandomEventUnit(ScriptEntry& entry) {
  const auto row = RecordAt(AppData::GetInstance().randomEventData_, entry.script[3]);
  const auto& unit = entry.refs.unit;
  if (!row || !unit || !unit->fighter_) {
    RemoveScriptEntry(entry);
    return StepEnd::kNext;
  }
  const auto& fighter = unit->fighter_;
  const int32_t v = entry.script[4];
  const bool damage = row->Check(RandomEventData::FLAG_DAMAGE);
  // The message and what fills it, filled once at the end.
  sys::String text;
  sys::String second;
  int32_t shown = v;
  // Heals v percent of the upper limit, but at least 1: 30 percent of 250 gives 75, and 1 percent
  // of 50 rounds down to 0 and is raised to 1. With v below 1 the text stays null and shown stays
  // below 1, so neither a message nor an effect follows.
  const auto heal = [&](int32_t status, const char16_t* message) {
    if (v < 1) return;
    shown = std::max(1, v * fighter->GetStatusLimit(status)[1] / 100);
    fighter->AddStatus(status, shown);
    text = message;
  };
  if (row->id_ == RandomEventData::ID_HP) {
    heal(Fighter::STATUS_AP, u"<co=0,112,192><0></co>のAPが回復!! <co=0,112,192>+<1></co>");
  } else if (row->id_ == RandomEventData::ID_FUEL) {
    heal(Fighter::STATUS_FUEL, u"<co=0,112,192><0></co>のFPが回復!! <co=0,112,192>+<1></co>");
  } else if (damage) {
    // The strength is a percentage of the full AP, not of what is left: 20 with a limit of 300 is
    // a raw 60. GetAccidentDamage then works out the real loss from it and the row's attribute,
    // and a result below 1 takes no AP and gets the line about no effect.
    const float raw = static_cast<float>(v) * static_cast<float>(fighter->GetStatusLimit(Fighter::STATUS_AP)[1]) / 100;
    shown = fighter->GetAccidentDamage(row->attribute_, raw);
    if (shown >= 1) {
      fighter->SubStatus(Fighter::STATUS_AP, shown);
      text = u"<co=0,112,192><0></co>にﾀﾞﾒｰｼﾞ!! <co=255,0,0><1></co>";
    } else {
      text = u"<co=0,112,192><0></co>には効果が無かった";
    }
    unit->accumulatedDamage_ += shown;
  } else if (row->enchant_ != -1) {
    // An enchant the fighter can't take ends the step here, before any effect or message.
    if (!fighter->CheckEnchantPossible(row->enchant_, nullptr)) {
      RemoveScriptEntry(entry);
      return StepEnd::kNext;
    }
    // The enchant is queued and takes hold when its own step runs, not during this one.
    AddScriptAddEnchant(nullptr, fighter, row->enchant_, 1, nullptr);
    const auto skill = RecordAt(AppData::GetInstance().skillData_, row->enchant_);
    text = u"<co=0,112,192><0></co>に<0><co=0,112,192><1></co>が発生";
    second = skill ? AppData::Untagged(skill->name_) : sys::String(u"");
    // There is no amount to show, so 1 just marks the event as effective for the test below.
    shown = 1;
  }
  const bool effective = shown >= 1;
  if (effective) {
    if (const auto box = unit->GetStatusBox()) box->Effect(row->statusBoxType_, row, row->statusBoxEffect_);
    // A text in the row replaces the built-in one. Clearing the second argument makes the number
    // fill <1> instead of the enchant's name.
    if (!sys::String::IsNullOrEmpty(row->comments_[1])) {
      text = row->comments_[1];
      second = sys::String();
    }
  }
  if (!text.IsNull()) {
    if (second.IsNull()) second = orvel::JString::ValueOf(shown);
    AddScriptMessage(ReplacePlain(LT(text), {MessageName(*fighter), second}), 0);
    AddScriptMessageWait(kRandomEventReadFrames);
  }
  // Queued after the message, so the damage is told before the crash.
  if (damage && fighter->GetDurability() <= 0) AddScriptFighterState(fighter, Fighter::STATE_DEAD);
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

// Brings an enemy group to the squad and queues the battle. Frame 0 fixes the group and the path,
// the frames up to 19 wait, and frame 20 queues the alarm and then the fight.
FieldForm::StepEnd FieldForm::StepRaidEnemy(ScriptEntry& entry, int32_t f) {
  auto& s = entry.script;
  if (f == 0) {
    // A group given with the step is kept; one is made just when there is none.
    if (!entry.refs.group && field_) entry.refs.group = field_->MakeEnemyGroup();
    const auto at = Field::GetCellLocation(unitX_, unitPosY_);
    // The raider comes from the first neighbour that is a cell or a way, in the order of DIRECT1.
    // If none is open, side stays 0 and the first direction serves.
    int32_t side = 0;
    for (int32_t d = 0; d < AppData::DIRECT1.Length(); ++d) {
      const auto next =
          field_ ? field_->GetMapChip(at[0] + AppData::DIRECT1[d][0], at[1] + AppData::DIRECT1[d][1]) : nullptr;
      if (next && (next->IsCell() || next->IsWay())) {
        side = d;
        break;
      }
    }
    const auto centre = Field::GetCellCenter(at[0], at[1]);
    const auto& offset = ARROW_OFFSET[static_cast<size_t>(side)];
    // The path is kept in the entry's script so that it lasts between frames: start in 2 and 3,
    // end in 4 and 5. With a centre of 100, 100 and an offset of 8, -4 it runs from 180, 60 to
    // 108, 96, one offset short of the centre.
    s[2] = centre[0] + kRaidApproach * offset[0];
    s[3] = centre[1] + kRaidApproach * offset[1];
    s[4] = centre[0] + offset[0];
    s[5] = centre[1] + offset[1];
    s[6] = side < 2 ? 1 : 0;
  }
  if (f < kRaidFrames) return StepEnd::kWait;
  AddScriptNotice(NOTICE_ENCOUNT1, true, nullptr, kSeRaid);
  AddScriptBattle(nullptr, entry.refs.group);
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

// Runs a turn's worth of enchants on the squad's front units; StepPassageTurn queues it when the
// turn goes through. For each unit the enchants are counted down, those that remain act, a crash
// is queued if need be, and AutoHeal comes last.
FieldForm::StepEnd FieldForm::StepEnchant(ScriptEntry& entry) {
  AppData& app = AppData::GetInstance();
  for (const auto& unit : myGroup_->units_) {
    if (!unit || !unit->IsExistFront()) continue;
    const auto fighter = unit->fighter_;
    const auto box = unit->GetStatusBox();
    bool acted = false;
    // The loop has no step of its own because a removal shifts the list. The index moves on just
    // when the enchant at it has been dealt with.
    for (size_t i = 0; i < fighter->enchants_.size();) {
      const auto enchant = fighter->enchants_[i];
      // A turn_ of -1 has no end and isn't counted. The countdown comes before the effect, so an
      // enchant at 3 acts at 2 and at 1 and is removed at 0 without acting again.
      if (enchant->turn_ != -1 && --enchant->turn_ <= 0) {
        app.DelEnchant(*fighter, enchant);
        // After a removal the same place holds the next enchant; one that
        // could not go is passed over.
        if (i < fighter->enchants_.size() && fighter->enchants_[i] == enchant) ++i;
        continue;
      }
      // Moved on here, before the checks below, so that their continue can't come back to the same
      // enchant forever.
      ++i;
      const auto skill = enchant->GetSkill();
      if (!skill) continue;
      // The giver is held weakly and may be gone by now. The skill then still runs, with null in
      // place of the giver's unit.
      const auto from = enchant->from_.lock();
      const auto fromUnit = from ? from->unit_.lock() : nullptr;
      const auto item = enchant->GetItem();
      const auto rows = fighter->ExecuteSkill(fromUnit.get(), enchant->iq_, *skill, enchant->level_,
                                              enchant->useAuraLevel_, true, item.get());
      if (rows.IsNull()) continue;
      for (const auto& row : rows) {
        // A row is a command and its value; shorter ones carry nothing to show and don't count as
        // an action.
        if (row.IsNull() || row.Length() < 2) continue;
        acted = true;
        ShowEnchantResult(box.get(), skill, row[0], row[1]);
      }
    }
    // Durability is read before AutoHeal, so the test sees what the enchants left. A unit on which
    // nothing acted is not tested here.
    if (acted && fighter->GetDurability() <= 0) AddScriptFighterState(fighter, Fighter::STATE_DEAD);
    fighter->AutoHeal();
  }
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

// Burns the fuel of a move for the front units and tells the player when it runs low or out. The
// warnings come after the burning and skip fighters without an airplane and the pilot with id 1,
// whose fuel is burnt all the same.
FieldForm::StepEnd FieldForm::StepConsumeFuelMove(ScriptEntry& entry) {
  AppData& app = AppData::GetInstance();
  for (const auto& unit : myGroup_->units_) {
    if (!unit || !unit->IsExistFront()) continue;
    Fighter& fighter = *unit->fighter_;
    fighter.SubFuel(fighter.GetFuelConsumeMove());
    if (!fighter.airplane_ || (fighter.pilot_ && fighter.pilot_->id_ == 1)) continue;
    // Tabs would split the name into several arguments.
    const sys::String name = Replace(fighter.GetNameP(), u"\t", u" ");
    const int32_t fuel = fighter.GetStatus(Fighter::STATUS_FUEL);
    const int32_t max = fighter.GetStatusLimit(Fighter::STATUS_FUEL)[1];
    RunIgnoringFailure(u"fuel warning", [&] {
      // Low means above 0 and under 30 percent: with a maximum of 200, 59 warns and 60 doesn't. At
      // 0 the event for empty fuel takes over. Both are held back once CheckAlreadyEvent reports
      // them, so several units can't repeat them.
      if (!app.CheckAlreadyEvent(AppData2::EVENT_LITTLE_FUEL) && fuel > 0 && fuel < max * 30 / 100) {
        app.ExecEvent(AppData2::EVENT_LITTLE_FUEL, name);
      }
      if (!app.CheckAlreadyEvent(AppData2::EVENT_EMPTY_FUEL) && fighter.status_[Fighter::STATUS_FUEL] <= 0) {
        app.ExecEvent(AppData2::EVENT_EMPTY_FUEL, name);
      }
    });
  }
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

// Starts the quest's script at frame 0 and leaves at the next call. Waiting that one frame keeps
// the following steps from running in the same frame as the start, and it happens even if there is
// no quest.
FieldForm::StepEnd FieldForm::StepAdvEvent(ScriptEntry& entry, int32_t f) {
  if (f >= 1) {
    RemoveScriptEntry(entry);
    return StepEnd::kNext;
  }
  AppData& app = AppData::GetInstance();
  if (const auto quest = field_ ? field_->quest_ : nullptr) {
    if (app.save_) app.save_->ints[AppData::SAVEI_TALK_CHARA] = quest->GetChara();
    RunIgnoringFailure(u"adventure event", [&] {
      if (quest->data_)
        app.ExecuteScript(quest->data_->advEventScript_, false, quest->GetScriptArgument(), IntArray(), 0);
    });
  }
  return StepEnd::kWait;
}

FieldForm::StepEnd FieldForm::StepBindEvent(ScriptEntry& entry, int32_t f) {
  if (f >= 1) {
    RemoveScriptEntry(entry);
    return StepEnd::kNext;
  }
  AppData& app = AppData::GetInstance();
  // The character is stored before the event starts, so a script that reads the save finds the one
  // meant for it.
  if (app.save_) app.save_->ints[AppData::SAVEI_TALK_CHARA] = entry.script[3];
  RunIgnoringFailure(u"bound event", [&] { app.ExecEvent(entry.script[2], entry.refs.text); });
  return StepEnd::kWait;
}

// Picks up the drop on the marker's cell. Frames 0 to 2 wait, with the sparkle on frame 1, and at
// frame 3 the drop goes into stock and its notice is queued. Without a cell or a drop the step
// just runs out its frames.
FieldForm::StepEnd FieldForm::StepPickItem(ScriptEntry& entry, int32_t f) {
  AppData& app = AppData::GetInstance();
  const auto chip = GetMarkerChip();
  if (f == kPickSparkleFrame && chip) {
    const auto centre = Field::GetCellCenter(chip->xi_, chip->yi_);
    const int32_t y = centre[1] + 2;
    app.AddEffectKirakira(nullptr, nullptr, centre[0], y, 4, y * 200 + 10);
  }
  if (f < kPickFrame) return StepEnd::kWait;
  // This is a reference of its own, which keeps the drop alive while both the stage's list and the
  // cell let go of it below.
  if (const auto drop = chip ? chip->fieldDropItem_ : nullptr) {
    // Option 0 is the count; a drop without options is a single piece.
    const int32_t count = drop->opt_.size() > 0 ? drop->opt_[0] : 1;
    if (field_ && field_->stage_) {
      auto& drops = field_->stage_->fieldDropItems_;
      drops.erase(std::remove(drops.begin(), drops.end(), drop), drops.end());
    }
    const auto item = drop->GetItem();
    const auto record = drop->GetItemData(true);
    if (item) {
      item->AddStock(count);
    } else if (record) {
      // With a record but no item, a temporary one made from the record does the adding.
      Item(record).AddStock(count);
    }
    sys::String found = ReplacePlain(LT(u"『<0>』を"), {drop->GetName()});
    if (count > 1 && record) found = found + record->GetNumText(count);
    // Queued before the notice, so the notice comes up after five frames of waiting.
    AddScriptWait(kPickWait);
    AddScriptNotice(ReplacePlain(LT(u"<0>拾った！"), {found}), false, drop, kSeGetItem);
    chip->fieldDropItem_.reset();
  }
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

FieldForm::StepEnd FieldForm::StepChipScript(ScriptEntry& entry, int32_t f) {
  if (f >= 1) {
    RemoveScriptEntry(entry);
    return StepEnd::kNext;
  }
  // Run at frame 0 alone; the next call removes the entry, so the cell's script isn't started
  // twice.
  if (entry.refs.chip) RunIgnoringFailure(u"cell script", [&] { entry.refs.chip->ExecuteScript(entry.refs.rows); });
  return StepEnd::kWait;
}

// Passes one turn. The turn is counted at frame 0 and the steps that follow from it are queued at
// once, but they wait behind this entry until it leaves at frame 10.
FieldForm::StepEnd FieldForm::StepPassageTurn(ScriptEntry& entry, int32_t f) {
  if (f == 0) {
    if (!field_ || field_->PassageTurn()) {
      AddScriptEnchant();
    } else {
      // PassageTurn returned false, so the sortie ends. The order matters: the command box
      // finishes first, then ten frames pass, and the result changes last.
      AddScriptWaitCommandBox();
      AddScriptWait(kTimeLimitWait);
      AddScriptChangeResult(RESULT_TIMELIMIT);
    }
  }
  if (f < kPassageTurnFrames) return StepEnd::kWait;
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

FieldForm::StepEnd FieldForm::StepCheckPoint(ScriptEntry& entry, int32_t f) {
  auto& s = entry.script;
  // The height is overwritten from this frame on, so the starting value is kept in the script for
  // the climb back.
  if (f == 0) s[2] = unitH_;
  if (f < kCheckPointLand) unitH_ = orvel::Graph::Easing(s[2], kCheckPointAltitude, kCheckPointLand, f, 40);
  if (f == kCheckPointStart) {
    AppData& app = AppData::GetInstance();
    if (const auto& event = entry.refs.mapEvent) {
      // The point's id is saved as the last starting point, and the event is finished so that
      // StepEvent no longer plays it.
      if (app.save_) app.save_->ints[AppData::SAVEI_LAST_STARTPOINT] = event->id_;
      event->ChangeState(MapEventData::STATE_FINISH);
    }
    AddScriptNotice(LT(u"ﾁｪｯｸﾎﾟｲﾝﾄを起動した！"), false, nullptr, kSeCheckPoint);
    // The point goes on behind everything queued, the notice first.
    const auto self = std::find_if(script_.begin(), script_.end(), [&](const auto& e) { return e.get() == &entry; });
    // The copied reference keeps the entry alive through the removal, and with it the height in
    // s[2]. The search has to come first, because the removal makes the iterator useless.
    // Returning kNext then lets the queued notice run while this step waits its turn.
    if (self != script_.end()) {
      auto moved = *self;
      RemoveScriptEntry(entry);
      script_.push_back(std::move(moved));
    }
    return StepEnd::kNext;
  }
  if (f >= kCheckPointClimb) {
    // Frames 20 to 30 give the easing 0 to 10, the full span, so the climb reaches its last value
    // in the frame the step ends.
    unitH_ = orvel::Graph::Easing(kCheckPointAltitude, s[2], kCheckPointLand, f - kCheckPointClimb, 40);
  }
  if (f < kCheckPointEnd) return StepEnd::kWait;
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

// Shows the cells learnt from another team. Frame 0 starts the talk, frame 1 opens the cells with
// one sound for all of them, and frame 20 says goodbye. Cells the field doesn't have are passed
// over.
FieldForm::StepEnd FieldForm::StepContactMap(ScriptEntry& entry, int32_t f) {
  AppData& app = AppData::GetInstance();
  if (f == 0) app.ExecEvent(AppData2::EVENT_OTHER_TEAM_TALK_INFO);
  if (f == 1) {
    for (const auto& [xi, yi] : entry.refs.cells) {
      if (const auto chip = field_ ? field_->GetMapChip(xi, yi) : nullptr) chip->Open();
    }
    app.PlaySe(kSeContactMap);
  }
  if (f < kContactMapFrames) return StepEnd::kWait;
  app.ExecEvent(AppData2::EVENT_OTHER_TEAM_BYE_AFTER);
  // The team met is sent off after the farewell event has been started; there may be none, and the
  // step ends just the same.
  if (app.challengeContact_) app.challengeContact_->ChangeState(OtherTeam::STATE_ESCAPE);
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

}  // namespace game
