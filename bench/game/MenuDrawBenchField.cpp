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

#include "bench/game/DrawWorld.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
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
  return benchkit::BankSet(kBanks, democontent::bank::FontBank(80, 8, 8));
}

class FieldDrawWorld : public benchkit::DrawWorld {
 public:
  FieldDrawWorld() : DrawWorld("skybase-menu-draw-field-bench", Loop::kFrameLoop) {
    AppData& app = AppData::GetInstance();
    app.resCom_ = FontSet();
    app.resGame_ = FontSet();
    app.resMapChip_ = FontSet();
    app.resResident_ = FontSet();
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
  GameView& view = GameView::GetInstance();
  orvel::Graphics g;
  g.Init();
  // The repaint registers its touch areas as the form manager's does.
  view.SetRegistTouch(true);
  int32_t areas = 0;
  for (auto _ : state) {
    view.ClearTouchComponent();
    view.BeginTouchRegist(g);
    list.Draw(g);
    view.EndTouchRegist(g);
    areas = view.GetComponentLength();
  }
  view.SetRegistTouch(false);
  g.Dispose(false);
  const int32_t stages = list.list1_.IsNull() ? 0 : list.list1_.Length();
  if (stages == 0 || areas == 0) {
    state.SkipWithError(("the list showed no stage or registered no touch area: " + std::to_string(stages) + " " + std::to_string(areas)).c_str());
    return;
  }
  state.counters["stages"] = static_cast<double>(stages);
  state.counters["limit_ms"] = kLimitSeconds * 1000;
  state.counters["per_2ms_limit"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kLimitSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MenuDrawField)->Unit(benchmark::kMicrosecond);

}  // namespace
