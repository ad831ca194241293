// A unit's ties to its field slot: the view it is seen in, its readying
// for a turn (faced by its group's side), the state changes that reach its
// group and the story (the sung enchantments it gave, the shoot-down counts,
// the loss of an escort, the worn durability of a player's aircraft) and
// the trail it starts with, laid at its view's scroll speed.

#include <exception>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/SkillData.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

constexpr int32_t EVENT_ESCORT_DOWN = 230;

bool Leaving(int32_t state) {
  return state == Fighter::STATE_CRASH || state == Fighter::STATE_DEAD || state == Fighter::STATE_LEAVE ||
         state == Fighter::STATE_ESCAPE;
}

}  // namespace

// --- the field slot -------------------------------------------------------------------

std::shared_ptr<Viewport> Fighter::GetViewport() const {
  const auto unit = unit_.lock();
  return unit ? unit->view_.lock() : nullptr;
}

void Fighter::Ready() {
  shake_ = false;
  silhouette_ = false;
  defenseMode_ = DEFENSEMODE_NORMAL;
  defenseEffectFrame_ = -1;
  if (const auto unit = unit_.lock()) SetDirection(unit->GetGroupType() == 0 ? DIR_RIGHT : DIR_LEFT, true);
  shotReactionScale_ = 0;
  shockReactionFrame_ = 0;
  shockVector_.fill(0);
  shockReaction_.fill(0);
  shockMove_.fill(0);
}

// --- states ---------------------------------------------------------------------------

void Fighter::ChangeState(int32_t state) {
  const auto unit = unit_.lock();
  const bool grouped = unit && unit->group_.lock();
  if (Leaving(state) && grouped) dropGivenEnchants();
  if (state == STATE_LEAVE) SetVapour(false);
  if (state == STATE_DEAD && state_ != STATE_DEAD) countShootDown();
  if (state == STATE_CRASH || state == STATE_DEAD) reportEscortDown();
  if (state == STATE_CRASH) crashFrame_ = 0;
  if (!IsLoopAttackAnimation()) frame_ = 0;
  state_ = state;
  if (state == STATE_CRASH || state == STATE_DEAD || state == STATE_ESCAPE) dropOwnEnchants();
  if (unit) unit->InitFukidashi();
}

void Fighter::countShootDown() {
  const auto unit = unit_.lock();
  const auto group = unit ? unit->group_.lock() : nullptr;
  AppData* app = AppData::Current();
  if (!group || !app || !app->save_) return;
  auto& ints = app->save_->ints;
  if (group->type_ == FieldGroup::TYPE_MY) {
    ints[AppData::SAVEI_SHOOT_FRIEND_COUNT] += 1;
    if (pilot_ && pilot_ == app->GetLeader()) ints[AppData::SAVEI_SHOOT_LEADER_COUNT] += 1;
  } else {
    ints[AppData::SAVEI_SHOOT_ENEMY_COUNT] += 1;
    if (group->IsBoss() && group->GetLeader() == unit) ints[AppData::SAVEI_SHOOT_BOSS_COUNT] += 1;
  }
}

void Fighter::reportEscortDown() {
  if (!escort_ || escortDown_) return;
  escortDown_ = true;
  try {
    AppData& app = AppData::GetInstance();
    if (app.save_ && pilot_) app.save_->ints[AppData::SAVEI_TALK_CHARA] = pilot_->id_;
    app.ExecEvent(EVENT_ESCORT_DOWN);
  } catch (const std::exception&) {
    // The escort-down story is a notice; the battle goes on without it.
  }
}

void Fighter::reportDurabilityLost() {
  AppData& app = AppData::GetInstance();
  const auto unit = unit_.lock();
  const bool silentPilot = pilot_ && pilot_->id_ == EVENT_SILENT_PILOT;
  if (!app.CheckAlreadyEvent(EVENT_DURABILITY_LOST) && unit && unit->GetGroupType() == 0 && !silentPilot) {
    // The story event only tells the player; a failure in it must not keep
    // the damage from the aircraft.
    try {
      app.ExecEvent(EVENT_DURABILITY_LOST, GetNameP());
    } catch (const std::exception&) {
    }
  }
}

void Fighter::dropGivenEnchants() {
  const auto unit = unit_.lock();
  const auto group = unit ? unit->group_.lock() : nullptr;
  if (!group) return;
  AppData& app = AppData::GetInstance();
  for (const auto& g : {group, group->target_.lock()}) {
    if (!g) continue;
    // A slot list may change while enchantments go; walk a copy.
    const auto slots = g->units_;
    for (const auto& slot : slots) {
      const auto other = slot ? slot->fighter_ : nullptr;
      if (!other || other.get() == this) continue;
      const auto held = other->enchants_;
      for (auto it = held.rbegin(); it != held.rend(); ++it) {
        const auto& enchant = *it;
        if (enchant->skillId_ == -1 || enchant->from_.lock().get() != this) continue;
        const auto skill = enchant->GetSkill();
        if (skill && skill->Check(SkillData::FLAG_SING_LIVE)) app.DelEnchant(*other, enchant->skillId_);
      }
    }
  }
}

// --- the first trail ------------------------------------------------------------------

void Fighter::MakeInitialVapour() {
  if (!IsVapour()) return;
  InitVapour();
  auto v = GetMoveVector();
  if (const auto view = GetViewport()) v[0] += static_cast<float>(view->scrollSpeed_);
  const float x = x_, y = y_, h = h_, baseH = baseH_;
  const sys::ScopeGuard restore([&] {
    x_ = x;
    y_ = y;
    h_ = h;
    baseH_ = baseH;
  });
  x_ -= 30 * v[0];
  y_ -= 30 * v[1];
  h_ -= 30 * v[2];
  baseH_ -= 30 * v[2];
  std::vector<sys::Array<int32_t>> made;
  for (int32_t step = 0; step < 30; ++step) {
    for (auto& segment : made) segment[AppData::VAPOUR_FRAME] += 1;
    x_ += v[0];
    y_ += v[1];
    h_ += v[2];
    baseH_ += v[2];
    if (auto added = AddVapour()) made.insert(made.end(), added->begin(), added->end());
  }
}

}  // namespace game
