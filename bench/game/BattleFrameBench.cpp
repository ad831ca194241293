// Speed of one battle frame in the command phase on the software device,
// against the 50 ms logic frame as its limit: the frame's update (the flow
// script empty, the command box waiting) and the repaint: the two sides'
// offscreens and the whole-screen one rendered, then the screen drawn with
// its overlay pass. Four members stand in the player's squad, each shown by
// its status panel, one of them running after a lost half of its HP and
// one flashing a heal, with a notice on the screen. Every sprite bank is a
// synthetic font bank and the pilots stand as residents; the enemy side is
// empty (its creatures need the creature archive).
//
// Counters: `limit_ms` the limit; `frames_in_limit` how many such frames fit
// in it. A run whose whole-screen offscreen holds no picture fails.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/game/MenuRepaint.h"
#include "framework/graphics/Offscreen.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"

namespace {

using game::AppData;
using game::BattleForm;

constexpr double kLimitMillis = 50.0;
constexpr int32_t kMembers = 4;

class BattleFrameWorld : public benchkit::DrawWorld {
 public:
  BattleFrameWorld() : DrawWorld("skybase-battle-frame-bench", Loop::kFrameLoop) {
    AppData& app = AppData::GetInstance();
    for (auto* set : {&app.resBattle_, &app.resField_, &app.resCom_, &app.resResident_}) {
      *set = benchkit::FontBankSet();
    }
    auto model = std::make_shared<game::AirplaneData>();
    model->name_ = orvel::String(u"Kite");
    model->speck_[game::AirplaneData::SPECK_AP] = 100;
    model->speck_[game::AirplaneData::SPECK_FUEL] = 100;
    auto mine = std::make_shared<game::FieldGroup>();
    auto enemies = std::make_shared<game::FieldGroup>();
    enemies->type_ = game::FieldGroup::TYPE_ENEMY;
    enemies->units_.assign(game::FieldGroup::UNIT_NUM, nullptr);
    battle_ = std::make_shared<BattleForm>();
    for (int32_t i = 0; i < kMembers; ++i) {
      auto fighter = std::make_shared<game::Fighter>();
      fighter->airplane_ = std::make_shared<game::Airplane>(model);
      fighter->UpdateStatus();
      fighter->status_ = fighter->statusMax_;
      auto pilot = std::make_shared<game::Character>(3);
      pilot->head_ = -1;
      pilot->omit_ = orvel::String(u"Ken");
      fighter->SetPilot(pilot);
      auto unit = std::make_shared<game::FieldUnit>();
      unit->Init(game::FieldUnit::TYPE_MEMBER, fighter);
      unit->index_ = i;
      unit->group_ = mine;
      fighter->unit_ = unit;
      mine->units_.push_back(unit);
      auto box = std::make_shared<game::StatusBox>(i);
      box->SetUnit(unit);
      app.statusBox_[static_cast<size_t>(i)] = box;
    }
    battle_->groups_ = {mine, enemies};
    for (auto& view : battle_->commandView_) view = std::make_shared<game::Viewport>();
    battle_->state_ = BattleForm::STATE_COMMAND;
    battle_->activeUnit_ = mine->units_[0];
    battle_->CreateOffscreens();
  }
  ~BattleFrameWorld() {
    battle_->DisposeOffscreens(false);
    AppData::GetInstance().statusBox_ = {};
  }
  BattleFrameWorld(const BattleFrameWorld&) = delete;
  BattleFrameWorld& operator=(const BattleFrameWorld&) = delete;

  // What a frame starts from: a member's HP halved behind its panel, a heal
  // flashing on another, the notice just shown.
  void Ready() {
    AppData& app = AppData::GetInstance();
    const auto& fighter = battle_->groups_[0]->units_[1]->fighter_;
    fighter->status_[game::Fighter::STATUS_AP] = 100;
    app.statusBox_[1]->Skip();
    fighter->status_[game::Fighter::STATUS_AP] = 50;
    app.statusBox_[2]->Effect(game::StatusBox::EFFTYPE_HEAL, nullptr);
    battle_->SetNoticeMessage(orvel::String(u"Ken attacks"), false);
  }
  void Frame(orvel::Graphics& g) {
    battle_->Update();
    for (const auto& o : {battle_->offLeft_, battle_->offEnemy_, battle_->offscreen_}) o->Render();
    battle_->Draw(g);
  }
  bool Drawn() const { return battle_->offscreen_ && !battle_->offscreen_->IsEmpty(); }

 private:
  std::shared_ptr<BattleForm> battle_;
};

void BM_BattleFrame(benchmark::State& state) {
  BattleFrameWorld world;
  orvel::Graphics g;
  g.Init();
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    world.Ready();
    state.ResumeTiming();
    world.Frame(g);
    ++frames;
  }
  g.Dispose(false);
  if (!world.Drawn()) {
    state.SkipWithError("the battle screen's offscreen holds no picture");
    return;
  }
  state.counters["limit_ms"] = kLimitMillis;
  state.counters["frames_in_limit"] =
      benchmark::Counter(static_cast<double>(frames) * kLimitMillis / 1000.0, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_BattleFrame);
