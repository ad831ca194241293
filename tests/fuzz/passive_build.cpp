// The passive scene built from random targets and bullets: one to four
// creatures of any area, speed, stealth and outline (none, or a box of any
// size), and up to 24 bullets of any trajectory, grid place, shot frame,
// interval, hit chance and flags, built with or without paths on a seeded
// generator. Properties: the build ends (the fitting's budgets bound every
// loop), one log per target, one group per area that has targets and shots,
// land before sea before sky, each group's actions one per unit of its
// area; and a scene built with paths has every shot of a group following,
// with its impact frame inside its target's action.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/Bullet.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/battle/screen/PassiveAction.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/BulletData.h"
#include "game/data/CreatureData.h"
#include "game/model/Fighter.h"
#include "game/model/ShapeData.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/game/OutlineKit.h"
#include "tests/support/game/PlaceUnit.h"

namespace {

using fuzz::Bytes;
using fuzz::Check;
using game::BattleForm;

std::shared_ptr<game::Fighter> Creature(Bytes& in, int32_t seb) {
  auto data = std::make_shared<game::CreatureData>();
  data->status_ = sys::Array<int32_t>(game::CreatureData::STATUS_END);
  for (int32_t s = 0; s < game::CreatureData::STATUS_END; ++s) data->status_[s] = 1 + in.Below(9);
  data->status_[game::CreatureData::STATUS_STEALTH] = in.S8() % 101;
  data->speedRank_ = in.Below(5);
  data->seb_ = seb;
  auto f = std::make_shared<game::Fighter>();
  f->creature_ = data;
  f->UpdateStatus(true);
  f->SetArea(in.Below(3));
  f->SetDirection(in.Below(2) == 0 ? game::Fighter::DIR_RIGHT : game::Fighter::DIR_LEFT, true);
  f->SetPosition(static_cast<float>(in.S8() * 4), static_cast<float>(in.S8()), static_cast<float>(in.U8() * 8));
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  Bytes in(data, size);
  game::AppData& app = game::AppData::GetInstance();
  const uint8_t mode = in.U8();
  const bool skip = (mode & 1) != 0;
  const bool cluster = (mode & 2) != 0;
  const bool flechette = (mode & 4) != 0;
  uint32_t seed = 0;
  for (int i = 0; i < 4; ++i) seed = seed << 8 | in.U8();

  // The creatures' outlines: boxes at shape indexes 100 to 103, or none.
  app.creatureShape_ = sys::Array<game::ShapeDataPtr>(104);
  auto mine = std::make_shared<game::FieldGroup>();
  auto enemies = std::make_shared<game::FieldGroup>();
  mine->type_ = game::FieldGroup::TYPE_MY;
  enemies->type_ = game::FieldGroup::TYPE_ENEMY;
  mine->units_.assign(game::FieldGroup::UNIT_NUM, nullptr);
  enemies->units_.assign(game::FieldGroup::UNIT_NUM, nullptr);
  const auto actor = gametest::PlaceUnit(mine, 0, Creature(in, 40), game::FieldUnit::TYPE_MEMBER);
  std::vector<std::shared_ptr<game::FieldUnit>> targets;
  const int32_t targetNum = 1 + in.Below(4);
  for (int32_t i = 0; i < targetNum; ++i) {
    const int32_t w = in.U8() % 64, h = in.U8() % 64;
    if (w > 0 && h > 0) app.creatureShape_[100 + i] = gametest::BoxShape(w, h);
    targets.push_back(gametest::PlaceUnit(enemies, i, Creature(in, i), game::FieldUnit::TYPE_ENEMY));
  }

  auto sub = std::make_shared<game::BulletData>();
  sub->trajectory_ = in.Below(7);
  sub->speed_ = in.U8() % 40;
  app.bulletData_ = sys::Array<std::shared_ptr<game::BulletData>>(2);
  app.bulletData_[1] = sub;
  auto shot = std::make_shared<game::BulletData>();
  shot->trajectory_ = in.Below(7);
  shot->speed_ = in.U8() % 40;
  shot->hitStruckDelay_ = in.Below(4);
  shot->flag_ = (cluster ? game::BulletData::FLAG_CLUSTER : 0) | (flechette ? game::BulletData::FLAG_FLECHETTE : 0);
  shot->data_ = game::IntTable(1);
  shot->data_[0] = sys::Array<int32_t>({1, in.Below(6)});
  app.bullets_.clear();
  const int32_t bulletNum = 1 + in.Below(24);
  for (int32_t i = 0; i < bulletNum; ++i) {
    auto b = std::make_shared<game::Bullet>(shot);
    const auto& to = targets[static_cast<size_t>(in.Below(targetNum))];
    b->from_ = actor->fighter_;
    b->target_ = to->fighter_;
    b->targets_ = {to->fighter_};
    b->hitPower_ = {in.U8()};
    b->criticalPower_ = {in.U8()};
    // The per-target values a shot carries.
    b->damage_ = {0};
    b->attackTechnique_ = {0};
    b->homingPower_ = in.Below(101);
    b->hitStruckOffset_.assign(in.Below(4) == 0 ? 0 : 1, {});
    b->shotTraject_ = b->followTraject_ = in.Below(7);
    b->speesMaxOrg_ = static_cast<float>(in.U8() % 40);
    b->rotate_ = static_cast<float>(in.U8() * 2);
    b->rotateZ_ = static_cast<float>(in.S8());
    b->shotDirection_ = in.Below(2);
    b->shotSet_ = in.S8() % 4;
    b->shotShapePoint_ = in.S8() % 4;
    b->shotCount_ = in.S8() % 8;
    b->shotBullet_ = in.S8();
    b->shotFrame_ = in.S8();
    b->fullautoInterval_ = in.S8() % 8;
    b->y_ = static_cast<float>(in.S8());
    b->h_ = b->baseH_ = static_cast<float>(in.U8());
    app.bullets_.push_back(b);
  }

  auto battle = std::make_shared<BattleForm>();
  battle->groups_ = {mine, enemies};
  battle->state_ = (mode & 8) != 0 ? BattleForm::STATE_BATTLE : BattleForm::STATE_BATTLE_FAST;
  battle->actUnit_ = actor;
  battle->actTarget_ = targets;
  battle->battleTarget_ = std::make_shared<game::BattleTarget>();
  battle->battleTarget_->units_ = targets;
  game::Util::Randomize(seed);
  const bool built = battle->_initPassiveScene(skip);

  Check(battle->passiveUnit_.size() == targets.size());
  Check(battle->passiveUnitLog_.size() == targets.size());
  int32_t lastArea = -1;
  for (const auto& group : battle->passiveActionGroups_) {
    Check(group->area_ > lastArea && group->area_ <= game::FieldUnit::AREA_SKY);
    lastArea = group->area_;
    Check(!group->units_.empty() && !group->bullets_.empty());
    Check(group->actions_.size() == group->units_.size());
    for (size_t i = 0; i < group->units_.size(); ++i) {
      Check(group->actions_[i].unit_ == group->units_[i]);
      Check(group->actions_[i].group_ == group.get());
      Check(group->units_[i]->fighter_->GetArea() == group->area_);
    }
    if (!built || skip) continue;
    for (const auto& b : group->bullets_) {
      Check(b->state_ == game::Bullet::STATE_FOLLOW);
      for (const auto& a : group->actions_) {
        if (a.unit_->fighter_ == b->target_) Check(b->hitFrame_ >= 0 && b->hitFrame_ < a.GetTotalLength());
      }
    }
  }
  app.bullets_.clear();
  app.creatureShape_ = sys::Array<game::ShapeDataPtr>(0);
  app.bulletData_ = sys::Array<std::shared_ptr<game::BulletData>>(0);
  return 0;
}
