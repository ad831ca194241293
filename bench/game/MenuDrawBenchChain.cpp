// The screens of the draw chain's later links, on the software device:
//
// BM_ScreensOpenAndClose opens 100 screens a round, each as its opener makes
// it (MenuWorld::Make), over the base's form, runs three frames of each (an
// update, pushed screens set up and popped ones finished, a repaint) and
// closes everything over the base again. The types cycle through the
// floors and building grid, the part effects and paint, the sortie plans,
// training and lunch, the rewards, technologies, belongings, mercenaries,
// the team's registration and emblems, the lottery, the town, the analysis
// and the team's information. The limit is the baseline: after a first
// round that fills the caches a screen may keep for the next one (laid out
// texts, fighters drawn), the rounds that follow leave the live textures
// (pictures and render targets) and the heap in use where they found them;
// `textures_left` and `heap_left_bytes` are what the measured rounds left
// (glibc's count of the bytes in use), and a run that left a texture or
// more than `heap_slack_bytes` fails.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/game/BenchMain.h"
#include "bench/game/DrawWorld.h"
#include "bench/game/MenuRepaint.h"
#include "bench/game/MenuWorld.h"
#include "engine/render/Texture.h"
#include "framework/graphics/Graphics.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/menus/SubForm.h"

namespace {

using game::AppData;
using game::SubForm;

constexpr int32_t kScreens = 100;
constexpr int32_t kFrames = 3;
// What the allocator's own book-keeping may move between two counts.
constexpr int64_t kHeapSlack = 4096;

// The later links' types, in the chain's order.
const std::vector<int32_t> kTypes = {70, 71, 72, 74, 75, 77, 78, 43, 79,  81,  83,  84,  85,  89,  105,
                                     90, 91, 92, 94, 95, 96, 204, 101, 102, 103, 104, 106, 107, 108, 110, 111};

class ChainWorld : public benchkit::DrawWorld {
 public:
  ChainWorld() : DrawWorld("skybase-menu-draw-chain-bench") {
    AppData& app = AppData::GetInstance();
    app.save_->lngs[AppData::SAVEL_FLAG] |= AppData::FLAG_YARROW;
    Packs();
  }
  // Every pack the screens draw from a set of font banks.
  static void Packs() {
    AppData& app = AppData::GetInstance();
    for (auto* res : {&app.resCom_, &app.resGame_, &app.resAirplane_, &app.resParts_, &app.resBody_,
                      &app.resResident_, &app.resLobby_, &app.resBattle_, &app.resHead_, &app.resLottery_}) {
      *res = benchkit::FontBankSet();
    }
  }
  // Opens, runs and closes one screen; false when the screens over the
  // base did not all close.
  bool Cycle(int32_t type, orvel::Graphics& g) {
    auto& forms = game::FormManager::GetInstance();
    const auto bottom = forms.GetTopForm();
    const auto form = benchkit::MenuWorld::Make(type);
    forms.Push(form ? form : std::make_shared<SubForm>(type));
    forms.ExecuteInitAndFinish();
    for (int32_t i = 0; i < kFrames; ++i) {
      if (const auto top = forms.GetTopForm(); top && top != bottom) top->Update();
      forms.ExecuteInitAndFinish();
      forms.Draw(g);
    }
    for (int32_t i = 0; i < 16 && forms.GetTopForm() != bottom; ++i) {
      forms.Pop(forms.GetTopForm());
      forms.ExecuteInitAndFinish();
    }
    return forms.GetTopForm() == bottom;
  }
  bool Round(orvel::Graphics& g) {
    for (int32_t i = 0; i < kScreens; ++i) {
      if (!Cycle(kTypes[static_cast<size_t>(i) % kTypes.size()], g)) return false;
    }
    return true;
  }
};

benchkit::LateWorld<ChainWorld> gWorld;

int64_t HeapInUse() { return static_cast<int64_t>(mallinfo2().uordblks); }

void BM_ScreensOpenAndClose(benchmark::State& state) {
  ChainWorld& world = gWorld.Get();
  orvel::Graphics g;
  g.Init();
  if (!world.Round(g)) {
    state.SkipWithError("a screen left others open over the base");
    return;
  }
  const int64_t textures = engine::Texture::LiveCount();
  const int64_t heap = HeapInUse();
  bool closed = true;
  for (auto _ : state) closed = closed && world.Round(g);
  const int64_t texturesLeft = engine::Texture::LiveCount() - textures;
  const int64_t heapLeft = HeapInUse() - heap;
  g.Dispose(false);
  state.counters["screens_per_round"] = kScreens;
  state.counters["textures_left"] = static_cast<double>(texturesLeft);
  state.counters["heap_left_bytes"] = static_cast<double>(heapLeft);
  state.counters["heap_slack_bytes"] = kHeapSlack;
  if (!closed) {
    state.SkipWithError("a screen left others open over the base");
  } else if (texturesLeft != 0) {
    state.SkipWithError("the screens left textures alive");
  } else if (heapLeft > kHeapSlack) {
    state.SkipWithError("the screens left the heap above its baseline");
  }
}

}  // namespace

BENCHMARK(BM_ScreensOpenAndClose)->Unit(benchmark::kMillisecond);
