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

#include "bench/game/MenuRepaint.h"
#include "framework/io/resource/ResourceManager.h"
#include "game/core/AppData.h"
#include "game/menus/SubForm.h"

namespace {

using game::AppData;
using game::SubForm;


class ShopDrawWorld : public benchkit::DrawWorld {
 public:
  ShopDrawWorld() : DrawWorld("skybase-menu-draw-shop-bench", Loop::kFrameLoop) {
    AppData& app = AppData::GetInstance();
    app.resCom_ = benchkit::FontBankSet();
    app.resGame_ = benchkit::FontBankSet();
    app.resField_ = benchkit::FontBankSet();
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
  const int32_t areas = benchkit::RepaintLoop(state, shop);
  const size_t goods = shop.aryList_.empty() ? 0 : shop.aryList_[static_cast<size_t>(shop.page_)].size();
  if (goods == 0 || areas == 0) {
    state.SkipWithError("the shop listed no goods or registered no rows");
    return;
  }
  state.counters["goods"] = static_cast<double>(goods);
  benchkit::ReportFrameLimit(state);
}
BENCHMARK(BM_MenuDrawShop)->Unit(benchmark::kMicrosecond);

}  // namespace
