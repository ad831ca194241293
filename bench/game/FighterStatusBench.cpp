// Speed of recomputing a battle unit's status: an aircraft with six parts
// and special effects, flown by a pilot with learnt and equipped skills,
// against a 50 ms logic frame. The counter tells how many recomputations one
// logic frame holds.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/data/SkillData.h"
#include "game/data/SpecialEffectData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"

namespace {

constexpr int32_t kSkills = 200;
constexpr int32_t kEffects = 40;
constexpr int32_t kParts = 6;

struct Unit {
  Unit() {
    game::AppData& app = game::AppData::GetInstance();
    app.save_ = game::AppData::NewGameSave();
    sys::Array<std::shared_ptr<game::SkillData>> skills(kSkills);
    for (int32_t i = 0; i < kSkills; ++i) {
      auto skill = std::make_shared<game::SkillData>();
      skill->id_ = i;
      skill->type_ = i % 3 == 0 ? game::SkillData::TYPE_ACTIVE : game::SkillData::TYPE_PASSIVE;
      skill->fuels_ = sys::Array<int32_t>{-1};
      skill->countsMax_ = sys::Array<int32_t>{-1};
      skills[i] = skill;
    }
    app.skillData_ = skills;
    sys::Array<std::shared_ptr<game::SpecialEffectData>> effects(kEffects);
    for (int32_t i = 0; i < kEffects; ++i) {
      effects[i] = std::make_shared<game::SpecialEffectData>();
      effects[i]->id_ = i;
    }
    app.specialEffectData_ = effects;
    auto category = std::make_shared<game::PartsCategoryData>();
    category->equipMax_ = -1;
    app.partsCategoryData_ = sys::Array<std::shared_ptr<game::PartsCategoryData>>{category};

    auto model = std::make_shared<game::AirplaneData>();
    model->name_ = orvel::String(u"Kite");
    for (int32_t s = 0; s < game::AirplaneData::SPECK_END; ++s) model->speck_[s] = 50 + s;
    model->speck_[game::AirplaneData::SPECK_PAYLOAD] = 100;
    model->speck_[game::AirplaneData::SPECK_WEIGHT] = 120;
    auto plane = std::make_shared<game::Airplane>(model);
    plane->specialEffects_ = {{1, 10, 0, 1}, {2, 5, 1, 0}, {7, 3, 0, 0}, {11, 20, 1, 1}};
    sys::Array<game::PartsPtr> fitted(kParts);
    for (int32_t i = 0; i < kParts; ++i) {
      auto partModel = std::make_shared<game::PartsData>();
      partModel->id_ = i;
      for (int32_t s = 0; s < partModel->speck_.Length(); ++s) partModel->speck_[s] = i + s;
      auto part = std::make_shared<game::Parts>(partModel);
      part->specialEffects_ = sys::Array<game::IntArray>{game::IntArray{i * 3, 5, i % 2, 0}};
      fitted[i] = part;
    }
    plane->parts_ = sys::Array<sys::Array<game::PartsPtr>>{fitted, sys::Array<game::PartsPtr>(3)};

    auto pilot = std::make_shared<game::Character>(2);
    pilot->type_ = game::Character::TYPE_PC;
    pilot->skillLevel_ = sys::Array<int8_t>(kSkills);
    for (int32_t i = 0; i < kSkills; i += 7) pilot->skillLevel_[i] = 1;
    pilot->equipSkill_ = game::ShortArray{4, 8, 16, 32};
    for (int32_t s = 0; s < game::Character::STATUS_END; ++s) pilot->status_[s] = static_cast<int16_t>(30 + s * 5);

    fighter = std::make_shared<game::Fighter>();
    fighter->airplane_ = plane;
    fighter->SetPilot(pilot);
  }
  std::shared_ptr<game::Fighter> fighter;
};

void BM_UpdateStatus(benchmark::State& state) {
  Unit unit;
  for (auto _ : state) {
    auto noticed = unit.fighter->UpdateStatus();
    benchmark::DoNotOptimize(noticed);
    benchmark::DoNotOptimize(unit.fighter->statusMax_);
  }
  // Recomputations per second times 0.05 s: how many fit in one logic frame
  // (the counter prints as a rate, "/s").
  state.counters["updates_per_50ms_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 0.05, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_UpdateStatus);
