// The action scene's commands that play the targets' side: the passive
// scene per group of targets (built first, with a fall-back to the short
// form when a bullet path cannot be fitted) and its short form on the
// battle map, where every shot arrives at a fixed pace.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sys/IntMath.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/Bullet.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/battle/screen/BattleForm.h"
#include "game/battle/screen/PassiveAction.h"
#include "game/battle/screen/ScriptObject.h"
#include "game/core/AppData.h"
#include "game/data/BulletData.h"
#include "game/data/SkillData.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

// Frame on which each target's first shot lands. Every target starts again from it, so with a pace
// of 8 its shots land on frames 5, 13, 21 and so on.
constexpr int32_t kFastFirstHit = 5;

// A null fighter, or one whose unit is already gone, counts as TYPE_MY, so callers need no check
// of their own.
int32_t GroupTypeOf(const Fighter* f) {
  const auto unit = f ? f->unit_.lock() : nullptr;
  return unit ? unit->GetGroupType() : FieldGroup::TYPE_MY;
}

// The heading of a short-form shot on the battle map: across the map,
// tilted down from the sky or up into it.
float FastRotate(const Bullet& b) {
  const bool fromSky = b.from_ && b.from_->GetArea() == FieldUnit::AREA_SKY;
  const bool toSky = b.target_ && b.target_->GetArea() == FieldUnit::AREA_SKY;
  float rotate = 90;
  if (fromSky && !toSky) {
    rotate += 45;
  } else if (toSky && !fromSky) {
    rotate -= 45;
  } else {
    // Both ends are on the same level here: a shot at an enemy gets 90 + 22.5 = 112.5, and any
    // other gets 45. A shot from sky to ground gets 135 and one from ground to sky 45.
    rotate += GroupTypeOf(b.target_.get()) == FieldGroup::TYPE_ENEMY ? 22.5f : -45.0f;
  }
  const auto shooter = b.from_ ? b.from_->unit_.lock() : nullptr;
  // Only an enemy shooter whose token faces left is mirrored, by changing the sign: 135 becomes
  // -135.
  if (shooter && shooter->GetGroupType() == FieldGroup::TYPE_ENEMY && shooter->token_ &&
      shooter->token_->dir_ == Fighter::DIR_LEFT) {
    rotate = -rotate;
  }
  return rotate;
}

}  // namespace

// Runs in two roles. A negative index builds the scene and queues its groups; an index from 0 up
// plays that group frame by frame and returns true once it is over.
bool BattleForm::ScriptPassive(ScriptObject& s) {
  AppData& app = AppData::GetInstance();
  const int32_t index = s.Value(0);
  if (index < 0) {
    if (!_initPassiveScene(false)) {
      // The scene cannot be shown: the attack plays again in the short
      // form, without its announcement.
      scriptGroups_.clear();
      app.bullets_.clear();
      SetActiveUnit(actUnit_);
      if (actUnit_ && actUnit_->fighter_) {
        if (const auto view = actUnit_->view_.lock()) {
          const Fighter& f = *actUnit_->fighter_;
          view->SetCamera(f.x_, f.y_, f.baseH_);
        }
      }
      BattleMode(actUnit_, battleTarget_, battleTarget_ ? battleTarget_->card_ : nullptr, true, true);
      scriptPassEnd_ = true;
      return false;
    }
    // The order of the pushes matters, as each group's view change has to come before its play.
    // Two groups give ViewChange 0, Passive 0, ViewChange 1, Passive 1.
    for (size_t i = 0; i < passiveActionGroups_.size(); ++i) {
      scriptLane_->push_back(ScriptObject::ViewChange(static_cast<int32_t>(i)));
      scriptLane_->push_back(ScriptObject::Passive(static_cast<int32_t>(i)));
    }
    return true;
  }
  if (static_cast<size_t>(index) >= passiveActionGroups_.size()) return true;
  PassiveActionGroup& group = *passiveActionGroups_[static_cast<size_t>(index)];
  if (s.frame_ == 0) {
    const auto actor = actUnit_ ? actUnit_->fighter_ : nullptr;
    const int32_t category = battleTarget_ ? battleTarget_->GetArmsCategory() : -1;
    // Covers all of actTarget_, not just this group's units, and runs again on the first frame of
    // each group.
    for (const auto& unit : actTarget_) {
      if (unit && unit->fighter_) {
        unit->fighter_->SetActionInfo(nullptr, -1, {}, nullptr, -1, actor, category, SkillData::TIMING_DEFENSE);
      }
    }
  }
  for (auto& action : group.actions_) {
    const auto& fighter = action.unit_ ? action.unit_->fighter_ : nullptr;
    if (!fighter) continue;
    if (fighter->state_ == Fighter::STATE_CRASH) {
      // The wait is held at 1000 while the crash plays, because its duration is not known
      // beforehand. When Crash() returns true, length_ becomes the frames since beginWait_: a
      // start at 10 and an end at frame 70 give 60.
      action.endWait_ = 1000;
      if (fighter->Crash()) {
        action.length_ = s.frame_ - action.beginWait_;
        action.endWait_ = 0;
      }
    }
    PassiveUpdate(*fighter, action, s.frame_);
  }
  for (const auto& view : app.viewportList_) {
    if (view && view->visible_) PassiveCamera(view, s.frame_);
  }
  // The slowest action decides when the group ends; a group without actions is over on its first
  // frame.
  return std::all_of(group.actions_.begin(), group.actions_.end(),
                     [&s](const PassiveAction& a) { return s.frame_ >= a.GetTotalLength(); });
}

// Frame 0 sets up every shot and returns false even with no bullets; later frames only wait for
// app.bullets_ to empty.
bool BattleForm::ScriptPassiveFast(ScriptObject& s) {
  AppData& app = AppData::GetInstance();
  if (s.frame_ > 0) return app.bullets_.empty();
  _initPassiveScene(true);
  // The shots by target, targets in the order they first appear.
  std::vector<std::vector<std::shared_ptr<Bullet>>> byTarget;
  std::vector<const Fighter*> targets;
  for (const auto& b : app.bullets_) {
    const auto at = std::find(targets.begin(), targets.end(), b->target_.get());
    if (at == targets.end()) {
      targets.push_back(b->target_.get());
      byTarget.emplace_back(1, b);
    } else {
      byTarget[static_cast<size_t>(at - targets.begin())].push_back(b);
    }
  }
  size_t largest = 0;
  for (const auto& list : byTarget) largest = std::max(largest, list.size());
  // The longest list sets one pace for all targets. Six shots at one target land on 5, 9, 13, 17,
  // 21 and 25, and a second target with two shots also gets 5 and 9.
  const int32_t pace = largest > 5 ? 4 : 8;
  for (const auto& list : byTarget) {
    int32_t frame = kFastFirstHit;
    for (const auto& b : list) {
      // A cluster bullet keeps its own hit frame but still uses up a slot, since frame advances
      // for it too.
      if (!b->data_ || !b->data_->Check(BulletData::FLAG_CLUSTER)) b->hitFrame_ = frame;
      frame += pace;
      b->rotate_ = FastRotate(*b);
      if (b->followTraject_ == BulletData::TRAJECT_HIGH) {
        b->rotate_ = 180;
      } else {
        b->followTraject_ = BulletData::TRAJECT_STRAIGHT;
      }
      b->ChangeState(Bullet::STATE_FOLLOW_READY);
      b->speed_ = b->speedMax_;
      // The first struck offset becomes the position as it stands, relative to the target and not
      // added to its place. A bullet without an entry stays where it is.
      if (!b->hitStruckOffset_.empty()) {
        const auto& at = b->hitStruckOffset_.front();
        b->x_ = at[0];
        b->y_ = at[1];
        b->h_ = b->baseH_ = at[2];
        b->depth_ = sys::ToInt(at[3]);
      }
    }
  }
  // Shots were timed per target, so the merged list has to be put in order of impact. Being
  // stable, the sort leaves shots with the same frame in their earlier order.
  std::stable_sort(app.bullets_.begin(), app.bullets_.end(),
                   [](const auto& a, const auto& b) { return a->hitFrame_ < b->hitFrame_; });
  return false;
}

}  // namespace game
