// Speed of one logic step of the battle's flow script with a busy queue,
// against the 50 ms logic frame as its limit.
//
// The queue is what a skill on the four units of the player's squad leaves
// behind its announcement: a parallel group with one branch per target,
// each a wait of 4 x its index and the skill's resolution (an AP heal with
// two use texts), and behind the group a tail of `tail` steps that the
// queue carries along (the argument: 0, 200, 1000), each a strip switch
// that runs in a step of its own behind a one-step wait. Every step the
// resolutions queue their messages and waits in front of themselves and the
// group's message waits go behind the group, so each insertion moves the
// tail. The command box's own queue is emptied after each step, as the box
// would show the messages. A pass is the steps until the group has
// completed and its message wait is done (14 steps); the queue is then
// built anew outside the timing.
//
// Counters: `limit_ms` the limit; `steps_in_limit` how many such steps fit
// in it (at least 1 to keep it); `steps` the logic steps a pass took. A
// pass after which a target was not healed or the tail lost a step fails.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "game/battle/command/CommandBox.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/SkillData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"

namespace {

using game::BattleForm;

constexpr double kLimitMillis = 50.0;
constexpr int32_t kTargets = 4;
constexpr int32_t kHealSkill = 1;
constexpr int32_t kHeal = 5;
constexpr int32_t kLowAp = 10;

std::shared_ptr<game::Fighter> Plane(const std::shared_ptr<game::AirplaneData>& model) {
  auto fighter = std::make_shared<game::Fighter>();
  fighter->airplane_ = std::make_shared<game::Airplane>(model);
  fighter->UpdateStatus();
  fighter->status_ = fighter->statusMax_;
  return fighter;
}

struct World {
  World() {
    game::AppData& app = game::AppData::GetInstance();
    app.save_ = game::AppData::NewGameSave();
    sys::Array<std::shared_ptr<game::SkillData>> skills(kHealSkill + 1);
    for (int32_t i = 0; i <= kHealSkill; ++i) {
      auto skill = std::make_shared<game::SkillData>();
      skill->id_ = i;
      skill->name_ = orvel::String(u"Repair");
      skill->type_ = game::SkillData::TYPE_ACTIVE;
      skill->fuels_ = sys::Array<int32_t>{-1};
      skill->countsMax_ = sys::Array<int32_t>{-1};
      skill->levels_ = sys::Array<int32_t>{1, 10};
      skill->values_ = sys::Array<int32_t>{10, 100};
      skill->usePotence_ = game::Util::GetInt4Array(orvel::String(u"10@5"));
      skill->textUsePotence_ = sys::Array<sys::String>{sys::String(u"<0>の整備"), sys::String(u"<0>は快調")};
      skills[i] = skill;
    }
    app.skillData_ = skills;
    auto model = std::make_shared<game::AirplaneData>();
    model->name_ = orvel::String(u"Kite");
    model->speck_[game::AirplaneData::SPECK_AP] = 100;
    model->speck_[game::AirplaneData::SPECK_FUEL] = 100;
    mine = std::make_shared<game::FieldGroup>();
    enemies = std::make_shared<game::FieldGroup>();
    enemies->type_ = game::FieldGroup::TYPE_ENEMY;
    for (int32_t i = 0; i < kTargets; ++i) {
      auto unit = std::make_shared<game::FieldUnit>();
      unit->Init(game::FieldUnit::AREA_SKY, Plane(model));
      unit->index_ = i;
      unit->group_ = mine;
      unit->fighter_->unit_ = unit;
      mine->units_.push_back(unit);
    }
    battle = std::make_shared<BattleForm>();
    battle->groups_ = {mine, enemies};
  }
  // The game state goes with the world: at exit its destructor would read
  // a clock that is already gone.
  ~World() {
    battle.reset();
    mine.reset();
    enemies.reset();
    game::CommandBox::ResetForTest();
    game::AppData::ResetForTest();
  }
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  void Queue(int32_t tail) {
    battle->ClearScript();
    battle->insertScriptIndex_ = -1;
    const auto skill = game::AppData::GetInstance().skillData_[kHealSkill];
    battle->BeginParallelScript();
    for (int32_t i = 0; i < kTargets; ++i) {
      const auto& target = mine->units_[static_cast<size_t>(i)];
      target->fighter_->status_[game::Fighter::STATUS_AP] = kLowAp;
      battle->PushParallelScript();
      battle->AddScriptWait(4 * i);
      battle->AddScriptSkill(mine->units_[0], skill, nullptr, target, false, false, 1, -1, true, nullptr);
    }
    battle->EndParallelScript();
    for (int32_t i = 0; i < tail; ++i) {
      battle->AddScriptWait(1);
      battle->AddScriptTurnObjectShow(i % 2 == 0);
    }
  }
  // Logic steps until the group is done.
  int32_t Pass() {
    int32_t steps = 0;
    while (battle->GetFirstScriptId() == BattleForm::SCR_PARALLEL_SCRIPT ||
           battle->GetFirstScriptId() == BattleForm::SCR_MSGWAIT ||
           battle->GetFirstScriptId() == BattleForm::SCR_CRASH_WAIT) {
      battle->ExecFieldScript();
      game::CommandBox::GetInstance().ClearScript();
      ++steps;
    }
    return steps;
  }
  bool Healed() const {
    for (const auto& unit : mine->units_) {
      if (unit->fighter_->status_[game::Fighter::STATUS_AP] != kLowAp + kHeal) return false;
    }
    return true;
  }

  std::shared_ptr<game::FieldGroup> mine, enemies;
  std::shared_ptr<BattleForm> battle;
};

void BM_BattleStep(benchmark::State& state) {
  const auto tail = static_cast<int32_t>(state.range(0));
  World world;
  int64_t steps = 0;
  int64_t passes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    world.Queue(tail);
    state.ResumeTiming();
    steps += world.Pass();
    ++passes;
    state.PauseTiming();
    // The tail: a wait and a switch per step, none run yet but the head's.
    const auto left = static_cast<int64_t>(world.battle->script_.size());
    if (!world.Healed() || left < 2 * tail - 2 || left > 2 * tail) {
      state.SkipWithError("a pass lost its outcome or the queue's tail");
      break;
    }
    state.ResumeTiming();
  }
  state.counters["limit_ms"] = kLimitMillis;
  state.counters["steps"] = passes > 0 ? static_cast<double>(steps) / static_cast<double>(passes) : 0.0;
  // Steps per second times the limit: how many fit in one logic frame (the
  // counter prints as a rate, "/s").
  state.counters["steps_in_limit"] =
      benchmark::Counter(static_cast<double>(steps) * kLimitMillis / 1000.0, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_BattleStep)->Arg(0)->Arg(200)->Arg(1000);
