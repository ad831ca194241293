// Speed of one repaint's touch registration on the game view: 200 list rows
// registered with their margins, clipped and split against their colliding
// neighbours, and the pass closed. The peer registers the same 200
// rectangles as they are on a plain framework surface, the layer the view is
// built on.

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "framework/app/SurfaceBase.h"
#include "framework/graphics/Graphics.h"
#include "game/core/GameView.h"

namespace {

constexpr int32_t kRows = 20;
constexpr int32_t kColumns = 10;

// A grid of dialog rows 20 x 18 whose margins overlap their neighbours'.
std::vector<std::array<int32_t, 4>> Rows() {
  std::vector<std::array<int32_t, 4>> rows;
  for (int32_t r = 0; r < kRows; ++r) {
    for (int32_t c = 0; c < kColumns; ++c) rows.push_back({c * 24, r * 14, 20, 18});
  }
  return rows;
}

void BM_TouchRegist(benchmark::State& state) {
  game::GameView& view = game::GameView::GetInstance();
  view.SetScaleRatio(100);
  view.SetSize(240, 280);
  orvel::Graphics g;
  const auto rows = Rows();
  for (auto _ : state) {
    view.ClearTouchComponent();
    view.BeginTouchRegist(g);
    int32_t value = 0;
    for (const auto& r : rows) {
      benchmark::DoNotOptimize(game::GameView::AddTouch(g, game::GameView::ID_DLGSEL, r[0], r[1], r[2], r[3], ++value));
    }
    view.EndTouchRegist(g);
  }
  state.counters["areas"] = static_cast<double>(view.GetComponentLength());
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rows.size()));
}

void BM_TouchRegist_PeerSurfaceAdd(benchmark::State& state) {
  orvel::SurfaceBase surface;
  surface.SetSize(240, 280);
  orvel::Graphics g;
  const auto rows = Rows();
  for (auto _ : state) {
    surface.ClearTouchComponent();
    surface.BeginTouchRegist(g);
    int32_t value = 0;
    for (const auto& r : rows) {
      benchmark::DoNotOptimize(surface.AddTouchComponent(game::GameView::ID_DLGSEL, r[0], r[1], r[2], r[3], ++value));
    }
    surface.EndTouchRegist(g);
  }
  state.counters["areas"] = static_cast<double>(surface.GetComponentLength());
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rows.size()));
}

BENCHMARK(BM_TouchRegist);
BENCHMARK(BM_TouchRegist_PeerSurfaceAdd);

}  // namespace
