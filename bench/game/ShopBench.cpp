// Speed of opening a shop over 1,000 owned objects: the pawn shop's set-up
// lists the player's 1,000 parts, sorts them (SubForm::DataSort) and builds
// their tabs; it is closed again each round. The peer is std::stable_sort of
// the same parts by the keys the sort reads (category, price, quality),
// copied into plain structs, in the same run.
//
// The world is a new game over the demo content's master data, offline,
// with a form of the base screen's id at the bottom of the stack and 1,000
// parts of the demo's models at mixed qualities in the player's stock. A run
// whose shop did not list every part, or whose sort left the keys out of
// order, fails.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "bench/game/BenchMain.h"
#include "bench/game/NewGameWorld.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "game/data/PartsData.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"
#include "game/model/Parts.h"

namespace {

using game::AppData;
using game::SubForm;

constexpr int32_t kOwned = 1000;

class ShopWorld : public benchkit::NewGameWorld {
 public:
  ShopWorld() : NewGameWorld("skybase-shop-bench") {
    AppData& app = AppData::GetInstance();
    std::vector<std::shared_ptr<game::PartsData>> models;
    for (int32_t i = 0; i < app.partsData_.Length(); ++i) {
      if (app.partsData_[i]) models.push_back(app.partsData_[i]);
    }
    app.parts_.clear();
    for (int32_t i = 0; i < kOwned && !models.empty(); ++i) {
      auto part = std::make_shared<game::Parts>(models[static_cast<size_t>(i) % models.size()]);
      part->quality_ = (i * 7) % 10;
      app.parts_.push_back(part);
    }
  }
};

benchkit::LateWorld<ShopWorld> gShopWorld;

void ShopWorldUp() { gShopWorld.Get(); }

void BM_ShopOpen(benchmark::State& state) {
  ShopWorldUp();
  auto& forms = game::FormManager::GetInstance();
  auto keeper = std::make_shared<game::Character>(13);
  size_t listed = 0;
  for (auto _ : state) {
    auto shop = std::make_shared<SubForm>(SubForm::TYPE_PAWN_SHOP);
    shop->chara_ = keeper;
    forms.Push(shop);
    forms.ExecuteInitAndFinish();
    listed = shop->aryList_.empty() ? 0 : shop->aryList_.front().size();
    forms.Pop(shop);
    forms.ExecuteInitAndFinish();
  }
  if (listed < static_cast<size_t>(kOwned)) {
    state.SkipWithError("the shop did not list every part");
    return;
  }
  state.counters["goods"] = static_cast<double>(listed);
}

// The keys the shop's sort reads of a part, in plain form.
struct ShopSortKey {
  int32_t category;
  int64_t price;
  int32_t quality;
  size_t index;
};

void BM_ShopOpen_PeerStableSort(benchmark::State& state) {
  ShopWorldUp();
  const AppData& app = AppData::GetInstance();
  std::vector<ShopSortKey> keys;
  for (size_t i = 0; i < app.parts_.size(); ++i) {
    const auto& part = app.parts_[i];
    const auto model = part->GetData();
    keys.push_back({model ? model->category_ : 0, part->GetPrice(), part->quality_, i});
  }
  const auto before = [](const ShopSortKey& a, const ShopSortKey& b) {
    if (a.category != b.category) return a.category < b.category;
    if (a.price != b.price) return a.price > b.price;
    return a.quality < b.quality;
  };
  std::vector<ShopSortKey> sorted;
  for (auto _ : state) {
    sorted = keys;
    std::stable_sort(sorted.begin(), sorted.end(), before);
    benchmark::DoNotOptimize(sorted.data());
  }
  if (sorted.size() < static_cast<size_t>(kOwned) || !std::is_sorted(sorted.begin(), sorted.end(), before)) {
    state.SkipWithError("the keys are not sorted");
    return;
  }
  state.counters["goods"] = static_cast<double>(sorted.size());
}

BENCHMARK(BM_ShopOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShopOpen_PeerStableSort)->Unit(benchmark::kMicrosecond);

}  // namespace
