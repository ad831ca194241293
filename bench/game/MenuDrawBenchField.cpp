// Speed of one repaint of a field's stage list on the software device: the
// window, the field bar, the route of points with its dots and level labels,
// the info box with the stage's name, the mini map's frame and picture, the
// figures and the command line with its touch areas, drawn over a new game
// of the demo content's master data. Every sprite bank the list draws is a
// synthetic font bank. The limit is a fixed 2 ms a frame, reported beside
// the time as how many such repaints fit in it. A run whose list showed no
// stage or registered no touch area fails.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "bench/game/MenuRepaint.h"
#include "framework/io/resource/ResourceManager.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/menus/SubForm.h"

namespace {

using game::AppData;
using game::SubForm;


class FieldDrawWorld : public benchkit::DrawWorld {
 public:
  FieldDrawWorld() : DrawWorld("skybase-menu-draw-field-bench", Loop::kFrameLoop) {
    AppData& app = AppData::GetInstance();
    app.resCom_ = benchkit::FontBankSet();
    app.resGame_ = benchkit::FontBankSet();
    app.resMapChip_ = benchkit::FontBankSet();
    app.resResident_ = benchkit::FontBankSet();
    // The command line's pilots would need the body packs.
    app.sortiePilots_ = {};
    auto list = std::make_shared<SubForm>(SubForm::TYPE_STAGE_SELECT);
    list->area_ = app.areaData_.IsNull() || app.areaData_.Length() == 0 ? nullptr : app.areaData_[0];
    auto& forms = game::FormManager::GetInstance();
    forms.Push(list);
    forms.ExecuteInitAndFinish();
    // A screen opened hides until its first update; the bench runs none.
    list->untilActiveHide_ = false;
    list_ = list;
  }
  SubForm& List() { return *list_; }

 private:
  std::shared_ptr<SubForm> list_;
};

void BM_MenuDrawField(benchmark::State& state) {
  FieldDrawWorld world;
  SubForm& list = world.List();
  const int32_t areas = benchkit::RepaintLoop(state, list);
  const int32_t stages = list.list1_.IsNull() ? 0 : list.list1_.Length();
  if (stages == 0 || areas == 0) {
    state.SkipWithError(("the list showed no stage or registered no touch area: " + std::to_string(stages) + " " + std::to_string(areas)).c_str());
    return;
  }
  state.counters["stages"] = static_cast<double>(stages);
  benchkit::ReportFrameLimit(state);
}
BENCHMARK(BM_MenuDrawField)->Unit(benchmark::kMicrosecond);

}  // namespace
