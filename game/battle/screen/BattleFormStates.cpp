// The work each state of the battle does in one step.

#include <algorithm>

#include "framework/graphics/GraphicsTypes.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/model/ArenaTeam.h"

namespace game {

namespace {

// Entrance entries advance, each dropped once its counter passes last.
void StepEntrances(std::vector<std::array<int32_t, 2>>& entries, int32_t last) {
  // Going backwards keeps the indexes still to be visited valid after an erase. The counter rises
  // before the test: an entry starting at -1 goes on the 27th step when last is 25, and on the
  // 11th when last is 9.
  for (size_t i = entries.size(); i-- > 0;) {
    if (++entries[i][1] > last) entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace

// Scripts queued here are run by later steps. A script can change the state, so the branches test
// state_ again after ExecFieldScript before they queue more or take touches.
void BattleForm::UpdateState(int32_t frameCount) {
  switch (state_) {
    case STATE_ENCOUNT: UpdateEncount(); break;
    case STATE_START: UpdateStart(); break;
    case STATE_IDLE:
      StepTurnObjects();
      if (!script_.empty()) ExecFieldScript();
      if (state_ == STATE_IDLE && script_.empty() && battleResult_ == BATTLERESULT_NONE) {
        AddScriptTurnObjectWait();
        AddScriptFocus(0);
      }
      break;
    case STATE_COMMAND:
      StepTurnObjects();
      if (!script_.empty()) ExecFieldScript();
      if (state_ == STATE_COMMAND && script_.empty() && IsCmdBoxEnable() && Active()) UpdateCommandTouches();
      break;
    case STATE_EXEC:
      if (!script_.empty()) ExecFieldScript();
      // CheckCrashUnit is asked once the script has run out, and the turn ends when it reports
      // false. The end of the turn is queued ahead of the change to idle, so the turn order is
      // already renewed when idle begins.
      if (state_ == STATE_EXEC && script_.empty() && !CheckCrashUnit() && battleResult_ == BATTLERESULT_NONE) {
        AddScriptTurnEnd();
        AddScriptState(STATE_IDLE);
      }
      break;
    case STATE_REINFORCE:
      if (!script_.empty()) ExecFieldScript();
      // Moving units finish before the standing ones start to count. Idle waits for both lists and
      // the message script, and the turn order is worked out first so that the newcomers have
      // their place in it.
      if (!reinforseMoveUnits_.empty()) {
        StepEntrances(reinforseMoveUnits_, 25);
      } else if (!reinforseStandUnits_.empty()) {
        StepEntrances(reinforseStandUnits_, 9);
      } else if (script_.empty()) {
        UpdateTurnOrder();
        ChangeState(STATE_IDLE);
      }
      break;
    case STATE_BATTLE:
    case STATE_BATTLE_FAST:
      passBullets();
      if (script_.empty()) {
        Script();
      } else {
        ExecFieldScript();
      }
      moveFreeCameras();
      break;
    case STATE_PHOTO: UpdatePhoto(frameCount); break;
    default: break;
  }
}

void BattleForm::StepTurnObjects() {
  if (showTurnObjects_ && !pauseTurnObjects_) UpdateTurnObjects();
}

void BattleForm::UpdateEncount() {
  // The work is done on the one step where battleFrame_ is 16; ChangeState below sets it back to
  // 0.
  if (battleFrame_ != 16) return;
  imgBuffer_.reset();
  const auto enemy = groups_.size() > GROUP_ENEMY ? groups_[GROUP_ENEMY] : nullptr;
  // An arena team's name is a player's: it goes in as it stands.
  AddScriptMessage(ReplacePlain(LT(u"<0>があらわれた!"), {enemy ? enemy->GetGroupName() : sys::String()}),
                   orvel::GraphicsTypes::ANCHOR_MIDDLE);
  AddScriptMessageWait();
  const auto script = GetBattleEventScript(0);
  // The pause and the event are queued when there is an event script; otherwise the message is
  // cleared straight after its wait.
  if (!script.IsNull() && script.Length() > 0) {
    AddScriptWait(5);
    AddScriptEvent(0);
  }
  AddScriptClearMessage();
  if (commandView_[0]) commandView_[0]->SetVisible(true);
  if (commandView_[1]) {
    commandView_[1]->SetViewportRect(VIEW_X + VIEW_W - BORDERRIGHT_WIDTH, VIEW_Y, BORDERRIGHT_WIDTH, VIEW_H);
  }
  ChangeState(STATE_START);
  CreateOffscreens();
}

void BattleForm::UpdateStart() {
  AppData& app = AppData::GetInstance();
  if (!startMoveUnit_ && commandView_[1]) {
    // The enemy side's camera slides in from the left.
    auto& x = commandView_[1]->camera_[0];
    // The step is a fifth of the distance, at most 9: from -100 the camera goes to -91, from -20
    // to -16. Closer than 1 it is set to 0, which the shrinking steps would not reach by
    // themselves.
    x += std::min(-x / 5, 9.0f);
    if (std::abs(x) < 1) x = 0;
  }
  if (!script_.empty()) ExecFieldScript();
  // The state lasts until the script is empty and frame_ has reached 35, whichever comes later.
  if (!script_.empty() || frame_ <= 34) return;
  if (battleResult_ != BATTLERESULT_NONE) {
    ChangeState(STATE_FINISH);
    return;
  }
  if (!app.CheckAlreadyEvent(168)) app.ExecEvent(168);
  if (const auto& team = app.battleArenaTeam_) {
    // A player's team name goes into the event as it is.
    app.ExecEvent(612 + app.GetArenaRate(*team), team->teamName_);
    // These values must be set before AutoSave so that the save holds them.
    app.save_->ints[AppData::SAVEI_IS_ARENA_BATTLE] = 1;
    app.save_->ints[AppData::SAVEI_DEPATURE_MONEY] = 0;
    app.save_->ints[AppData::SAVEI_DEPATURE_STAMINA] = 0;
    app.AutoSave();
  }
  ChangeState(STATE_IDLE);
}

}  // namespace game
