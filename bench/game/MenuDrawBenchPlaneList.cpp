// Speed of one repaint of the hangar's aircraft list on the software
// device, on the window page of the special effects: the window, the
// header, six aircraft rows with their icons, pilots and effect slots, the
// footer's weapon slots and the touch areas, over a new game of the demo
// content's master data with a full hangar of twenty aircraft. Every sprite
// bank the list draws is a synthetic font bank. The limit is a fixed 2 ms a
// frame, reported beside the time as how many such repaints fit in it. A
// run whose list holds fewer than a full view or registers no rows fails.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/game/MenuRepaint.h"
#include "framework/io/resource/ResourceManager.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"

namespace {

using game::AppData;
using game::SubForm;

constexpr int32_t kPlanes = 20;
constexpr int32_t kSpecialPage = 5;

class PlaneListDrawWorld : public benchkit::DrawWorld {
 public:
  PlaneListDrawWorld() : DrawWorld("skybase-menu-draw-plane-list-bench", Loop::kFrameLoop) {
    AppData& app = AppData::GetInstance();
    app.resCom_ = benchkit::FontBankSet();
    app.resGame_ = benchkit::FontBankSet();
    std::shared_ptr<game::AirplaneData> model;
    for (int32_t i = 0; i < app.airplaneData_.Length() && !model; ++i) model = app.airplaneData_[i];
    app.airplanes_.clear();
    for (int32_t i = 0; model && i < kPlanes; ++i) app.airplanes_.push_back(std::make_shared<game::Airplane>(model));
    list_ = Open(SubForm::TYPE_AIRPLANE_LIST);
    // A screen shows from its first update on; the bench runs none.
    list_->untilActiveHide_ = false;
    list_->page_ = kSpecialPage;
    list_->select_ = 2;
  }
  SubForm& List() { return *list_; }

 private:
  std::shared_ptr<SubForm> list_;
};

void BM_MenuDrawPlaneList(benchmark::State& state) {
  PlaneListDrawWorld world;
  SubForm& list = world.List();
  const int32_t areas = benchkit::RepaintLoop(state, list);
  const int32_t rows = list.list1_.IsNull() ? 0 : list.list1_.Length();
  const bool specialPage = !list.tabs_.IsNull() && list.page_ < list.tabs_.Length() &&
                           list.tabs_[list.page_] == SubForm::PLANELISTPAGE_SPECIAL;
  if (rows < SubForm::SHOW_PLANE_H || areas == 0 || !specialPage) {
    state.SkipWithError("the list held less than a full view, registered no rows or left the effects page");
    return;
  }
  state.counters["rows"] = static_cast<double>(rows);
  benchkit::ReportFrameLimit(state);
}
BENCHMARK(BM_MenuDrawPlaneList)->Unit(benchmark::kMicrosecond);

}  // namespace
