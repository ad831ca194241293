// Speed of one repaint of the parts improvement plan on the software
// device: the window, the part's header and specks, the workshop's floor
// view with its mechanic, four slot rows (two items kept, one newly planned,
// one to delete), a flying item and a puff, the total and the command, drawn
// over a new game of the demo content's master data. Every sprite bank the
// plan draws is a synthetic font bank. The limit is a fixed 2 ms a frame,
// reported beside the time as how many such repaints fit in it. A run whose
// plan showed no slot rows fails.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/game/MenuRepaint.h"
#include "framework/io/resource/ResourceManager.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/menus/SubForm.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace {

using game::AppData;
using game::IntArray;
using game::SubForm;

constexpr int32_t kSlots = 4;

// The index in the stock of the first item stack that goes into slots.
int32_t MaterialIndex(const AppData& app) {
  for (size_t k = 0; k < app.items_.size(); ++k) {
    const auto& item = app.items_[k];
    if (item && item->GetData() && item->GetData()->IsReinforceParts()) return static_cast<int32_t>(k);
  }
  return -1;
}

class PlanDrawWorld : public benchkit::DrawWorld {
 public:
  PlanDrawWorld() : DrawWorld("skybase-menu-draw-improve-bench", Loop::kFrameLoop) {
    AppData& app = AppData::GetInstance();
    for (auto* set : {&app.resCom_, &app.resGame_, &app.resHangar_, &app.resEffect_}) *set = benchkit::FontBankSet();
    material_ = MaterialIndex(app);
    // A part model of four slots, its first two holding the material.
    std::shared_ptr<game::PartsData> model;
    int32_t id = 1;
    for (; id < app.partsData_.Length() && !model; ++id) {
      if (app.partsData_[id] && !app.partsData_[id]->IsArms()) model = app.partsData_[id];
    }
    if (!model) return;
    // The part's model stands in the table in place of the one copied, as
    // a part finds its model there.
    auto copy = std::make_shared<game::PartsData>(*model);
    app.partsData_[model->id_] = copy;
    copy->speck_ = copy->speck_.Clone();
    copy->speck_[game::PartsData::SPECK_REINFORCE] = kSlots;
    copy->reinforceGroup_ = 0;
    auto part = std::make_shared<game::Parts>(copy);
    const auto item = material_ >= 0 ? app.items_[static_cast<size_t>(material_)] : nullptr;
    if (item) {
      part->SetReinforceSlot(0, item);
      part->SetReinforceSlot(1, item);
      part->SetReinforceSlot(3, item);
    }
    app.AddStockParts(part, false);
    auto form = std::make_shared<SubForm>(SubForm::TYPE_REINFORCE_PARTS);
    form->parts_ = part;
    form->floor_ = app.hangar_->BuildFloor(game::HangarFloor::MODEL_WORKSHOP, nullptr, true, 0);
    auto& forms = game::FormManager::GetInstance();
    forms.Push(form);
    forms.ExecuteInitAndFinish();
    plan_ = form;
    // The plan's greeting hides it until its talk has been read; the bench
    // reads none.
    plan_->untilActiveHide_ = false;
    if (item && plan_->qlist1_.size() == kSlots) {
      plan_->qlist1_[2] = IntArray{material_, 0, 0};
      plan_->qlist1_[3] = IntArray{-1, 0, 0};
    }
  }
  SubForm* Plan() { return plan_.get(); }
  int32_t Material() const { return material_; }

 private:
  std::shared_ptr<SubForm> plan_;
  int32_t material_ = -1;
};

void BM_MenuDrawImprove(benchmark::State& state) {
  PlanDrawWorld world;
  SubForm* plan = world.Plan();
  if (plan == nullptr) {
    state.SkipWithError("the content has no part model");
    return;
  }
  // A flying item and a puff stand on the rows every repaint, as while the
  // player edits the plan.
  const int32_t areas = benchkit::RepaintLoop(state, *plan, [&] {
    if (plan->reinforceRemoveEffects_.empty()) {
      plan->reinforceRemoveEffects_ = {IntArray{3, 1, 0, world.Material(), 0, 0, 0, 0},
                                       IntArray{2, 0, 0, world.Material()}};
    }
    ++plan->loopCounter_;
  });
  const int32_t rows = areas == 0 ? 0 : static_cast<int32_t>(plan->qlist1_.size());
  if (rows == 0) {
    state.SkipWithError("the plan showed no slot rows");
    return;
  }
  state.counters["rows"] = static_cast<double>(rows);
  benchkit::ReportFrameLimit(state);
}
BENCHMARK(BM_MenuDrawImprove)->Unit(benchmark::kMicrosecond);

}  // namespace
