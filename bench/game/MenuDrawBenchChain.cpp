// The screens of the draw chain's later links, on the software device:
//
// BM_MenuDrawLotteryStage, BM_MenuDrawArenaPlan and BM_MenuDrawFloorEdit
// time one repaint, as the form stack paints it, of the lottery's stage
// (the content's first lot, its samples drawn by the screen's own worker
// and shown on the panel), the arena's preparation with its four columns
// each holding the leader and an aircraft of the hangar, and the base's
// building grid over the new game's floors. The limit is a fixed 2 ms a
// frame, reported beside each time as how many such repaints fit in it; a
// run whose screen left its waiting state unfinished, drew fewer than 20
// primitives or registered no touch area fails.
//
// BM_ScreensOpenAndClose opens 100 screens a round, each as its opener makes
// it (MenuWorld::Make), over the base's form, runs three frames of each (the
// frame begun as the application's loop begins it, an update, pushed screens
// set up and popped ones finished, a repaint) and closes everything over the
// base again, then lets two frames of the base alone pass. The types cycle
// through the floors and building grid, the part effects and paint, the
// sortie plans, training and lunch, the rewards, technologies, belongings,
// mercenaries, the team's registration and emblems, the lottery, the town,
// the analysis and the team's information. The limit is the baseline:
// after rounds that fill the caches a screen may keep for the next one
// (laid out texts), one more round leaves the live textures (pictures and
// render targets) and the heap where it found them; `textures_left` and
// `heap_left_bytes` are what it left (the bytes of the program's objects,
// counted by this program's allocation functions), and a run that left
// anything fails.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/game/BenchMain.h"
#include "bench/game/DrawWorld.h"
#include "bench/game/MenuRepaint.h"
#include "bench/game/MenuWorld.h"
#include "engine/render/Texture.h"
#include "framework/graphics/Graphics.h"
#include "game/core/AppData.h"
#include "framework/app/IApplication.h"
#include "framework/app/SurfaceManagerBase.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/data/AirplaneData.h"
#include "game/menus/SubForm.h"
#include "tests/support/TestApplication.h"
#include "game/model/Airplane.h"

namespace {

using game::AppData;
using game::SubForm;

constexpr int32_t kScreens = 100;
constexpr int32_t kFrames = 3;
constexpr int32_t kWarmRounds = 3;

// The later links' types, in the chain's order.
const std::vector<int32_t> kTypes = {70, 71, 72, 74, 75, 77, 78, 43, 79,  81,  83,  84,  85,  89,  105,
                                     90, 91, 92, 94, 95, 96, 204, 101, 102, 103, 104, 106, 107, 108, 110, 111};

class ChainWorld : public benchkit::DrawWorld {
 public:
  ChainWorld() : DrawWorld("skybase-menu-draw-chain-bench") {
    AppData& app = AppData::GetInstance();
    app.save_->lngs[AppData::SAVEL_FLAG] |= AppData::FLAG_YARROW;
    Packs();
    surfaces_.GetSurfaceList().push_back(game::GameView::GetShared());
    game::GameView::GetInstance().SetRegistTouch(true);
  }
  ~ChainWorld() { game::GameView::GetInstance().SetRegistTouch(false); }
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
      NextFrame();
      if (const auto top = forms.GetTopForm(); top && top != bottom) top->Update();
      forms.ExecuteInitAndFinish();
      // The repaint as the form stack's paint brackets it: the touch
      // options a repaint takes are let go by the next one.
      surfaces_.ClearTouchComponent();
      surfaces_.BeginTouchRegist(g);
      forms.Draw(g);
      surfaces_.EndTouchRegist(g);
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
    // Two frames of the base alone: the aircraft the last screens drew are
    // let go as the next screen's drawing lets go of those it did not use.
    NextFrame();
    NextFrame();
    AppData::GetInstance().UpdateFighterCache();
    return true;
  }
  // The next frame, as the application's frame loop begins it: the count
  // moves on and the work queued for the UI thread and the frame's update
  // runs.
  static void NextFrame() {
    orvel::IApplication& app = *orvel::IApplication::GetCurrentApp();
    orvel::IApplicationTestPeer::SetTotalFrames(app, app.GetTotalFrames() + 1);
    app.ExecuteUIMethods();
    app.ExecuteUpdateMethods();
  }

 private:
  orvel::SurfaceManagerBase surfaces_;
};

benchkit::LateWorld<ChainWorld> gWorld;

// What a repaint draws: how many primitives.
class CallCount final : public orvel::Graphics::DrawObserver {
 public:
  CallCount() : previous_(orvel::Graphics::GetDrawObserver()) { orvel::Graphics::SetDrawObserver(this); }
  ~CallCount() override { orvel::Graphics::SetDrawObserver(previous_); }
  CallCount(const CallCount&) = delete;
  CallCount& operator=(const CallCount&) = delete;
  void OnDraw(const orvel::Graphics&, const orvel::Graphics::DrawCall&) override { ++calls_; }
  int32_t Calls() const { return calls_; }

 private:
  orvel::Graphics::DrawObserver* previous_;
  int32_t calls_ = 0;
};

enum class Screen { kLotteryStage, kArenaPlan, kFloorEdit };

// The screen pushed over the base and brought to what the player sees;
// null when it did not get there.
std::shared_ptr<SubForm> OpenScreen(Screen screen) {
  AppData& app = AppData::GetInstance();
  auto& forms = game::FormManager::GetInstance();
  std::shared_ptr<SubForm> form;
  switch (screen) {
    case Screen::kLotteryStage: form = benchkit::MenuWorld::MakeLottery(SubForm::TYPE_LOTTERY); break;
    case Screen::kArenaPlan: form = std::make_shared<SubForm>(SubForm::TYPE_ARENA_PLAN); break;
    case Screen::kFloorEdit: form = std::make_shared<SubForm>(SubForm::TYPE_FLOOR_EDIT); break;
  }
  if (!form) return nullptr;
  forms.Push(form);
  forms.ExecuteInitAndFinish();
  ChainWorld::Packs();
  if (screen == Screen::kLotteryStage) {
    // The samples come from the screen's worker; the stage shows once
    // they are in.
    for (int32_t i = 0; i < 4000 && form->mode_ == 0; ++i) {
      form->Update();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (form->mode_ == 0 || form->lotSampleItems_.empty()) return nullptr;
    for (int32_t i = 0; i < 20; ++i) form->Update();
  }
  if (screen == Screen::kArenaPlan) {
    std::shared_ptr<game::AirplaneData> model;
    for (int32_t i = 0; i < app.airplaneData_.Length() && !model; ++i) model = app.airplaneData_[i];
    if (!model) return nullptr;
    form->qlist1_.clear();
    for (int32_t k = 0; k < 4; ++k) {
      auto plane = std::make_shared<game::Airplane>(model);
      plane->Regist();
      app.AddAirplane(plane);
      form->qlist1_.push_back(game::IntArray{AppData::CHARA_LEADER, static_cast<int32_t>(app.airplanes_.size()) - 1});
    }
  }
  form->Update();
  form->untilActiveHide_ = false;
  return form;
}

void RunRepaint(benchmark::State& state, Screen screen) {
  gWorld.Get();
  const std::shared_ptr<SubForm> form = OpenScreen(screen);
  if (!form) {
    state.SkipWithError("the screen never reached what the player sees");
    return;
  }
  int32_t calls = 0;
  {
    CallCount count;
    orvel::Graphics g;
    g.Init();
    form->Draw(g);
    g.Dispose(false);
    calls = count.Calls();
  }
  const int32_t areas = benchkit::RepaintLoop(state, *form);
  auto& forms = game::FormManager::GetInstance();
  forms.Pop(form);
  forms.ExecuteInitAndFinish();
  benchkit::ReportFrameLimit(state);
  state.counters["primitives"] = calls;
  state.counters["touch_areas"] = areas;
  if (calls < 20) {
    state.SkipWithError("the screen drew fewer than 20 primitives");
  } else if (areas < 1) {
    state.SkipWithError("the screen registered no touch area");
  }
}

void BM_MenuDrawLotteryStage(benchmark::State& state) { RunRepaint(state, Screen::kLotteryStage); }
void BM_MenuDrawArenaPlan(benchmark::State& state) { RunRepaint(state, Screen::kArenaPlan); }
void BM_MenuDrawFloorEdit(benchmark::State& state) { RunRepaint(state, Screen::kFloorEdit); }

// The bytes the program's own objects hold on the heap: every allocation
// through the C++ allocation functions, which this program counts (the C
// allocator's own figures also move with its per-thread arenas and caches,
// which the screens' workers use).
std::atomic<int64_t> gLiveBytes{0};

int64_t HeapInUse() { return gLiveBytes.load(); }

void BM_ScreensOpenAndClose(benchmark::State& state) {
  ChainWorld& world = gWorld.Get();
  orvel::Graphics g;
  g.Init();
  for (int32_t i = 0; i < kWarmRounds; ++i) {
    if (!world.Round(g)) {
      state.SkipWithError("a screen left others open over the base");
      return;
    }
  }
  bool closed = true;
  for (auto _ : state) closed = closed && world.Round(g);
  // One more round, counted on its own: the timing loop's own book-keeping
  // allocates beside the rounds.
  const int64_t textures = engine::Texture::LiveCount();
  const int64_t heap = HeapInUse();
  closed = closed && world.Round(g);
  const int64_t texturesLeft = engine::Texture::LiveCount() - textures;
  const int64_t heapLeft = HeapInUse() - heap;
  g.Dispose(false);
  state.counters["screens_per_round"] = kScreens;
  state.counters["textures_left"] = static_cast<double>(texturesLeft);
  state.counters["heap_left_bytes"] = static_cast<double>(heapLeft);
  if (!closed) {
    state.SkipWithError("a screen left others open over the base");
  } else if (texturesLeft != 0) {
    state.SkipWithError("the screens left textures alive");
  } else if (heapLeft != 0) {
    const std::string what = "the screens left " + std::to_string(heapLeft) + " bytes on the heap off its baseline";
    state.SkipWithError(what.c_str());
  }
}

}  // namespace

BENCHMARK(BM_MenuDrawLotteryStage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuDrawArenaPlan)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuDrawFloorEdit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScreensOpenAndClose)->Unit(benchmark::kMillisecond);

// The counted allocation functions of this program.
namespace {

void* CountedNew(std::size_t n) {
  void* p = std::malloc(n == 0 ? 1 : n);
  if (!p) throw std::bad_alloc();
  gLiveBytes.fetch_add(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
  return p;
}
void* CountedNew(std::size_t n, std::align_val_t align) {
  const auto a = static_cast<std::size_t>(align);
  void* p = std::aligned_alloc(a, (n + a - 1) / a * a);
  if (!p) throw std::bad_alloc();
  gLiveBytes.fetch_add(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
  return p;
}
void CountedDelete(void* p) noexcept {
  if (!p) return;
  gLiveBytes.fetch_sub(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}

}  // namespace

void* operator new(std::size_t n) { return CountedNew(n); }
void* operator new[](std::size_t n) { return CountedNew(n); }
void* operator new(std::size_t n, std::align_val_t a) { return CountedNew(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return CountedNew(n, a); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return CountedNew(n);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return CountedNew(n);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { CountedDelete(p); }
void operator delete[](void* p) noexcept { CountedDelete(p); }
void operator delete(void* p, std::size_t) noexcept { CountedDelete(p); }
void operator delete[](void* p, std::size_t) noexcept { CountedDelete(p); }
void operator delete(void* p, std::align_val_t) noexcept { CountedDelete(p); }
void operator delete[](void* p, std::align_val_t) noexcept { CountedDelete(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { CountedDelete(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { CountedDelete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { CountedDelete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { CountedDelete(p); }
