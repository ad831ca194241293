#pragma once
// The passive scene's tests: an attack of the player's side whose bullets
// are already in the air, at targets whose models carry box outlines.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/Bullet.h"
#include "game/battle/screen/PassiveAction.h"
#include "game/data/BulletData.h"
#include "tests/game/battle/screen/BattleKit.h"
#include "tests/support/game/OutlineKit.h"

namespace gametest {

// Gives the fighter's model (aircraft or creature) the box outline of
// BoxShape.
inline void GiveOutline(const game::Fighter& fighter, int32_t w, int32_t h) {
  auto& app = game::AppData::GetInstance();
  const bool plane = fighter.airplane_ != nullptr;
  const int32_t index = plane ? fighter.airplane_->GetData()->GetShapeIndex() : fighter.creature_->GetShapeIndex();
  auto& shapes = plane ? app.airplaneShape_ : app.creatureShape_;
  if (shapes.IsNull() || shapes.Length() <= index) {
    sys::Array<game::ShapeDataPtr> grown(index + 1);
    for (int32_t i = 0; !shapes.IsNull() && i < shapes.Length(); ++i) grown[i] = shapes[i];
    shapes = grown;
  }
  shapes[index] = BoxShape(w, h);
}

class PassiveWorld : public BattleScriptWorld {
 protected:
  void Fresh() override {
    BattleScriptWorld::Fresh();
    App().bullets_.clear();
    mine_->target_ = enemies_;
    enemies_->target_ = mine_;
  }
  void TearDown() override {
    App().bullets_.clear();
    BattleScriptWorld::TearDown();
  }

  // An enemy creature of the area in front slot `slot`, with an outline.
  std::shared_ptr<game::FieldUnit> Target(int32_t slot, int32_t area = game::FieldUnit::AREA_LAND) {
    auto fighter = CreatureUnit();
    fighter->SetArea(area);
    fighter->SetDirection(game::Fighter::DIR_RIGHT, true);
    GiveOutline(*fighter, 40, 30);
    auto unit = PlaceUnit(enemies_, slot, fighter, game::FieldUnit::TYPE_ENEMY);
    unit->area_ = area;
    return unit;
  }

  // A bullet of the trajectory from `from` at `to`, hitting with chance
  // `ratio` percent (homing, no hit power), never critical.
  std::shared_ptr<game::Bullet> Shot(const std::shared_ptr<game::FieldUnit>& from,
                                     const std::shared_ptr<game::FieldUnit>& to,
                                     int32_t traject = game::BulletData::TRAJECT_STRAIGHT, int32_t ratio = 100) {
    auto data = std::make_shared<game::BulletData>();
    data->trajectory_ = traject;
    data->speed_ = 20;
    auto b = std::make_shared<game::Bullet>(data);
    b->from_ = from->fighter_;
    b->target_ = to->fighter_;
    b->targets_ = {to->fighter_};
    b->hitPower_ = {0};
    b->criticalPower_ = {0};
    b->homingPower_ = ratio;
    b->hitStruckOffset_.assign(1, {});
    b->shotTraject_ = b->followTraject_ = traject;
    b->speesMaxOrg_ = 20;
    b->rotate_ = 90;
    b->x_ = from->fighter_->x_;
    b->h_ = b->baseH_ = from->fighter_->h_;
    App().bullets_.push_back(b);
    return b;
  }

  // The attack of `actor` at `targets` with the bullets in the air.
  void Attack(const std::shared_ptr<game::FieldUnit>& actor, const std::vector<std::shared_ptr<game::FieldUnit>>& targets) {
    battle_->actUnit_ = actor;
    battle_->actTarget_ = targets;
    battle_->battleTarget_ = std::make_shared<game::BattleTarget>();
    battle_->battleTarget_->units_ = targets;
  }

  const game::BattleForm::PassiveActionGroup& Group(size_t i) const { return *battle_->passiveActionGroups_.at(i); }
};

}  // namespace gametest
