// Speed of recomputing a battle unit's status against a 50 ms logic frame:
// an aircraft with six parts and special effects, a weapon in use with its
// own special effects, flown by a pilot with 8 passive abilities and two
// pieces of equipment, carrying 10 enchantments, every source with a potence
// table that takes effect. The counter tells how many recomputations one
// logic frame holds.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/data/SkillData.h"
#include "game/data/SpecialEffectData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace {

constexpr int32_t kSkills = 200;
constexpr int32_t kEffects = 40;
constexpr int32_t kParts = 6;
constexpr int32_t kAbilities = 8;
constexpr int32_t kEnchants = 10;
constexpr int32_t kFirstEnchant = 100;
constexpr int32_t kEquips = 2;

// A potence cell: AP and FUEL maxima, speed, hit and the resistance rows,
// with the source's value and constants.
game::SkillData::Int4 Potence() {
  return game::Util::GetInt4Array(orvel::String(u"3@2,0#4@0,5#5@0,3&0,10#7@0,2#13@4@0,6"));
}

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
      skill->levels_ = sys::Array<int32_t>{1, 10};
      skill->values_ = sys::Array<int32_t>{10, 100};
      skill->enchantPotence_ = Potence();
      if (i >= kFirstEnchant && i < kFirstEnchant + kEnchants) {
        skill->type_ = game::SkillData::TYPE_ACTIVE;
        skill->enchantTurn_ = sys::Array<int32_t>{5, 5};
      }
      skills[i] = skill;
    }
    app.skillData_ = skills;
    sys::Array<std::shared_ptr<game::SpecialEffectData>> effects(kEffects);
    for (int32_t i = 0; i < kEffects; ++i) {
      effects[i] = std::make_shared<game::SpecialEffectData>();
      effects[i]->id_ = i;
      effects[i]->potence_ = Potence();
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
    // Passive skills are the ids that are not multiples of 3.
    for (int32_t i = 1, learnt = 0; learnt < kAbilities; ++i) {
      if (i % 3 == 0) continue;
      pilot->skillLevel_[i] = 1;
      ++learnt;
    }
    pilot->equipSkill_ = game::ShortArray{-1, -1, -1, -1};
    for (int32_t s = 0; s < game::Character::STATUS_END; ++s) pilot->status_[s] = static_cast<int16_t>(30 + s * 5);
    for (int32_t i = 0; i < kEquips; ++i) {
      auto record = std::make_shared<game::ItemData>();
      record->id_ = i;
      record->equipPotence_ = Potence();
      pilot->equips_[i] = std::make_shared<game::Item>(record);
    }

    fighter = std::make_shared<game::Fighter>();
    fighter->airplane_ = plane;
    fighter->SetPilot(pilot);
    for (int32_t i = 0; i < kEnchants; ++i) {
      if (!fighter->AddEnchant(nullptr, kFirstEnchant + i, 1, -1, nullptr)) std::abort();
    }
    fighter->SetActionInfo(fitted[0], 0, sys::Array<int32_t>(), nullptr, -1, nullptr, -1, 0);
    if (fighter->enchants_.size() != static_cast<size_t>(kEnchants) ||
        fighter->abilities_.size() != static_cast<size_t>(kAbilities)) {
      std::abort();
    }
  }
  // The game state goes with the unit: at exit its destructor would read
  // a clock that is already gone.
  ~Unit() {
    fighter.reset();
    game::AppData::ResetForTest();
  }
  Unit(const Unit&) = delete;
  Unit& operator=(const Unit&) = delete;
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
