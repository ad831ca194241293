// The end of a battle: deciding the result, setting it, and the result steps
// up to the hand-over (the result screen itself stands with the sorties).

#include <vector>

#include "game/battle/command/CommandBox.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/StageData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

// What one group has left: rear and reserve units and the front units that
// are not companions, counted in slot order up to a lost escort.
struct GroupCount {
  int32_t count = 0;
  // Set when a unit's fighter is in STATE_LEAVE. It matters only once the player's group is empty,
  // where it turns a destroyed result into a retreat.
  bool left = false;
  bool escortFailed = false;
};

// Rear and reserve units count by list size alone, whatever their condition. Slots after a lost
// escort are not looked at, so neither their front units nor a fighter that has left shows in the
// result.
GroupCount CountGroup(const FieldGroup& group) {
  GroupCount c;
  c.count = static_cast<int32_t>(group.rear_.size() + group.reinforce_.size());
  for (const auto& unit : group.units_) {
    if (!unit) continue;
    if (unit->IsEscort() && !unit->IsExistField()) {
      c.escortFailed = true;
      break;
    }
    if (unit->fighter_ && unit->fighter_->state_ == Fighter::STATE_LEAVE) c.left = true;
    if (unit->IsExistFront() && !unit->IsCompanion()) ++c.count;
  }
  return c;
}

}  // namespace

// Returns true once a result has been set through ChangeResult, and false while the battle goes
// on. With enforce set it always ends the battle, as a retreat if nothing else decides it.
bool BattleForm::CheckAndExecuteResult(bool enforce) {
  bool escortFailed = false;
  int32_t result = BATTLERESULT_NONE;
  // The first empty group in index order settles the result and stops the loop, so when several
  // are empty the lowest index wins.
  for (size_t i = 0; i < groups_.size() && result == BATTLERESULT_NONE; ++i) {
    if (!groups_[i]) continue;
    const GroupCount c = CountGroup(*groups_[i]);
    escortFailed = escortFailed || c.escortFailed;
    if (c.count > 0) continue;
    if (static_cast<int32_t>(i) == GROUP_MY) {
      result = c.left ? BATTLERESULT_RETREAT : BATTLERESULT_DESTROY;
    } else {
      result = BATTLERESULT_WIN;
    }
  }
  if (result == BATTLERESULT_NONE) {
    // A lost escort decides only when no group was found empty, but it comes before the enforced
    // retreat.
    if (escortFailed) {
      result = BATTLERESULT_FAILED_ESCORT;
    } else if (enforce) {
      result = BATTLERESULT_RETREAT;
    } else {
      return false;
    }
  }
  ChangeResult(result);
  return true;
}

void BattleForm::ChangeResult(int32_t result) {
  AppData& app = AppData::GetInstance();
  // Nothing queued before the result runs.
  script_.clear();
  // Arena battles leave the stored adventure result untouched. Otherwise a win stores 1, the time
  // limit 2 and every other result 0.
  if (app.save_ && app.save_->ints[AppData::SAVEI_IS_ARENA_BATTLE] == 0) {
    const int32_t outcome = result == BATTLERESULT_WIN ? 1 : result == BATTLERESULT_TIMELIMIT ? 2 : 0;
    app.save_->ints[AppData::SAVEI_ADVENTURE_RESULT] = outcome;
  }
  battleResult_ = result;
  // UpdateResult counts up from here, so its first step is 1.
  battleResultFrame_ = 0;
  for (const auto& box : app.statusBox_) {
    if (box) box->ResetPosition();
  }
  ClearPotenceStops();
  if (result == BATTLERESULT_WIN) app.PlayJingle(AppData::RESSOUND_WIN, 5);
  for (const auto& group : groups_) {
    if (!group) continue;
    for (const auto& unit : group->units_) {
      const auto pilot = unit && unit->fighter_ ? unit->fighter_->pilot_ : nullptr;
      // Only auras lasting for the battle are cleared; other types stay on the pilot.
      if (pilot && pilot->useAuraType_ == Character::USEAURA_BATTLE) {
        pilot->useAuraType_ = -1;
        pilot->useAuraLevel_ = -1;
      }
    }
  }
  UpdateTurnOrder();
  CommandBox::GetInstance().ClearMessage();
  if (groups_.empty() || !groups_[GROUP_MY]) return;
  const auto& field = app.field_;
  for (const auto& unit : groups_[GROUP_MY]->units_) {
    if (!unit || !unit->fighter_ || !unit->fighter_->IsShootDown() || !unit->fighter_->airplane_) continue;
    auto& plane = *unit->fighter_->airplane_;
    plane.state_ = Airplane::STATE_FALL;
    // -1 marks an area or stage that is not known.
    plane.fallField_ = field && field->area_ ? field->area_->id_ : -1;
    plane.fallStage_ = field && field->stage_ ? field->stage_->id_ : -1;
    plane.fallTime_ = AppData::GetTimeMillis();
  }
}

// Returns false only on the step that hands a win to GotoResult. A win runs its script at step 29
// and ends at 30; other results last 2 steps, so step 1 pushes the notice and then runs the
// script.
bool BattleForm::UpdateResult() {
  ++battleResultFrame_;
  const int32_t n = battleResultFrame_;
  const int32_t length = battleResult_ == BATTLERESULT_WIN ? 30 : 2;
  if (battleResult_ != BATTLERESULT_WIN && n == 1) PushResultNotice();
  if (n + 1 == length) RunResultScript();
  if (n != length) return true;
  // Past both lengths, so later calls, starting at 101, match no step and repeat neither the
  // script nor the hand-over.
  battleResultFrame_ = 100;
  if (battleResult_ == BATTLERESULT_WIN) {
    GotoResult();
    return false;
  }
  SetFade(STATE_FINISH);
  return true;
}

// Gives x, y, width and height. During STATE_BATTLE the command box's height is cut from the
// bottom; otherwise VIEW_Y is cut from the top.
std::array<int32_t, 4> BattleForm::GetViewScreen() const {
  GameView& view = GameView::GetInstance();
  const int32_t w = view.GetGameWidth();
  const int32_t h = view.GetGameHeight();
  if (state_ == STATE_BATTLE) return {0, 0, w, h - CMDBOX_HEIGHT};
  return {0, VIEW_Y, w, h - VIEW_Y};
}

void BattleForm::RunResultScript() {
  const auto script = GetBattleEventScript(1);
  if (script.IsNull() || script.Length() == 0) return;
  AppData& app = AppData::GetInstance();
  const auto enemy = groups_.size() > GROUP_ENEMY ? groups_[GROUP_ENEMY] : nullptr;
  const auto main = enemy ? enemy->GetMainUnit() : nullptr;
  const auto& fighter = main ? main->fighter_ : nullptr;
  sys::String name;
  if (fighter) {
    // Creature ids are stored shifted by 10000, so id 12 becomes 10012. Without a creature the
    // earlier value stays.
    if (fighter->creature_) app.save_->ints[AppData::SAVEI_TALK_CHARA] = fighter->creature_->id_ + 10000;
    name = fighter->GetNameLong();
  }
  app.ExecuteScript(script, false, name, IntArray(0), 0);
}

}  // namespace game
