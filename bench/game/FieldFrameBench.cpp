// Speed of one field map frame on the software device at the phone's
// 240 x 400, against the 4 ms budget and beside an empty frame: the map
// layer's dynamic content rendered (the visible cells' plates, reach
// marks, fog and boxes over the static land and roads), the head-up
// display layer rendered (the status panels, the radar with its notice
// and blips, the command box, the move panel and its count), then the
// screen drawn: the map layer's picture with the units, people and
// balloons (DrawField), the sky band, the layer's picture, the aura gauge
// and the turns and the command box's late parts.
//
// The field is the demo content's stage of every cell kind, set up as a
// sortie starts it (the leader's squad of one, its panels, the command
// box), the route being chosen with a card of 3 from the start cell. Every
// sprite bank is a synthetic font bank, the aircraft and creatures box
// outlines.
//
// - BM_FieldFrame: the frame.
// - BM_FieldFrame_PeerEmptyFrame: the device's frame with nothing drawn
//   (the screen cleared and a context begun on it), the cost every frame
//   pays whatever it shows.
//
// Counters: `limit_ms` the budget; `frames_in_limit` how many such frames
// fit in it. A run whose layers hold no picture fails.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "bench/game/MenuRepaint.h"
#include "engine/render/RenderDevice.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Offscreen.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/Util.h"
#include "game/core/ZExtension.h"
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/StageData.h"
#include "game/model/Airplane.h"
#include "game/sortie/FieldForm.h"
#include "tests/support/game/OutlineKit.h"

namespace {

using game::AppData;
using game::FieldForm;

constexpr double kLimitMillis = 4.0;
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 400;

class FieldFrameWorld : public benchkit::DrawWorld {
 public:
  FieldFrameWorld() : DrawWorld("skybase-field-frame-bench", Loop::kFrameLoop) {
    AppData& app = AppData::GetInstance();
    engine::RenderDevice::Instance().SetScreenSize(kWidth, kHeight);
    game::GameView::GetInstance().SetSize(kWidth, kHeight);
    for (auto* set : {&app.resField_, &app.resCom_, &app.resMapChip_, &app.resResident_, &app.resAirplane_,
                      &app.resCreature_, &app.resGame_, &app.resBody_, &app.resHead_, &app.resCap_,
                      &app.resStage_, &app.resParts_, &app.resBattle_}) {
      *set = benchkit::FontBankSet();
    }
    app.resEffect_ = benchkit::BankSet(230, democontent::bank::FontBank(8, 8, 8));
    // Every aircraft and creature a box outline.
    app.airplaneShape_ = sys::Array<game::ShapeDataPtr>(300);
    app.creatureShape_ = sys::Array<game::ShapeDataPtr>(600);
    for (auto& shape : app.airplaneShape_) shape = gametest::BoxShape(32, 16);
    for (auto& shape : app.creatureShape_) shape = gametest::BoxShape(40, 30);
    for (const auto& s : app.stageData_) {
      if (s && s->name_ == orvel::String(u"平原の全景")) stage_ = s;
    }
    if (!stage_) return;
    stage_->GetMap();
    game::Util::Randomize(63);
    field_ = std::make_shared<game::Field>();
    field_->Init(stage_->GetArea(), stage_);
    app.field_ = field_;
    const auto& leader = app.characters_[AppData::CHARA_LEADER];
    const auto& models = app.airplaneData_;
    const auto model = std::find_if(models.begin(), models.end(), [](const auto& m) { return m != nullptr; });
    if (model == models.end() || !leader) return;
    leader->plane_ = std::make_shared<game::Airplane>(*model);
    app.battleTeam_ = {leader, nullptr, nullptr, nullptr};
    app.save_->lngs[0] |= AppData::FLAG_SALE_BOSS_LICENSE | AppData::FLAG_RADER;
    form_ = std::make_shared<FieldForm>();
    app.frmField_ = form_;
    auto& forms = game::FormManager::GetInstance();
    forms.Push(form_);
    forms.ExecuteInitAndFinish();
    if (!field_->startPoint_) return;
    const auto centre = game::Field::GetCellCenter((*field_->startPoint_)[0], (*field_->startPoint_)[1]);
    form_->SetUnitPosition(centre[0], centre[1], true);
    form_->ChangeState(FieldForm::STATE_COMMAND);
    form_->MoveSelectMode(std::make_shared<game::Card>(game::Card::TYPE_ATTACK, 3), nullptr);
    form_->raderNoticeNum_ = 1;
    form_->raderNoticeDist_ = 2;
    if (!form_->raderChips_.empty()) form_->raderObjects_ = {{1, 0, 60, 50, 3}, {2, 0, 100, 90, 8}};
  }
  ~FieldFrameWorld() {
    auto& forms = game::FormManager::GetInstance();
    if (form_) forms.Pop(form_);
    forms.ExecuteInitAndFinish();
    AppData& app = AppData::GetInstance();
    app.frmField_.reset();
    app.field_.reset();
    app.statusBox_ = {};
    game::CommandBox::ResetForTest();
    game::ZExtension::SetEnable(true);
  }
  FieldFrameWorld(const FieldFrameWorld&) = delete;
  FieldFrameWorld& operator=(const FieldFrameWorld&) = delete;

  bool Ready() const { return form_ && form_->state_ == FieldForm::STATE_MOVE_SELECT; }
  void Frame(orvel::Graphics& g) {
    form_->offField_->Render();
    form_->offscreen_->Render();
    form_->Draw(g);
  }
  bool Drawn() const {
    return form_->offField_ && !form_->offField_->IsEmpty() && form_->offscreen_ && !form_->offscreen_->IsEmpty();
  }

 private:
  std::shared_ptr<game::StageData> stage_;
  std::shared_ptr<game::Field> field_;
  std::shared_ptr<FieldForm> form_;
};

void ReportLimit(benchmark::State& state, int64_t frames) {
  state.counters["limit_ms"] = kLimitMillis;
  state.counters["frames_in_limit"] =
      benchmark::Counter(static_cast<double>(frames) * kLimitMillis / 1000.0, benchmark::Counter::kIsRate);
}

void BM_FieldFrame(benchmark::State& state) {
  FieldFrameWorld world;
  if (!world.Ready()) {
    state.SkipWithError("the demo stage's route choice could not be set up");
    return;
  }
  orvel::Graphics g;
  int64_t frames = 0;
  for (auto _ : state) {
    engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true);
    g.Init();
    world.Frame(g);
    ++frames;
  }
  g.Dispose(false);
  if (!world.Drawn()) {
    state.SkipWithError("the field map's layers hold no picture");
    return;
  }
  ReportLimit(state, frames);
}

void BM_FieldFrame_PeerEmptyFrame(benchmark::State& state) {
  FieldFrameWorld world;
  orvel::Graphics g;
  int64_t frames = 0;
  for (auto _ : state) {
    engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true);
    g.Init();
    benchmark::DoNotOptimize(g.GetWidth());
    ++frames;
  }
  g.Dispose(false);
  ReportLimit(state, frames);
}

}  // namespace

BENCHMARK(BM_FieldFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FieldFrame_PeerEmptyFrame)->Unit(benchmark::kMicrosecond);
