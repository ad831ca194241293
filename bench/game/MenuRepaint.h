#pragma once
// The repaint of one menu screen as the form manager paints it, shared by the
// menu-drawing benchmarks: the touch areas cleared, registered through the
// repaint and counted; the synthetic sprite set whose every bank is a font
// bank; and the fixed 2 ms frame limit reported beside the time as how many
// such repaints fit in it.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "bench/game/DrawWorld.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "game/core/GameView.h"
#include "game/menus/SubForm.h"
#include "tools/democontent/BankWriter.h"

namespace benchkit {

inline constexpr double kMenuFrameLimitSeconds = 0.002;

// A set of `banks` banks, each a font bank of 80 frames.
inline std::shared_ptr<orvel::ResourceManager> FontBankSet(int32_t banks = 230) {
  return BankSet(banks, democontent::bank::FontBank(80, 8, 8));
}

// Repaints `form` once an iteration with its touch areas registered on the
// game view through a surface manager, as the form stack's paint does (the
// manager's bracket also lets go of the pooled touch options the last
// repaint took), `before` run ahead of each repaint; returns the areas the
// last repaint registered.
inline int32_t RepaintLoop(benchmark::State& state, game::SubForm& form,
                           const std::function<void()>& before = {}) {
  game::GameView& view = game::GameView::GetInstance();
  orvel::SurfaceManagerBase surfaces;
  surfaces.GetSurfaceList().push_back(game::GameView::GetShared());
  orvel::Graphics g;
  g.Init();
  view.SetRegistTouch(true);
  int32_t areas = 0;
  for (auto _ : state) {
    if (before) before();
    surfaces.ClearTouchComponent();
    surfaces.BeginTouchRegist(g);
    form.Draw(g);
    surfaces.EndTouchRegist(g);
    areas = view.GetComponentLength();
  }
  view.SetRegistTouch(false);
  g.Dispose(false);
  return areas;
}

// The frame limit and how many repaints of the measured speed fit in it.
inline void ReportFrameLimit(benchmark::State& state) {
  state.counters["limit_ms"] = kMenuFrameLimitSeconds * 1000;
  state.counters["per_2ms_limit"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kMenuFrameLimitSeconds, benchmark::Counter::kIsRate);
}

}  // namespace benchkit
