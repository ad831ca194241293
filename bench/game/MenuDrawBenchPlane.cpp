// Speed of one repaint of the plane card: the aircraft information screen
// of the new game's first aircraft drawn on the engine's software screen,
// its hangar picture ready (the repaints after the first), each of its
// three pages as the argument. The limit is a fixed 2 ms a frame: the
// counter says how many repaints fit one such frame, the label names it.
//
// The world is a new game over the demo content's master data with every
// sprite bank the card draws from holding an 8 x 8 textured frame. A run
// whose screen closed or drew no hangar picture fails.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/game/BenchMain.h"
#include "bench/game/DrawWorld.h"
#include "engine/render/Texture.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "tools/democontent/BankWriter.h"

namespace {

using game::AppData;
using game::SubForm;
namespace bank = democontent::bank;

constexpr int32_t kBanks = 260;
constexpr int32_t kFrames = 16;

// Every bank one 8 x 8 piece a frame of one gradient picture.
std::shared_ptr<orvel::ResourceManager> Set() {
  std::vector<bank::Rec> layer;
  for (int16_t f = 0; f < kFrames; ++f) layer.push_back(bank::Img(f, 0, -8, 8, 8, 0));
  return benchkit::BankSet(kBanks, bank::Bank(1, kFrames, {layer}), benchkit::Picture(32, [](int32_t x, int32_t y) {
                             return engine::Color32{uint8_t(x * 8), uint8_t(y * 8), 120, 255};
                           }));
}

class CardWorld : public benchkit::DrawWorld {
 public:
  CardWorld() : DrawWorld("skybase-plane-card-bench") {
    AppData& app = AppData::GetInstance();
    for (auto* res : {&app.resCom_, &app.resGame_, &app.resHangar_, &app.resRunway_, &app.resAirplane_,
                      &app.resParts_, &app.resBody_, &app.resHead_, &app.resCap_, &app.resResident_}) {
      *res = Set();
    }
    if (app.airplanes_.empty()) {
      for (int32_t i = 0; i < app.airplaneData_.Length() && app.airplanes_.empty(); ++i) {
        if (app.airplaneData_[i]) app.airplanes_.push_back(std::make_shared<game::Airplane>(app.airplaneData_[i]));
      }
    }
    card_ = Open(SubForm::TYPE_AIRPLANE_INFO);
    card_->Update();
  }
  std::shared_ptr<SubForm> card_;
};

benchkit::LateWorld<CardWorld> gWorld;

CardWorld& World() { return gWorld.Get(); }

void BM_MenuDrawPlaneCard(benchmark::State& state) {
  CardWorld& world = World();
  SubForm& card = *world.card_;
  if (card.tabs_.IsNull() || card.tabs_.Length() <= state.range(0) || card.list1_.IsNull() ||
      card.list1_.Length() == 0) {
    state.SkipWithError("the card shows no aircraft");
    return;
  }
  card.scrollValue_ = static_cast<int32_t>(state.range(0));
  orvel::Graphics g;
  g.Init();
  const auto paint = [&] {
    g.ResetRender();
    g.BeginGLRender(true);
    card.Draw(g);
    g.EndGLRender(false);
  };
  // The first repaint queues the hangar picture; the next update renders it.
  paint();
  if (auto* app = orvel::IApplication::GetCurrentApp()) app->ExecuteUpdateMethods();
  if (!card.hangarImageOk_ && state.range(0) != SubForm::AIRPLANEINFO_EFFECT) {
    state.SkipWithError("no hangar picture was rendered");
    return;
  }
  for (auto _ : state) paint();
  if (card.IsClosed()) state.SkipWithError("the screen closed");
  state.counters["repaints_per_2ms_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 0.002, benchmark::Counter::kIsRate);
  state.SetLabel("limit: 2 ms a frame");
  g.Dispose(false);
}
BENCHMARK(BM_MenuDrawPlaneCard)
    ->Arg(SubForm::AIRPLANEINFO_MAIN)
    ->Arg(SubForm::AIRPLANEINFO_PARTS)
    ->Arg(SubForm::AIRPLANEINFO_EFFECT)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
