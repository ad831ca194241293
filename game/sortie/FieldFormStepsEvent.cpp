// The field steps that change the game: map events opened, items handed
// over, random events and enchants on the squad's units, fuel burnt, turns
// passed, check points reached, other teams met and the sortie ended.

#include <exception>

#include "framework/runtime/util/Log.h"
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
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"
#include "game/model/Quest.h"
#include "game/sortie/FieldForm.h"

namespace game {

namespace {

// A drop's option that says it is still untaken.
constexpr size_t kDropAvailable = 4;
// The sound of cells a contact reveals, and the frames the step lasts.
constexpr int32_t kSeContactMap = 22;
constexpr int32_t kContactMapFrames = 20;

// A script a step starts may fail; the step ends as usual on its next
// frame.
template <class Run>
void RunIgnoringFailure(const char16_t* what, Run run) {
  try {
    run();
  } catch (const std::exception& e) {
    orvel::Log::Info(sys::String(u"FieldForm: ") + what, e);
  }
}

}  // namespace

FieldForm::StepEnd FieldForm::StepGoal(ScriptEntry& entry) {
  ChangeResult(RESULT_GOAL);
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

FieldForm::StepEnd FieldForm::StepEraseEvent(ScriptEntry& entry) {
  if (const auto chip = GetMarkerChip(); chip && chip->CheckEventFalg(FieldChip::EVENTFLAG_ERASE)) {
    chip->overwritable_ = false;
    chip->eventId_ = -1;
    chip->group_.reset();
  }
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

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
    const auto item = refs.data ? refs.data->GetItemData(true) : nullptr;
    refs.target->AddEnchant(refs.from, entry.script[2], entry.script[3], -1, item.get());
  }
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

FieldForm::StepEnd FieldForm::StepDelEnchant(ScriptEntry& entry) {
  if (entry.refs.fighter) AppData::GetInstance().DelEnchant(*entry.refs.fighter, entry.script[2]);
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

FieldForm::StepEnd FieldForm::StepAddAuraGauge(ScriptEntry& entry) {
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
  if (app.save_ && entry.refs.quest) app.save_->ints[AppData::SAVEI_RESCUE_QUEST] = entry.refs.quest->id_;
  RemoveScriptEntry(entry);
  ChangeResult(RESULT_RESCUE);
  return StepEnd::kNext;
}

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

FieldForm::StepEnd FieldForm::StepAdvEvent(ScriptEntry& entry, int32_t f) {
  if (f >= 1) {
    RemoveScriptEntry(entry);
    return StepEnd::kNext;
  }
  AppData& app = AppData::GetInstance();
  if (const auto quest = field_ ? field_->quest_ : nullptr) {
    if (app.save_) app.save_->ints[AppData::SAVEI_TALK_CHARA] = quest->GetChara();
    RunIgnoringFailure(u"adventure event", [&] {
      if (quest->data_) app.ExecuteScript(quest->data_->advEventScript_, false, quest->GetScriptArgument(), IntArray(), 0);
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
  if (app.save_) app.save_->ints[AppData::SAVEI_TALK_CHARA] = entry.script[3];
  RunIgnoringFailure(u"bound event", [&] { app.ExecEvent(entry.script[2], entry.refs.text); });
  return StepEnd::kWait;
}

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
  if (app.challengeContact_) app.challengeContact_->ChangeState(OtherTeam::STATE_ESCAPE);
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

}  // namespace game
