// The battle's frame: how many steps a frame runs, the fade, and the step
// itself in its fixed order with the work of each state.

#include <cmath>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/Character.h"
#include "game/model/Effect.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

// Runs the battle's frame in layers: the outer update handles screen size, music, dialog and fade,
// then repeats the step one, two or four times. Each step first checks that this form may run,
// then advances counters, effects, fighters and the current state in a fixed order between the
// viewports' begin and end calls. The step's index travels down with it, since only index 0 lets
// the command box and the keys take input. ExternalUpdate enters below those checks with index 1,
// so it advances the battle without reading keys.
int32_t NextCount(int32_t counter) { return counter >= 2147483646 ? 0 : counter + 1; }

// The units of both groups' front slots, empty slots skipped.
template <typename F>
void ForEachUnit(const std::vector<std::shared_ptr<FieldGroup>>& groups, F&& f) {
  // The callback must not add or remove groups or units, since that would invalidate the iterators
  // of these loops.
  for (const auto& group : groups) {
    if (!group) continue;
    for (const auto& unit : group->units_) {
      if (unit) f(unit);
    }
  }
}

}  // namespace

// The select key sets the factor to 2 rather than doubling it, so it adds nothing at fast speed. A
// target of 10 fps or less doubles the result: fast speed then gives 2 * 2 = 4 steps.
int32_t BattleForm::GetUpdateCount() const {
  AppData& app = AppData::GetInstance();
  const bool fast = app.save_ && app.save_->ints[AppData::SAVEI_GAME_SPEED] == 1;
  int32_t g = fast ? 2 : 1;
  if (state_ == STATE_BATTLE && orvel::Canvas::GetInstance().CheckKeyState(orvel::Canvas::KEY_SELECT)) g = 2;
  const int32_t m = FormManager::GetInstance().GetTargetFps() <= 10 ? 2 : 1;
  return m * g;
}

// Only records the wanted state; Update enters it when the first fade phase ends. A second call
// during a fade replaces the pending state and starts the count again.
void BattleForm::SetFade(int32_t state) {
  fadeState_ = state;
  fadeFrame_ = 0;
  fadeType_ = 1;
  SetSoftLabel(0, 0, -1, -1);
}

// Returns false only on the update that ends the second fade phase. The results of the single
// steps are not passed on.
bool BattleForm::Update() {
  MyFormBase::Update();
  errFunc_ = 1;
  errLine_ = 0;
  SpecialButtonEnable = false;
  // The guard clears the touch values on every way out, so they last for one update even when a
  // fade or an early return kept the steps from running.
  const auto reset = sys::ScopeGuard([this] {
    TouchCardReset = false;
    TouchRecovery = -1;
    errFunc_ = -1;
  });
  UpdateScreenSize();
  ResetViewSize();
  AppData& app = AppData::GetInstance();
  if (state_ != STATE_ENCOUNT) {
    const auto enemy = groups_.size() > GROUP_ENEMY ? groups_[GROUP_ENEMY] : nullptr;
    const bool boss = (enemy && enemy->IsBoss()) || app.battleArenaTeam_;
    // The music waits for the encounter's intro to have gone quiet.
    if (!app.StopSound(AppData::RESSOUND_BATTLE_INTRO)) {
      app.PlayBgm(boss ? AppData::RESSOUND_BOSS : AppData::RESSOUND_BATTLE);
    }
  }
  // Comes before the steps because _update does nothing while dialog_ is set; once an answer
  // clears it, the steps run in this same update.
  if (dialog_) UpdateMenuAnswer();
  if (fadeType_ == -1) {
    const int32_t n = GetUpdateCount();
    for (int32_t i = 0; i < n; ++i) {
      _update(i);
      // A step may bring another form to the top, and the remaining steps are dropped then.
      if (!AppData::IsTopForm(this)) break;
    }
    // The strip's cards are made here, so that drawing finds them.
    for (const auto& entry : turnObjects_) {
      if (entry.unit) GetUnitOrderImage(entry.unit, true);
    }
    SetStateSoftLabel(state_);
    return true;
  }
  // No steps run in either fade phase. The count is raised before the comparison, so a phase takes
  // FADE_LENGTH updates, the last of which does the switch.
  if (++fadeFrame_ < FADE_LENGTH) return true;
  fadeFrame_ = 0;
  if (fadeType_ == 1) {
    fadeType_ = 2;
    // Taken out and cleared before ChangeState, so that a fade started from inside that call is
    // not overwritten afterwards.
    const int32_t next = fadeState_;
    fadeState_ = -1;
    ChangeState(next);
    return true;
  }
  fadeType_ = -1;
  SetStateSoftLabel(state_);
  return false;
}

// The first step needs this form to be the current one; later steps need it to be the top form as
// well.
bool BattleForm::_update(int32_t frameCount) {
  if (dialog_) return true;
  if (frameCount > 0 && !AppData::IsTopForm(this)) return false;
  if (FormManager::GetInstance().GetCurrentForm().get() == this) return __update(frameCount);
  return true;
}

bool BattleForm::ExternalUpdate() { return __update(1); }

bool BattleForm::__update(int32_t frameCount) {
  AppData& app = AppData::GetInstance();
  errLine_ = 1;
  app.scriptArgCharacter_ = -1;
  app.scriptArgVisitMoney_ = -1;
  app.scriptArgVisitSatisfaction_ = -1;
  frame_ = NextCount(frame_);
  loopCounter_ = NextCount(loopCounter_);
  // Nothing else moves while the views change.
  if (viewChange_) {
    // frame_ and loopCounter_ have already advanced at this point, but battleFrame_ stands still
    // until the change is over.
    Script();
    return true;
  }
  if (viewChangeFadeIn_ && ++viewChangeFadeInFrame_ >= viewChangeFadeInLength_) viewChangeFadeIn_ = false;
  // The notice line holds after its tenth step until the select key sets
  // its frame to 20.
  if (!noticeText_.IsNull()) {
    if (noticeFrame_ < 10) ++noticeFrame_;
    if (noticeFrame_ > 19) noticeText_ = sys::String();
  }
  CommandBox& box = CommandBox::GetInstance();
  const auto choice = box.Update(frameCount == 0 && IsCmdBoxEnable());
  // A choice counts only in STATE_COMMAND. If it is carried out, the step ends here, before
  // BeginUpdate, so no viewport is left without its EndUpdate.
  if (!choice.IsNull() && choice.Length() > 0 && state_ == STATE_COMMAND && ExecuteCommandChoice(choice)) return true;
  for (const auto& panel : app.statusBox_) {
    if (panel) panel->Update();
  }
  // Read once and kept for the whole step: UpdateState may change state_, and the viewports that
  // got BeginUpdate must be the ones that get EndUpdate.
  const bool battle = state_ == STATE_BATTLE;
  if (battle) {
    for (const auto& view : app.viewportList_) {
      if (view) view->BeginUpdate();
    }
  } else {
    for (const auto& view : commandView_) {
      if (view) view->BeginUpdate();
    }
  }
  app.UpdateEffect();
  app.UpdateEffect3D();
  app.UpdateEffectObjects();
  // An effect event lives three steps.
  auto& events = app.effectEvents_;
  for (auto it = events.begin(); it != events.end();) {
    // The age is read before it is raised: an event that starts at 0 passes with 0 and 1 and is
    // erased when it is found at 2.
    const bool old = (*it)->frame_ > 1;
    ++(*it)->frame_;
    it = old ? events.erase(it) : it + 1;
  }
  app.UpdateAuraGauge();
  ForEachUnit(groups_, [](const std::shared_ptr<FieldUnit>& unit) {
    const auto& pilot = unit->fighter_ ? unit->fighter_->pilot_ : nullptr;
    if (pilot && pilot->useAuraType_ != -1) ++pilot->useAuraFrame_;
  });
  ++battleFrame_;
  MoveFighters();
  app.UpdateVapour();
  if (field_) field_->BlinkStarlitSky();
  UpdateState(frameCount);
  ForEachUnit(groups_, [battle](const std::shared_ptr<FieldUnit>& unit) {
    if (const auto& token = unit->token_) {
      if (token->state_ == Fighter::STATE_NORMAL ||
          (token->state_ == Fighter::STATE_ACTION && token->IsLoopAttackAnimation())) {
        ++token->frame_;
      }
    }
    unit->UpdateFukidashi();
    if (const auto& fighter = unit->fighter_) {
      // During STATE_BATTLE this call is left out, so a crash is driven from here only in the
      // other states.
      if (!battle && fighter->state_ == Fighter::STATE_CRASH) fighter->Crash();
      if (fighter->defenseEffectFrame_ != -1) ++fighter->defenseEffectFrame_;
    }
  });
  UpdateAura();
  if (!battle) {
    // Also calls EndUpdate on the command views, after it has used their scroll speed.
    ScrollCommandViews();
  } else {
    for (const auto& view : app.viewportList_) {
      if (view) view->EndUpdate();
    }
  }
  // Only the first step of a frame reads keys.
  const bool result = frameCount == 0 ? Key() : true;
  UpdateViewportPosition();
  // A false from UpdateResult overrides whatever Key returned.
  if (battleResult_ != BATTLERESULT_NONE && !UpdateResult()) return false;
  return result;
}

// Outside the battle state only the active unit moves, and only if it belongs to the player's
// group type.
void BattleForm::MoveFighters() {
  if (state_ != STATE_BATTLE) {
    if (!activeUnit_ || activeUnit_->GetGroupType() != FieldGroup::TYPE_MY || !activeUnit_->fighter_) return;
    auto& fighter = *activeUnit_->fighter_;
    fighter.UpdateUpDown();
    fighter.Update();
    if (fighter.IsVapour()) fighter.AddVapour();
    return;
  }
  ForEachUnit(groups_, [](const std::shared_ptr<FieldUnit>& unit) {
    if (!unit->fighter_) return;
    auto& fighter = *unit->fighter_;
    // Only in level flight does it bob.
    if (std::fmod(fighter.GetRenderRotate(), 180.0f) == 0.0f) fighter.UpdateUpDown();
    fighter.Update();
    if (fighter.IsVapour()) fighter.AddVapour();
  });
}

void BattleForm::ScrollCommandViews() {
  AppData& app = AppData::GetInstance();
  const int32_t s = commandView_[0] ? commandView_[0]->scrollSpeed_ : 0;
  const int32_t sign = (s > 0) - (s < 0);
  for (auto& vapour : app.vapourList_) {
    if (vapour[AppData::VAPOUR_VIEWPORT] != -1) continue;
    // A fresh vapour moves X1 by one unit and X2 by the full speed, which gives it its extent.
    // With s = 6, X1 shifts by 1 and X2 by 6; from the next step both shift by 6 and the distance
    // holds.
    if (vapour[AppData::VAPOUR_INIT] == 1) {
      vapour[AppData::VAPOUR_X1] -= sign;
      vapour[AppData::VAPOUR_INIT] = 0;
    } else {
      vapour[AppData::VAPOUR_X1] -= s;
    }
    vapour[AppData::VAPOUR_X2] -= s;
  }
  const auto& mine = groups_.empty() ? nullptr : groups_[GROUP_MY];
  for (const auto& effect : app.effectObjects_) {
    // The fighter's link to its unit is weak, so it is locked first; an effect whose unit is gone
    // is not scrolled.
    const auto unit = effect && effect->fighter_ ? effect->fighter_->unit_.lock() : nullptr;
    if (unit && mine && unit->group_.lock() == mine) effect->Move(-s, 0, 0, 8);
  }
  for (const auto& view : commandView_) {
    if (view) view->EndUpdate();
  }
}

// Integer arithmetic cuts the fraction: level 3 at 150 percent gives 150 * 15 / 100 = 22. Without
// an active unit or its group the plain 5 per level stands.
int32_t BattleForm::GetCardAuraGaugeUp(const std::shared_ptr<Card>& card) {
  if (!card) return 0;
  const int32_t level = AppData::GetInstance().GetCardComboLevel(card->type_, card->value_)[0];
  if (level <= 0) return 0;
  int32_t gain = 5 * level;
  if (activeUnit_) {
    if (const auto group = activeUnit_->group_.lock()) gain = group->GetAuraSpeedPercent() * gain / 100;
  }
  return gain;
}

void BattleForm::AddCardAuraGauge(const std::shared_ptr<Card>& card) {
  const int32_t add = GetCardAuraGaugeUp(card);
  if (add <= 0) return;
  AppData& app = AppData::GetInstance();
  const auto pilot = activeUnit_ && activeUnit_->fighter_ ? activeUnit_->fighter_->pilot_ : nullptr;
  app.AddAuraGauge(pilot, static_cast<float>(add), false, card.get());
  // The gain came from element 0 of the combo level, while the card keeps element 1. A card
  // without gain returns earlier and keeps its old comboLevel_.
  card->comboLevel_ = app.GetCardComboLevel(card->type_, card->value_)[1];
}

}  // namespace game
