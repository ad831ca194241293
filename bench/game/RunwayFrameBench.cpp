// Speed of one frame of the runway scene on the software device, against
// the 50 ms logic frame as its limit: the frame's update (the take-off's
// step: the objects, four rolling planes laying dust, the camera, the
// engine volumes) and the repaint: the scene rendered into its offscreen
// through the depth lists, then drawn through the letterbox.
//
// - BM_RunwayFrame: the take-off in mid-run, four planes of the squad
//   rolling in two rows, with 25 people, 6 ground crew and 200 puffs of
//   tyre smoke and dust (of every age) in the view besides the scenery.
//   Before each frame, outside the timing, the planes, the camera and the
//   objects are put back as they were, so every frame is that one.
//
// The sprite sets are synthetic: the runway's banks cells of 32 points,
// the common set's (the puffs) font banks; the aircraft are box outlines.
//
// Counters: `limit_ms` the limit; `frames_in_limit` how many such frames
// fit in it; `objects` the scene's objects in the frame. A run whose
// offscreen holds no picture fails.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/game/BenchMain.h"
#include "bench/game/MenuRepaint.h"
#include "framework/graphics/Offscreen.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/sortie/RunwayForm.h"
#include "tests/support/game/OutlineKit.h"
#include "tools/democontent/BankWriter.h"

namespace {

using game::AppData;
using game::RunwayForm;

constexpr double kLimitMillis = 50.0;
constexpr int32_t kPilots = 4;
constexpr int32_t kPeople = 25;
constexpr int32_t kCrew = 6;
constexpr int32_t kPuffs = 200;
// The shape index of a model of image 0.
constexpr int32_t kShapeIndex = 100;
// Updates before the measured frame: the pan and the first rolling.
constexpr int32_t kRunUp = 90;

class RunwayFrameWorld : public benchkit::DrawWorld {
 public:
  RunwayFrameWorld() : DrawWorld("skybase-runway-frame-bench", Loop::kFrameLoop) {
    AppData& app = AppData::GetInstance();
    app.resRunway_ = benchkit::BankSet(10, democontent::bank::FontBank(8, 32, 32));
    for (auto* set : {&app.resCom_, &app.resAirplane_, &app.resResident_}) *set = benchkit::FontBankSet();
    app.airplaneShape_ = sys::Array<game::ShapeDataPtr>(kShapeIndex + 1);
    app.airplaneShape_[kShapeIndex] = gametest::BoxShape(48, 20);
    auto model = std::make_shared<game::AirplaneData>();
    model->name_ = orvel::String(u"Kite");
    for (int32_t i = 0; i < kPilots; ++i) {
      auto pilot = std::make_shared<game::Character>(3);
      pilot->head_ = -1;
      pilot->plane_ = std::make_shared<game::Airplane>(model);
      app.battleTeam_[static_cast<size_t>(i)] = pilot;
    }
    app.battleArenaTeam_.reset();
    form_ = std::make_shared<RunwayForm>(RunwayForm::TYPE_TAKEOFF);
    auto& forms = game::FormManager::GetInstance();
    forms.Push(form_);
    forms.ExecuteInitAndFinish();
    for (int32_t i = 0; i < kRunUp; ++i) form_->Update();
    // The scenery stays; the people, crew and puffs are laid in the view.
    std::vector<RunwayForm::SceneObject> kept;
    for (const auto& o : form_->objects_) {
      if (o[RunwayForm::OBJ_TYPE] == RunwayForm::OBJTYPE_RESRUNWAY) kept.push_back(o);
    }
    form_->objects_ = kept;
    const auto left = static_cast<int32_t>(form_->camX_);
    for (int32_t i = 0; i < kPeople; ++i) {
      form_->AddObject(RunwayForm::OBJTYPE_CHARA, i % 4, left + i * 9, 62 + i % 10, 0, RunwayForm::RESRUNWAY_PEOPLE,
                       i % 4, 0, 0, 100, (62 + i % 10) * 200);
    }
    for (int32_t i = 0; i < kCrew; ++i) {
      form_->AddObject(RunwayForm::OBJTYPE_CREW, RunwayForm::CREWID_RUN, left + 20 + i * 35, 120 + i * 15, 0,
                       RunwayForm::RESRUNWAY_CREW_RUN, 0, -7, 0, 100, (120 + i * 15) * 200)[RunwayForm::OBJ_SCALE] = 120;
    }
    for (int32_t i = 0; i < kPuffs; ++i) {
      const int32_t type = i % 2 == 0 ? RunwayForm::OBJTYPE_SMOKE2 : RunwayForm::OBJTYPE_SMOKE;
      auto& puff = form_->AddObject(type, 0, left + i % 240, 130 + i % 100, i % 6, RunwayForm::RESCOM_SMOKE, 1, 3.0f,
                                    0.6f, 100, (130 + i % 100) * 200 + 200);
      puff[RunwayForm::OBJ_COUNT] = i % 59;
      puff[RunwayForm::OBJ_ROTATE] = i * 37 % 360;
    }
    objects_ = form_->objects_;
    rows_ = form_->fighters_;
    for (const auto& row : rows_) {
      const auto& f = *row.fighter;
      planes_.push_back({f.x_, f.y_, f.h_, f.baseH_, f.speed_, f.rotate_});
    }
    cam_ = {form_->camX_, form_->camY_, form_->camSpeedX_, form_->camSpeedY_};
    camMode_ = form_->camMode_;
  }
  ~RunwayFrameWorld() {
    auto& forms = game::FormManager::GetInstance();
    forms.RemoveAllForms();
    forms.ExecuteInitAndFinish();
  }
  RunwayFrameWorld(const RunwayFrameWorld&) = delete;
  RunwayFrameWorld& operator=(const RunwayFrameWorld&) = delete;

  // The frame's start: the planes, the camera and the objects as laid.
  void Ready() {
    form_->objects_ = objects_;
    form_->fighters_ = rows_;
    for (size_t i = 0; i < rows_.size(); ++i) {
      auto& f = *rows_[i].fighter;
      const auto& p = planes_[i];
      f.x_ = p[0];
      f.y_ = p[1];
      f.h_ = p[2];
      f.baseH_ = p[3];
      f.speed_ = p[4];
      f.rotate_ = p[5];
    }
    form_->camX_ = cam_[0];
    form_->camY_ = cam_[1];
    form_->camSpeedX_ = cam_[2];
    form_->camSpeedY_ = cam_[3];
    form_->camMode_ = camMode_;
    form_->finFrame_ = 0;
    form_->fadeType_ = -1;
  }
  void Frame(orvel::Graphics& g) {
    form_->Update();
    form_->offscreen_->Render();
    form_->Draw(g);
  }
  bool Drawn() const { return form_->offscreen_ && !form_->offscreen_->IsEmpty(); }
  size_t Objects() const { return form_->objects_.size(); }

 private:
  std::shared_ptr<RunwayForm> form_;
  std::vector<RunwayForm::SceneObject> objects_;
  std::vector<RunwayForm::PlaneRow> rows_;
  std::vector<std::array<float, 6>> planes_;
  std::array<float, 4> cam_{};
  int32_t camMode_ = 0;
};

benchkit::LateWorld<RunwayFrameWorld> world;

void BM_RunwayFrame(benchmark::State& state) {
  RunwayFrameWorld& w = world.Get();
  orvel::Graphics g;
  g.Init();
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    w.Ready();
    state.ResumeTiming();
    w.Frame(g);
    ++frames;
  }
  g.Dispose(false);
  if (!w.Drawn()) {
    state.SkipWithError("the runway's offscreen holds no picture");
    return;
  }
  state.counters["limit_ms"] = kLimitMillis;
  state.counters["frames_in_limit"] =
      benchmark::Counter(static_cast<double>(frames) * kLimitMillis / 1000.0, benchmark::Counter::kIsRate);
  state.counters["objects"] = static_cast<double>(w.Objects());
}

}  // namespace

BENCHMARK(BM_RunwayFrame)->Unit(benchmark::kMillisecond);
