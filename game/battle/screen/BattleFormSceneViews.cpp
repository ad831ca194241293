// The close-up scene's six views: which units each shows, the pace they fly
// at, and where each camera stands when a scene or a change of view starts.

#include <algorithm>
#include <limits>

#include "game/battle/field/Field.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/battle/screen/BattleForm.h"
#include "game/battle/screen/PassiveAction.h"
#include "game/core/AppData.h"
#include "game/data/AreaData.h"
#include "game/data/CreatureData.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

// How far per step the view of a unit flying in from the side scrolls.
constexpr int32_t kEntryScroll = 8;
// How closely the camera follows the attacker.
constexpr int32_t kFollowSpeed = 2;
// The pace every fighter of a view starts from, before its revision.
constexpr float kScenePace = 16;
// How far ahead of the targets a group that moves on adds to the camera.
constexpr float kGroupPace = 52.5f;
// The sky cameras: over one unit, over several, over several in a storm.
constexpr float kSkyCamera = 3000;
constexpr float kThunderSkyCamera = 2920;
// From this many units on the ground views widen to a flat picture.
constexpr size_t kPluralGround = 3;
// The depth below the ground camera its lowest altitude may reach.
constexpr int32_t kPluralGroundFloor = 40;

}  // namespace

std::shared_ptr<Viewport> BattleForm::AddUnit(const std::shared_ptr<FieldUnit>& unit, bool isFromAction) {
  auto view = GetSuitableView(unit, isFromAction);
  if (!view) return nullptr;
  if (std::find(view->units_.begin(), view->units_.end(), unit) == view->units_.end()) view->AddUnit(unit);
  const bool land = unit && unit->area_ == FieldUnit::AREA_LAND;
  if (land || state_ == STATE_BATTLE) {
    view->scrollSpeed_ = 0;
  } else {
    view->scrollSpeed_ = view->dir_ == Viewport::DIR_RIGHT ? kEntryScroll : -kEntryScroll;
  }
  return view;
}

std::shared_ptr<Viewport> BattleForm::SetUnit(const std::shared_ptr<FieldUnit>& unit, bool isFromAction) {
  if (const auto view = GetSuitableView(unit, isFromAction)) view->RemoveAllUnits();
  return AddUnit(unit, isFromAction);
}

std::vector<int32_t> BattleForm::GetVisibleViewportList() const {
  std::vector<int32_t> list;
  for (size_t i = 0; i < viewportList_.size(); ++i) {
    if (viewportList_[i] && viewportList_[i]->visible_) list.push_back(static_cast<int32_t>(i));
  }
  return list;
}

std::vector<int32_t> BattleForm::GetHaveUnitViewportList() const {
  std::vector<int32_t> list;
  for (size_t i = 0; i < viewportList_.size(); ++i) {
    if (viewportList_[i] && !viewportList_[i]->units_.empty()) list.push_back(static_cast<int32_t>(i));
  }
  return list;
}

int32_t BattleForm::ResetActionSceneUnit(const std::vector<std::shared_ptr<FieldUnit>>& units, bool isOffense) {
  int32_t revise = std::numeric_limits<int32_t>::max();
  bool any = false;
  for (const auto& unit : units) {
    if (!unit || !unit->fighter_) continue;
    const Fighter& f = *unit->fighter_;
    const bool stands = isOffense && f.creature_ && f.creature_->Check(CreatureData::FLAG_STAND_ATTACK);
    revise = std::min(revise, stands ? 0 : f.GetBattleMoveSpeedRevise());
    any = true;
  }
  if (!any) revise = 0;
  for (const auto& unit : units) {
    if (!unit || !unit->fighter_) continue;
    Fighter& f = *unit->fighter_;
    f.moveSpeedRevise_ = revise;
    f.speed_ = f.ReviseMoveSpeed(kScenePace);
  }
  ResetUnitPosition(units);
  return revise;
}

void BattleForm::StartBattleViewport(const PassiveActionGroup* passive) {
  AppData& app = AppData::GetInstance();
  for (const auto& view : viewportList_) {
    if (!view || !view->visible_) continue;
    const auto units = view->units_;
    ResetActionSceneUnit(units, passive == nullptr);
    app.ClearVapour(view.get());
    for (const auto& unit : units) {
      if (unit && unit->fighter_) unit->fighter_->MakeInitialVapour();
    }
    const auto& first = units.empty() ? nullptr : units.front();
    if (!first || !first->fighter_) continue;
    const Fighter& f = *first->fighter_;
    const int32_t width = view->GetViewRect()[2];
    const auto sign = static_cast<float>(f.GetRotateSign());
    if (!passive) {
      // A quarter view ahead of the attacker, and following it.
      const float x = static_cast<float>(width / 4) * sign - f.x_;
      view->SetCamera(first->fighter_, x, 0, 0);
      view->SetCameraFollow(first->fighter_, x, 0, 0, kFollowSpeed);
      continue;
    }
    float ahead = static_cast<float>(width / 12);
    if (passive->action_ >= ACTION_PARALLEL && passive->action_ <= ACTION_ADVANCE_LONG) {
      ahead += f.ReviseMoveSpeed(kGroupPace);
    }
    float height = 0;
    if (first->area_ == FieldUnit::AREA_SKY) {
      if (units.size() == 1) {
        height = kSkyCamera;
      } else if (field_ && field_->landform_ == AreaData::LANDFORM_THUNDER) {
        height = kThunderSkyCamera;
      } else {
        height = kSkyCamera + static_cast<float>(PLURALSKYCAMERA_ALTITUDE_OFFSET);
      }
    } else if (units.size() >= kPluralGround) {
      view->perspective_ = false;
      view->altitudeMinOffset_ = PLURALGROUNDCAMERA_ALTITUDE_OFFSET - kPluralGroundFloor;
      height = static_cast<float>(PLURALGROUNDCAMERA_ALTITUDE_OFFSET);
    }
    view->SetCamera(ahead * sign, 0, height);
  }
}

bool BattleForm::InitPassiveScene(bool skip) { return _initPassiveScene(skip); }

}  // namespace game
