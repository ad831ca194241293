// The floor editor's scroll: one update of the editor that moves its window
// over the hangar's grid by a row (the six pictures still shown move, the
// row that comes into view is rendered), against rendering the eight
// pictures of a window anew, in the same run.
//
// The world is a new game over the demo content's master data with its
// hangar grown to eight rows of built floors, the editor opened over the
// base screen's form. A round alternates the window between rows 0 and 1;
// a run whose window did not move, or whose cache does not hold a picture
// per shown cell afterwards, fails.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <stdexcept>

#include "bench/game/BenchMain.h"
#include "bench/game/NewGameWorld.h"
#include "framework/graphics/Image.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormFloorEdit.h"

namespace {

using game::AppData;
using game::SubForm;
using Cells = SubForm::FloorEdit;

constexpr int32_t kRows = 8;

class FloorEditWorld : public benchkit::NewGameWorld {
 public:
  FloorEditWorld() : NewGameWorld("skybase-floor-edit-bench") {
    auto& hangar = *AppData::GetInstance().hangar_;
    while (hangar.floors_.Length() < kRows || hangar.GetFloorNum() < kRows * Cells::CELLS) {
      hangar.BuildFloor(game::HangarFloor::MODEL_WORKSHOP, hangar.ExpandFloor(), true, 0);
    }
    editor_ = Open(SubForm::TYPE_FLOOR_EDIT);
    editor_->Update();
  }
  std::shared_ptr<SubForm> editor_;
};

benchkit::LateWorld<FloorEditWorld> gWorld;

FloorEditWorld& World() { return gWorld.Get(); }

bool CacheFull(const SubForm& editor) {
  if (editor.floorEditImage_.size() != static_cast<size_t>(Cells::SHOW_ROWS * Cells::CELLS)) return false;
  for (const auto& picture : editor.floorEditImage_) {
    if (!picture) return false;
  }
  return true;
}

void BM_FloorEditScroll(benchmark::State& state) {
  SubForm& editor = *World().editor_;
  int64_t moves = 0;
  for (auto _ : state) {
    // The cursor on the row the window must show, so that the update keeps
    // the window there.
    const int32_t first = editor.scrollValue_ == 0 ? 1 : 0;
    editor.select_ = first == 1 ? Cells::SHOW_ROWS : 0;
    editor.scrollValue_ = first;
    benchmark::DoNotOptimize(editor.Update());
    if (editor.floorEditScroll_ != first) {
      state.SkipWithError("the window did not move");
      return;
    }
    ++moves;
  }
  if (!CacheFull(editor)) {
    state.SkipWithError("a shown cell has no picture");
    return;
  }
  state.counters["scrolls"] = static_cast<double>(moves);
}

void BM_FloorEditScroll_PeerEightCells(benchmark::State& state) {
  SubForm& editor = *World().editor_;
  int64_t pictures = 0;
  for (auto _ : state) {
    for (int32_t i = 0; i < Cells::SHOW_ROWS * Cells::CELLS; ++i) {
      const auto& floor = editor.floorTable_[static_cast<size_t>(i)];
      const auto picture = Cells::RenderCell(*floor);
      benchmark::DoNotOptimize(picture.get());
      picture->Dispose();
      ++pictures;
    }
  }
  if (pictures != state.iterations() * Cells::SHOW_ROWS * Cells::CELLS) {
    state.SkipWithError("a cell was not rendered");
    return;
  }
  state.counters["pictures"] = static_cast<double>(pictures);
}

BENCHMARK(BM_FloorEditScroll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorEditScroll_PeerEightCells)->Unit(benchmark::kMicrosecond);

}  // namespace
