// Speed of one repaint of the aircraft shop on the software device: the
// window, the header, five goods rows with their icons, prices and touch
// areas, and the detail of the good under the cursor, drawn over a new game
// of the demo content's master data. Every sprite bank the shop draws is a
// synthetic font bank. The limit is a fixed 2 ms a frame, reported beside
// the time as how many such repaints fit in it. A run whose shop listed no
// goods or registered no rows fails.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "bench/game/NewGameWorld.h"
#include "engine/host/Component.h"
#include "engine/host/FrameLoop.h"
#include "engine/render/RenderDevice.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/menus/SubForm.h"
#include "tools/democontent/BankWriter.h"

namespace {

using game::AppData;
using game::GameView;
using game::SubForm;

constexpr int32_t kBanks = 230;
constexpr double kLimitSeconds = 0.002;

// A set whose every bank is a font bank of 80 frames.
std::shared_ptr<orvel::ResourceManager> FontSet() {
  auto set = std::make_shared<orvel::ResourceManager>();
  set->seb = sys::Array<std::shared_ptr<orvel::Seb>>(kBanks);
  for (int32_t id = 0; id < kBanks; ++id) {
    auto seb = std::make_shared<orvel::Seb>(democontent::bank::FontBank(80, 8, 8));
    seb->SetResource(set);
    set->seb[id] = seb;
  }
  return set;
}

class ShopDrawWorld : public benchkit::NewGameWorld {
 public:
  ShopDrawWorld() : NewGameWorld("skybase-menu-draw-shop-bench") {
    loop_.BeginRun(240, 280);
    engine::RenderDevice::ResetForTest();
    orvel::Graphics::InitGUIGroup();
    orvel::MaterialManager::ResetForTest();
    AppData& app = AppData::GetInstance();
    app.resCom_ = FontSet();
    app.resGame_ = FontSet();
    app.resField_ = FontSet();
    shop_ = std::make_shared<SubForm>(SubForm::TYPE_PLANE_SHOP);
    auto& forms = game::FormManager::GetInstance();
    forms.Push(shop_);
    forms.ExecuteInitAndFinish();
    // The keeper's greeting hides the shop until its talk has been read;
    // the bench reads none.
    shop_->untilActiveHide_ = false;
  }
  ~ShopDrawWorld() {
    shop_.reset();
    orvel::MaterialManager::ResetForTest();
    loop_.EndRun();
  }
  ShopDrawWorld(const ShopDrawWorld&) = delete;
  ShopDrawWorld& operator=(const ShopDrawWorld&) = delete;

  SubForm& Shop() { return *shop_; }

 private:
  engine::Component host_;
  engine::FrameLoop loop_{host_, [](const std::string&) {}};
  std::shared_ptr<SubForm> shop_;
};

void BM_MenuDrawShop(benchmark::State& state) {
  ShopDrawWorld world;
  SubForm& shop = world.Shop();
  GameView& view = GameView::GetInstance();
  orvel::Graphics g;
  g.Init();
  // The repaint registers its touch areas as the form manager's does.
  view.SetRegistTouch(true);
  int32_t areas = 0;
  for (auto _ : state) {
    view.ClearTouchComponent();
    view.BeginTouchRegist(g);
    shop.Draw(g);
    view.EndTouchRegist(g);
    areas = view.GetComponentLength();
  }
  view.SetRegistTouch(false);
  g.Dispose(false);
  const size_t goods = shop.aryList_.empty() ? 0 : shop.aryList_[static_cast<size_t>(shop.page_)].size();
  if (goods == 0 || areas == 0) {
    state.SkipWithError("the shop listed no goods or registered no rows");
    return;
  }
  state.counters["goods"] = static_cast<double>(goods);
  state.counters["limit_ms"] = kLimitSeconds * 1000;
  state.counters["per_2ms_limit"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kLimitSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MenuDrawShop)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
