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

#include "bench/game/DrawWorld.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "game/core/AppData.h"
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
  return benchkit::BankSet(kBanks, democontent::bank::FontBank(80, 8, 8));
}

class ShopDrawWorld : public benchkit::DrawWorld {
 public:
  ShopDrawWorld() : DrawWorld("skybase-menu-draw-shop-bench", Loop::kFrameLoop) {
    AppData& app = AppData::GetInstance();
    app.resCom_ = FontSet();
    app.resGame_ = FontSet();
    app.resField_ = FontSet();
    shop_ = Open(SubForm::TYPE_PLANE_SHOP);
    // The keeper's greeting hides the shop until its talk has been read;
    // the bench reads none.
    shop_->untilActiveHide_ = false;
  }
  SubForm& Shop() { return *shop_; }

 private:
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
