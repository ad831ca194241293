// The field map's frame: how many logic steps a frame takes, the fade, the
// step itself in its fixed order with the work of each state, the soft
// labels, and the fuel warnings on the way into a command.

#include <algorithm>
#include <array>
#include <exception>
#include <memory>

#include "engine/sys/ScopeGuard.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/QuestData.h"
#include "game/data/StageData.h"
#include "game/model/Fighter.h"
#include "game/model/Quest.h"
#include "game/sortie/FieldForm.h"

namespace game {

namespace {

// Update counters run up to 2147483646 and start again at 0.
int32_t NextCount(int32_t counter) { return counter >= 2147483646 ? 0 : counter + 1; }

// A fade's half lasts until its frame counter reaches this.
constexpr int32_t kFadeEnd = 21;
// A radar sweep step every this many logic steps.
constexpr int32_t kRaderInterval = 4;
// Fog that is opening fades by this much a step.
constexpr int32_t kFogStep = 25;
// Milliseconds a logic step adds to the scripts' short waits.
constexpr int32_t kShortWaitStep = 50;
constexpr int32_t kShortWaits = 3;

// Events of the sortie's start and of its fuel warnings.
constexpr int32_t kEventFirstSortie = 139;
constexpr int32_t kEventFirstChallenge = 562;
constexpr int32_t kEventEscortStart = 229;
constexpr int32_t kEventLunch = 233;
constexpr int32_t kEventFuelLow = 146;
constexpr int32_t kEventFuelEmpty = 147;
// The player's leader has no fuel warnings of its own.
constexpr int32_t kLeaderPilotId = 1;
// Frames of the start: the lunch's panel effect, its enchantment and its
// event; the entry events; the cards open and the squad may arrive.
constexpr int32_t kStartLunchEffect = 15;
constexpr int32_t kStartLunchEnchant = 44;
constexpr int32_t kStartLunchEvent = 50;
constexpr int32_t kStartEntryEvents = 45;
constexpr int32_t kStartCards = 60;
// The result state: the frame the base screen takes over after a result
// other than the goal, and the goal's frames.
constexpr int32_t kResultLeave = 3;
constexpr int32_t kGoalAdventureResult = 58;
constexpr int32_t kGoalEstimate = 59;
constexpr int32_t kGoalLeave = 60;
constexpr int32_t kEstimateShow = 15;
constexpr int32_t kSoundFirework = AppData::RESSOUND_BOMB;
// The goal's three fireworks {frame, kind, x, y}.
constexpr std::array<std::array<int32_t, 4>, 3> kFireworks{{{20, 0, -85, -10}, {22, 1, 83, -20}, {24, 2, -53, 34}}};
constexpr int32_t kFireworkSprite = 208;

bool IsChallenge(const FieldForm& form) { return form.field_ && form.field_->stage_ && form.field_->stage_->IsChallenge(); }

// The first companion of the squad's unit list, or none.
std::shared_ptr<FieldUnit> FirstCompanion(const FieldGroup& group) {
  for (const auto& unit : group.unitList_) {
    if (unit && unit->IsCompanion()) return unit;
  }
  return nullptr;
}

int32_t SpriteFrames(const std::shared_ptr<orvel::ResourceManager>& res, int32_t bank) {
  if (!res || res->seb.IsNull() || bank < 0 || bank >= res->seb.Length() || !res->seb[bank]) return 0;
  return res->seb[bank]->GetMaxFrame();
}

// The warnings of one unit: a tank below 30 % of its limit and an empty
// one, each once a game.
void WarnFuel(const FieldUnit& unit) {
  if (!unit.IsExistField() || !unit.fighter_ || !unit.fighter_->airplane_) return;
  const Fighter& fighter = *unit.fighter_;
  if (!fighter.pilot_ || fighter.pilot_->id_ == kLeaderPilotId) return;
  AppData& app = AppData::GetInstance();
  // The events take their arguments tab-separated: the name stays one.
  const String name = GameText::Replace(fighter.GetNameP(), u"\t", u" ");
  const int32_t fuel = fighter.GetStatus(Fighter::STATUS_FUEL);
  const int32_t limit = fighter.GetStatusLimit(Fighter::STATUS_FUEL)[1];
  if (!app.CheckAlreadyEvent(kEventFuelLow) && fuel > 0 && fuel < limit * 30 / 100) {
    app.ExecEvent(kEventFuelLow, name);
  }
  if (!app.CheckAlreadyEvent(kEventFuelEmpty) && fighter.status_[Fighter::STATUS_FUEL] <= 0) {
    app.ExecEvent(kEventFuelEmpty, name);
  }
}

void WarnFuel(FieldForm& form) {
  if (!form.myGroup_) return;
  for (const auto& unit : form.myGroup_->units_) {
    if (!unit) continue;
    try {
      WarnFuel(*unit);
    } catch (const std::exception&) {
      // A warning that fails to show leaves the other units' warnings.
    }
  }
}

// The entry events of a sortie, from the start's frame 45 on: the first
// sortie's and the first challenge's guides, and once per sortie the
// quest's talk.
void RunEntryEvents(FieldForm& form) {
  AppData& app = AppData::GetInstance();
  if (!app.CheckAlreadyEvent(kEventFirstSortie)) app.ExecEvent(kEventFirstSortie);
  if (IsChallenge(form) && !app.CheckAlreadyEvent(kEventFirstChallenge)) app.ExecEvent(kEventFirstChallenge);
  if (form.enterEventFin_) return;
  form.enterEventFin_ = true;
  const auto quest = form.field_ ? form.field_->quest_ : nullptr;
  if (!quest || !app.save_) return;
  auto& ints = app.save_->ints;
  ints[AppData::SAVEI_TALK_CHARA] = quest->GetChara();
  if (quest->data_ && quest->data_->advEventTrigger_ == QuestData::ADVEVTTRIGGER_ENTER) {
    app.ExecuteScript(quest->data_->advEventScript_, true, quest->GetScriptArgument(), IntArray(0), 0);
    return;
  }
  if (quest->questType_ != QuestData::QUESTTYPE_ESCORT || !form.myGroup_) return;
  for (const auto& unit : form.myGroup_->units_) {
    if (!unit || !unit->IsEscort() || !unit->fighter_->pilot_) continue;
    ints[AppData::SAVEI_TALK_CHARA] = unit->fighter_->pilot_->id_;
    app.ExecEvent(kEventEscortStart);
  }
}

// The lunch of the sortie: its panel effect, its enchantment and its event
// at their frames of the start.
void ServeLunch(FieldForm& form) {
  AppData& app = AppData::GetInstance();
  const auto lunch = app.GetUsingLunch();
  if (!lunch || !form.myGroup_) return;
  const auto leader = form.myGroup_->GetLeader();
  const int32_t range = lunch->lunchTargetRange_;
  if (form.frame_ == kStartLunchEffect) {
    for (const auto& unit : form.myGroup_->units_) {
      if (!unit || (range == ItemData::LUNCHTRANGE_LEADER && unit != leader)) continue;
      if (const auto box = unit->GetStatusBox()) box->Effect(StatusBox::EFFTYPE_LUNCH, lunch);
    }
  }
  if (form.frame_ == kStartLunchEnchant) {
    if (range == ItemData::LUNCHTRANGE_LEADER) {
      if (leader && leader->fighter_) leader->fighter_->AddEnchant(leader->fighter_, *lunch);
    } else if (range == ItemData::LUNCHTRANGE_FIELD) {
      if (form.field_) form.field_->AddEnchant(nullptr, -1, lunch.get());
    } else {
      for (const auto& unit : form.myGroup_->units_) {
        if (unit && unit->fighter_) unit->fighter_->AddEnchant(unit->fighter_, *lunch);
      }
    }
  }
  if (form.frame_ == kStartLunchEvent && !app.CheckAlreadyEvent(kEventLunch)) app.ExecEvent(kEventLunch, lunch->name_);
}

// The squad has come to the start cell: the command state, the auras of
// the hired pilots, the box's opening, the day's trials and a save.
void Arrive(FieldForm& form) {
  AppData& app = AppData::GetInstance();
  form.ChangeState(FieldForm::STATE_COMMAND);
  if (form.myGroup_) {
    for (const auto& unit : form.myGroup_->units_) {
      if (!unit || !unit->IsExistFront() || !unit->fighter_ || !unit->fighter_->pilot_) continue;
      const auto& pilot = unit->fighter_->pilot_;
      if (pilot->auraLevel_ != -1 || pilot->type_ == Character::TYPE_PC || pilot->type_ == Character::TYPE_PUPIL) {
        continue;
      }
      if (pilot->GetSpiritAuraRatio() <= 0) continue;
      pilot->PutAura(0, true);
      app.PutAuraFukidashi(pilot);
    }
  }
  const auto quest = form.field_ ? form.field_->quest_ : nullptr;
  const auto& data = quest ? quest->data_ : nullptr;
  if (data && data->advEventTrigger_ == QuestData::ADVEVTTRIGGER_START && !data->advEventScript_.IsNull() &&
      data->advEventScript_.Length() > 0) {
    // The camera shows the goal while the quest's event runs, then comes
    // back to the squad.
    std::array<int32_t, 2> goal{form.unitX_, form.unitPosY_};
    if (form.field_->goalPoint_) goal = Field::GetCellCenter((*form.field_->goalPoint_)[0], (*form.field_->goalPoint_)[1]);
    form.AddScriptWait(2);
    form.AddScriptCamera(goal[0], goal[1], 50);
    form.AddScriptWait(8);
    form.AddScriptAdvEvent();
    form.AddScriptWait(5);
    form.AddScriptCamera(form.unitX_, form.unitPosY_, 100);
    form.AddScriptCommandBox(-1, 1, -1, 1);
  } else if (form.cmdBox_) {
    form.cmdBox_->AddScriptWait(2);
    form.cmdBox_->AddScriptActive(1);
  }
  app.TrialCountUp(0);
  if (IsChallenge(form)) app.TrialCountUp(2);
  if (app.save_) {
    app.save_->ints[AppData::SAVEI_DEPATURE_STAMINA] = 0;
    app.save_->ints[AppData::SAVEI_DEPATURE_MONEY] = 0;
  }
  app.AutoSave();
}

// The squad flies in from the left to the start cell's centre; the lunch is
// served on the way, the cards open, and the squad arrives.
bool UpdateStart(FieldForm& form) {
  const auto& field = form.field_;
  std::array<int32_t, 2> centre{form.unitX_, form.unitPosY_};
  if (field && field->startPoint_) centre = Field::GetCellCenter((*field->startPoint_)[0], (*field->startPoint_)[1]);
  const int32_t d = centre[0] - form.unitX_;
  if (d > 0) {
    form.unitX_ += std::min(std::clamp(d / 3, 1, 8), d);
    form.SetCursor();
  }
  ServeLunch(form);
  if (form.frame_ == kStartCards && form.cmdBox_) {
    CommandBox& box = *form.cmdBox_;
    const auto& hand = AppData::GetInstance().cards_;
    box.SetParallelScriptMode(true);
    for (size_t i = 0; i < hand.size(); ++i) {
      if (hand[i]) box.AddScriptCardOpen(hand[i], 100, static_cast<int32_t>(i) * 2);
    }
    box.SetParallelScriptMode(false);
  }
  if (form.frame_ >= kStartCards && form.unitX_ == centre[0] && form.unitPosY_ == centre[1]) Arrive(form);
  return false;
}

// The command state: queued steps run first, then a pending turn; a squad
// without a member standing is destroyed; otherwise the touched buttons of
// the status panels open their medal dialogs.
bool UpdateCommand(FieldForm& form) {
  if (!form.script_.empty()) {
    form.ExecFieldScript();
    form.touchCameraSpeed_.Set(0, 0, 0);
    return false;
  }
  if (form.passageTurn_) {
    form.AddScriptPassgeTurn();
    form.passageTurn_ = false;
    return false;
  }
  if (!form.HasFrontMember()) {
    form.ChangeResult(FieldForm::RESULT_DESTROY);
    return false;
  }
  if (form.cmdBox_ && form.cmdBox_->mode_ == CommandBox::MODE_MESSAGE) {
    form.AddScriptCommandBox(CommandBox::MODE_COMMAND, -1, -1, 1);
  }
  form.inertialCameraMove();
  if (form.IsCmdBoxEnable() && form.Active()) return form.UpdateSpecialButtons();
  return false;
}

// The goal's fireworks age; one leaves once its sprite has played at half
// speed, with a bang, and the three are lit at their frames.
void UpdateFireworks(FieldForm& form) {
  AppData& app = AppData::GetInstance();
  const int32_t frames = SpriteFrames(app.resEffect_, kFireworkSprite);
  auto& list = form.resultFireworks_;
  for (auto it = list.begin(); it != list.end();) {
    ++(*it)[3];
    if ((*it)[3] / 2 >= frames) {
      it = list.erase(it);
      app.PlaySe(kSoundFirework);
    } else {
      ++it;
    }
  }
  for (const auto& [frame, kind, x, y] : kFireworks) {
    if (form.resultFrame_ == frame) list.push_back({kind, x, y, 0});
  }
}

// The result state: the notice of a failed sortie and the way back, or the
// goal's fireworks, its result screen and a companion's evaluation.
bool UpdateResult(FieldForm& form) {
  ++form.resultFrame_;
  if (form.result_ != FieldForm::RESULT_GOAL) {
    if (form.resultFrame_ == 1) {
      if (form.cmdBox_) form.cmdBox_->SetActive(false);
      if (form.result_ >= FieldForm::RESULT_DESTROY && form.result_ <= FieldForm::RESULT_TIMELIMIT) {
        return form.PushResultNotice();
      }
    }
    if (form.resultFrame_ < kResultLeave) return false;
    form.ReturnToGameForm();
    return true;
  }
  UpdateFireworks(form);
  if (form.resultFrame_ == kGoalAdventureResult) return form.PushAdventureResult();
  if (form.resultFrame_ == kGoalEstimate && !IsChallenge(form) && form.myGroup_) {
    const auto companion = FirstCompanion(*form.myGroup_);
    const auto& pilot = companion && companion->fighter_ ? companion->fighter_->pilot_ : nullptr;
    if (pilot && !pilot->Check(Character::FLAG_SPECIAL)) {
      form.SetStateSoftLabel(FieldForm::STATE_ESTIMATE);
      form.frame_ = 0;
      form.dialog_.reset();
      form.state_ = FieldForm::STATE_ESTIMATE;
      return false;
    }
  }
  if (form.resultFrame_ < kGoalLeave) return false;
  form.ReturnToGameForm();
  return true;
}

bool UpdateEstimate(FieldForm& form) {
  if (form.frame_ < kEstimateShow) return false;
  if (form.frame_ == kEstimateShow) return form.PushConsortResult();
  form.ReturnToGameForm();
  return true;
}

}  // namespace

bool FieldForm::Update() {
  MyFormBase::Update();
  errFunc_ = 1;
  errLine_ = 0;
  const auto reset = sys::ScopeGuard([this] {
    TouchCardReset = false;
    TouchRecovery = -1;
    errFunc_ = -1;
  });
  GameView& view = GameView::GetInstance();
  VIEW_W = view.GetGameWidth() - VIEW_X;
  VIEW_H = view.GetGameHeight() - VIEW_Y - CMDBOX_HEIGHT;
  const int32_t m = FormManager::GetInstance().GetTargetFps() <= 10 ? 2 : 1;
  SpecialButtonEnable = false;
  AppData& app = AppData::GetInstance();
  app.PlayBgm(bgm_);
  if (dialog_) {
    const std::shared_ptr<SubForm> child = std::move(dialog_);
    dialog_.reset();
    ApplyDialogResult(child);
  }
  const bool fast = app.save_ && app.save_->ints[AppData::SAVEI_GAME_SPEED] == 1;
  const int32_t s = state_ == STATE_MOVE_SELECT && fast ? 2 : 1;
  if (app.IsPushSoftLabel(AppData::SOFT_MENU)) {
    errFunc_ = -1;
    return OpenMainMenu();
  }
  if (fadeType_ == -1) {
    if (state_ == STATE_START && frame_ >= kStartEntryEvents) RunEntryEvents(*this);
    loopUpdate(m * s);
    SetStateSoftLabel(state_);
    return true;
  }
  // No step runs while the screen fades.
  if (++fadeFrame_ < kFadeEnd) return true;
  fadeFrame_ = 0;
  if (fadeType_ == 1) {
    fadeType_ = 2;
    const int32_t next = fadeState_;
    fadeState_ = -1;
    ChangeState(next);
    return true;
  }
  fadeType_ = -1;
  SetStateSoftLabel(state_);
  return false;
}

void FieldForm::loopUpdate(int32_t count) {
  for (int32_t i = 0; i < count && AppData::IsTopForm(this); ++i) _update(i);
}

bool FieldForm::_update(int32_t frameCount) {
  if (dialog_) return true;
  if (frameCount >= 1 && !AppData::IsTopForm(this)) return false;
  return __update(frameCount);
}

bool FieldForm::ExternalUpdate() { return __update(1); }

bool FieldForm::__update(int32_t frameCount) {
  AppData& app = AppData::GetInstance();
  errLine_ = 1;
  app.scriptArgCharacter_ = -1;
  app.scriptArgVisitMoney_ = -1;
  app.scriptArgVisitSatisfaction_ = -1;
  frame_ = NextCount(frame_);
  loopCounter_ = NextCount(loopCounter_);
  app.UpdateEffectObjects();
  UpdateNotice();
  const int32_t markX = unitX_;
  const int32_t markY = unitPosY_;
  const int32_t markH = unitH_;
  if (CommandBox* box = cmdBox_) {
    const auto choice = box->Update(frameCount == 0 && IsCmdBoxEnable());
    if (!choice.IsNull() && choice.Length() > 0) {
      touchCameraSpeed_.Set(0, 0, 0);
      if (choice[0] == CommandBox::COMMAND_MOVE) {
        const auto& hand = app.cards_;
        const int32_t index = choice.Length() > 1 ? choice[1] : -1;
        const bool held = index >= 0 && static_cast<size_t>(index) < hand.size();
        MoveSelectMode(held ? hand[static_cast<size_t>(index)] : nullptr, nullptr);
      } else if (OpenCommandDialog(choice[0])) {
        return true;
      }
    }
  }
  for (const auto& panel : app.statusBox_) {
    if (panel) panel->Update();
  }
  if (field_) {
    for (const auto& chip : field_->cellList_) {
      if (chip && chip->blind_ >= 1 && chip->blind_ <= 99) chip->blind_ = std::max(chip->blind_ - kFogStep, 0);
    }
  }
  for (auto& blip : raderObjects_) ++blip[RADERP_AGE];
  if (++raderWait_ >= kRaderInterval) {
    raderWait_ = 0;
    UpdateRader();
  }
  const auto top = FormManager::GetInstance().GetTopForm();
  if (UpdateState(frameCount)) return true;
  if (dialog_ || FormManager::GetInstance().GetTopForm() != top) return true;
  if (unit_ && unit_->token_) {
    int32_t& angle = unit_->token_->upDownAngle_;
    if (unitX_ == markX && unitPosY_ == markY && unitH_ == markH) {
      ++angle;
    } else {
      angle = angle / 10 * 10;
    }
  }
  UpdateOtherTeams();
  if (myGroup_) {
    for (const auto& unit : myGroup_->units_) {
      if (unit) unit->UpdateFukidashi();
    }
  }
  app.UpdateEffect();
  app.UpdateEffect3D();
  app.UpdateAuraGauge();
  if (field_) field_->BlinkStarlitSky();
  if (app.save_) {
    for (int32_t j = 0; j < kShortWaits; ++j) {
      if (app.save_->ints[AppData::SAVEI_SCRIPT_SHORT_WAIT + j] <= 0) {
        app.save_->lngs[AppData::SAVEL_SCRIPT_SHORT_TIME + j] += kShortWaitStep;
      }
    }
  }
  return frameCount >= 1 ? true : Key();
}

bool FieldForm::HasFrontMember() const {
  if (!myGroup_) return false;
  const auto& units = myGroup_->units_;
  return std::any_of(units.begin(), units.end(),
                     [](const auto& unit) { return unit && unit->IsExistFront() && !unit->IsCompanion(); });
}

bool FieldForm::UpdateState(int32_t /*frameCount*/) {
  switch (state_) {
    case STATE_START: return UpdateStart(*this);
    case STATE_COMMAND: return UpdateCommand(*this);
    case STATE_MOVE_SELECT:
      UpdateMoveSelect();
      return false;
    case STATE_MOVE_EXEC:
      // The steps move the screen on (the landing ends the walk).
      if (!script_.empty()) ExecFieldScript();
      return false;
    case STATE_RESULT: return UpdateResult(*this);
    case STATE_EVENT:
      if (!script_.empty()) {
        ExecFieldScript();
      } else {
        UpdateEventMode();
      }
      return false;
    case STATE_ESTIMATE: return UpdateEstimate(*this);
    default: return false;
  }
}

void FieldForm::ChangeState(int32_t state) {
  SetStateSoftLabel(state);
  if (state == STATE_COMMAND) WarnFuel(*this);
  frame_ = 0;
  dialog_.reset();
  state_ = state;
}

void FieldForm::SetStateSoftLabel(int32_t state) {
  if (fadeType_ != -1) return;
  int32_t left = 0;
  int32_t right = 0;
  if (state >= 0 && static_cast<size_t>(state) < softLabels_.size()) {
    left = softLabels_[static_cast<size_t>(state)][0];
    right = softLabels_[static_cast<size_t>(state)][1];
  }
  if (!IsCmdBoxEnable()) {
    left = right = 0;
  } else if (state == STATE_COMMAND && cmdBox_) {
    const auto pair = cmdBox_->GetSoftLabel(left, right);
    left = pair[0];
    right = pair[1];
  } else if (state == STATE_MOVE_SELECT && !script_.empty()) {
    right = 0;
  }
  SetSoftLabel(left, right, -1, -1);
}

}  // namespace game
