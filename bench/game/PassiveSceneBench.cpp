// Speed of building an attack's passive scene, against the 50 ms logic frame
// as its limit: the hits, surprises, impact frames and target motions of
// every shot, each target's motion simulated frame by frame, and every
// bullet's path fitted to its target.
//
// The attack is an aircraft's missile volley at four flying creatures with
// box outlines, `missiles` (the argument: 24) at each, in volleys of six;
// every missile is steered by flights of a copy of it until one meets its
// impact point, the heaviest path of the scene. The bullets are made anew
// outside the timing, and the shared generator is seeded alike for every
// pass.
//
// Counters: `limit_ms` the limit; `builds_in_limit` how many builds fit in
// it (at least 1 to keep it). A pass whose build fails or leaves a missile
// without its path fails.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/battle/command/CommandBox.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/Bullet.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/battle/screen/PassiveAction.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/BulletData.h"
#include "game/data/CreatureData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/model/ShapeData.h"
#include "tests/support/game/OutlineKit.h"
#include "tests/support/game/PlaceUnit.h"

namespace {

using game::BattleForm;

constexpr double kLimitMillis = 50.0;
constexpr int32_t kTargets = 4;
constexpr int32_t kVolley = 6;
constexpr int32_t kShapeIndex = 100;

struct World {
  World() {
    game::AppData& app = game::AppData::GetInstance();
    app.creatureShape_ = sys::Array<game::ShapeDataPtr>(kShapeIndex + 1);
    app.creatureShape_[kShapeIndex] = gametest::BoxShape(40, 30);
    mine = std::make_shared<game::FieldGroup>();
    enemies = std::make_shared<game::FieldGroup>();
    enemies->type_ = game::FieldGroup::TYPE_ENEMY;
    mine->units_.assign(game::FieldGroup::UNIT_NUM, nullptr);
    enemies->units_.assign(game::FieldGroup::UNIT_NUM, nullptr);
    auto model = std::make_shared<game::AirplaneData>();
    model->speck_[game::AirplaneData::SPECK_AP] = 100;
    model->speck_[game::AirplaneData::SPECK_FUEL] = 100;
    auto plane = std::make_shared<game::Fighter>();
    plane->airplane_ = std::make_shared<game::Airplane>(model);
    plane->UpdateStatus();
    plane->status_ = plane->statusMax_;
    actor = gametest::PlaceUnit(mine, 0, plane, game::FieldUnit::TYPE_MEMBER);
    auto creature = std::make_shared<game::CreatureData>();
    creature->status_ = sys::Array<int32_t>(game::CreatureData::STATUS_END);
    for (int32_t s = 0; s < game::CreatureData::STATUS_END; ++s) creature->status_[s] = 6;
    creature->status_[game::CreatureData::STATUS_STEALTH] = 0;
    for (int32_t i = 0; i < kTargets; ++i) {
      auto f = std::make_shared<game::Fighter>();
      f->creature_ = creature;
      f->UpdateStatus();
      f->SetArea(game::FieldUnit::AREA_SKY);
      f->SetDirection(game::Fighter::DIR_LEFT, true);
      f->SetPosition(static_cast<float>(40 * i), static_cast<float>(10 * i), 3000);
      targets.push_back(gametest::PlaceUnit(enemies, i, f, game::FieldUnit::TYPE_ENEMY));
    }
    missile = std::make_shared<game::BulletData>();
    missile->trajectory_ = game::BulletData::TRAJECT_MISSILE;
    missile->speed_ = 20;
    battle = std::make_shared<BattleForm>();
    battle->groups_ = {mine, enemies};
    battle->state_ = BattleForm::STATE_BATTLE;
  }
  // The game state goes with the world: at exit its destructor would read
  // a clock that is already gone.
  ~World() {
    battle.reset();
    game::CommandBox::ResetForTest();
    game::AppData::ResetForTest();
  }
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The volley in the air, as the attacker's shot script leaves it.
  void Fire(int32_t missiles) {
    auto& bullets = game::AppData::GetInstance().bullets_;
    bullets.clear();
    for (const auto& target : targets) {
      for (int32_t i = 0; i < missiles; ++i) {
        auto b = std::make_shared<game::Bullet>(missile);
        b->from_ = actor->fighter_;
        b->target_ = target->fighter_;
        b->targets_ = {target->fighter_};
        b->hitPower_ = {0};
        b->criticalPower_ = {0};
        b->damage_ = {0};
        b->attackTechnique_ = {0};
        b->homingPower_ = 60;
        b->hitStruckOffset_.assign(1, {});
        b->shotTraject_ = b->followTraject_ = game::BulletData::TRAJECT_MISSILE;
        b->speesMaxOrg_ = 20;
        b->rotate_ = 90;
        b->shotCount_ = i / kVolley;
        b->shotBullet_ = i % kVolley;
        b->shotFrame_ = 2 * (i % kVolley);
        b->h_ = b->baseH_ = 3000;
        bullets.push_back(b);
      }
    }
    battle->actUnit_ = actor;
    battle->actTarget_ = targets;
    battle->battleTarget_ = std::make_shared<game::BattleTarget>();
    battle->battleTarget_->units_ = targets;
    for (const auto& t : targets) t->fighter_->SetPosition(t->fighter_->x_, t->fighter_->y_, 3000);
    game::Util::Randomize(20270102);
  }
  bool Fitted() const {
    for (const auto& b : game::AppData::GetInstance().bullets_) {
      if (b->state_ != game::Bullet::STATE_FOLLOW || b->GetScript().empty()) return false;
    }
    return true;
  }

  std::shared_ptr<game::FieldGroup> mine, enemies;
  std::shared_ptr<game::FieldUnit> actor;
  std::vector<std::shared_ptr<game::FieldUnit>> targets;
  std::shared_ptr<game::BulletData> missile;
  std::shared_ptr<BattleForm> battle;
};

void BM_PassiveScene(benchmark::State& state) {
  const auto missiles = static_cast<int32_t>(state.range(0));
  World world;
  int64_t builds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    world.Fire(missiles);
    state.ResumeTiming();
    const bool built = world.battle->_initPassiveScene(false);
    ++builds;
    state.PauseTiming();
    if (!built || !world.Fitted()) {
      state.SkipWithError("a build failed or left a missile without its path");
      break;
    }
    state.ResumeTiming();
  }
  state.counters["limit_ms"] = kLimitMillis;
  // Builds per second times the limit: how many fit in one logic frame (the
  // counter prints as a rate, "/s").
  state.counters["builds_in_limit"] =
      benchmark::Counter(static_cast<double>(builds) * kLimitMillis / 1000.0, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_PassiveScene)->Arg(24)->Unit(benchmark::kMillisecond);
