// Speed of the two orderings the aircraft and parts screens make of what
// the player owns, each against std::stable_sort of the same keys in the
// same run:
// - the parts table (SubForm::GetPartsTable) of 1,000 owned loose parts
//   spread over the demo content's part categories, against the sort of
//   their keys (category place times 10,000,000 plus the model's sort
//   number) as pairs with their index;
// - the aircraft sort menu (TYPE_PLANE_SORT_MENU) choosing its first entry
//   over the ids of 200 aircraft (100 in the hangar, 100 in the trunk), which reorders the ids and writes
//   every aircraft's display number, against the sort of the aircraft's
//   type keys as pairs with their index.
//
// The world is a new game over the demo content's master data, offline,
// with a form of the base screen's id at the bottom of the stack. A table
// without the 1,000 parts on its first page, a sort menu that closed, left
// or left an aircraft's number off its place fails the run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "framework/app/Canvas.h"
#include "bench/game/BenchMain.h"
#include "bench/game/NewGameWorld.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/PartsData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/Parts.h"

namespace {

using game::AppData;
using game::SubForm;

constexpr int32_t kParts = 1000;
constexpr int32_t kPlanes = 200;
constexpr int64_t kCategoryKey = 10000000;

class OwnedWorld : public benchkit::NewGameWorld {
 public:
  OwnedWorld() : NewGameWorld("skybase-parts-table-bench") {
    AppData& app = AppData::GetInstance();
    // Every part model in turn, so that the parts fall into every category.
    std::vector<std::shared_ptr<game::PartsData>> models;
    for (int32_t i = 0; i < app.partsData_.Length(); ++i) {
      if (app.partsData_[i]) models.push_back(app.partsData_[i]);
    }
    if (models.empty()) throw std::runtime_error("the demo content has no part model");
    app.parts_.clear();
    for (int32_t i = 0; i < kParts; ++i) {
      app.parts_.push_back(std::make_shared<game::Parts>(models[static_cast<size_t>(i * 7) % models.size()]));
    }
    std::vector<std::shared_ptr<game::AirplaneData>> planes;
    for (int32_t i = 0; i < app.airplaneData_.Length(); ++i) {
      if (app.airplaneData_[i]) planes.push_back(app.airplaneData_[i]);
    }
    if (planes.empty()) throw std::runtime_error("the demo content has no aircraft model");
    // Half in the hangar (ids 0-99), half in the trunk (ids 200-299).
    app.airplanes_.clear();
    app.trunkAirplanes_.clear();
    for (int32_t i = 0; i < kPlanes; ++i) {
      auto& list = i < kPlanes / 2 ? app.airplanes_ : app.trunkAirplanes_;
      list.push_back(std::make_shared<game::Airplane>(planes[static_cast<size_t>(i * 3) % planes.size()]));
    }
  }
};

benchkit::LateWorld<OwnedWorld> gWorld;

void World() { gWorld.Get(); }

std::vector<SubForm::PartsTableEntry> OwnedParts() {
  std::vector<SubForm::PartsTableEntry> list;
  for (const auto& part : AppData::GetInstance().parts_) list.push_back({part, nullptr});
  return list;
}

void BM_PartsTable(benchmark::State& state) {
  World();
  const SubForm form(SubForm::TYPE_EQUIP_PARTS);
  const auto list = OwnedParts();
  size_t rows = 0;
  for (auto _ : state) {
    const auto table = form.GetPartsTable(list, 0);
    rows = table.empty() ? 0 : table[0].rows.size();
    benchmark::DoNotOptimize(rows);
  }
  if (rows != static_cast<size_t>(kParts)) state.SkipWithError("the first page does not list every part");
}

void BM_PartsTable_PeerStableSort(benchmark::State& state) {
  World();
  std::vector<std::pair<int64_t, int32_t>> keys;
  int32_t i = 0;
  for (const auto& part : AppData::GetInstance().parts_) {
    const auto model = part->GetData();
    keys.emplace_back(int64_t{part->GetCategoryId()} * kCategoryKey + (model ? model->sort_ : 0), i++);
  }
  for (auto _ : state) {
    auto sorted = keys;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    benchmark::DoNotOptimize(sorted.data());
  }
}

void BM_PlaneSortMenu(benchmark::State& state) {
  World();
  auto menu = std::make_shared<SubForm>(SubForm::TYPE_PLANE_SORT_MENU);
  std::vector<int32_t> ids;
  for (int32_t i = 0; i < kPlanes; ++i) ids.push_back(i < kPlanes / 2 ? i : i - kPlanes / 2 + 200);
  menu->list1_ = game::IntArray::From(ids);
  auto& forms = game::FormManager::GetInstance();
  forms.Push(menu);
  forms.ExecuteInitAndFinish();
  orvel::Canvas& canvas = orvel::Canvas::GetInstance();
  // The menu takes keys once it has opened.
  for (int32_t k = 0; k < 30; ++k) menu->Update();
  const auto choose = [&] {
    canvas.KeyClick(orvel::Canvas::KEY_SELECT);
    canvas.DecideKeyState();
    menu->Update();
    canvas.DecideKeyState();
  };
  int32_t sorts = 0;
  for (auto _ : state) {
    choose();
    ++sorts;
  }
  const bool stayed = menu->IsAlive() && forms.GetTopForm() == menu;
  bool numbered = true;
  for (int32_t i = 0; i < menu->list1_.Length(); ++i) {
    const auto plane = menu->GetPlane(menu->list1_[i]);
    numbered = numbered && plane && plane->sort_ == i;
  }
  forms.Pop(menu);
  forms.ExecuteInitAndFinish();
  if (!stayed || !numbered || sorts == 0) state.SkipWithError("the sort menu did not sort in place");
}

void BM_PlaneSortMenu_PeerStableSort(benchmark::State& state) {
  World();
  std::vector<std::pair<int32_t, int32_t>> keys;
  int32_t i = 0;
  const AppData& app = AppData::GetInstance();
  for (const auto* list : {&app.airplanes_, &app.trunkAirplanes_}) {
    for (const auto& plane : *list) keys.emplace_back(plane->GetPlaneType(), i++);
  }
  for (auto _ : state) {
    auto sorted = keys;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    benchmark::DoNotOptimize(sorted.data());
  }
}

BENCHMARK(BM_PartsTable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PartsTable_PeerStableSort)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaneSortMenu)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaneSortMenu_PeerStableSort)->Unit(benchmark::kMicrosecond);

}  // namespace
