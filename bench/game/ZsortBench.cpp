// Speed of the depth lists.
//
// BM_Zsort: one sort of 2,000 records with 0, 20, 100 and 300 registered
// floor outlines: the resolver runs on every sort. The peer is the bare sort
// of the same records with the resolver switched off, the layer the
// resolver feeds. 600 and 1,200 outlines on the same 240 x 600 floor and
// records show the growth where the outlines crowd one floor.
//
// BM_ZsortSpread: the same walls and records at a fixed density: 300, 600,
// 1,200 and 2,400 outlines, 20 records to every 3 of them, on a floor whose
// width and depth both grow with the square root of the count (300 outlines
// take BM_Zsort's floor), as a larger base does. The peer is again the bare
// sort of the same records.
//
// Neither scene can grow slower than the square of the outlines. An
// outline's domain is an unbounded wedge (or top-view quadrant) behind it,
// so it is decided against every outline standing in it however far apart
// they are, and the solve visits every reference it records. About nine
// pairs in ten are decided in both scenes at every size: the crowding is
// not the cause. The counters show it: refs_per_outline, the mean length of
// the objects' reference lists, grows with the count, and time_per_outline
// with it.
//
// BM_ZsortKeys: the sort alone of 500, 2,000 and 5,000 records without
// outlines, against std::stable_sort of the same depths carrying their
// positions: the standard way to order by depth keeping insertion order.
// Both make their input with the clock stopped.
//
// BM_ZsortDraw: a frame's list of 500, 2,000 and 5,000 sprite records
// (16 x 16 pieces of a translucent sheet, one in four drawn half
// transparent) sorted and drawn through Graphics at 3x scale on a
// 720 x 1280 phone screen of the software render device. The peer orders
// the same depths with std::stable_sort and draws the same sprites in that
// order straight through Graphics (the same pieces, places and render
// modes): the raw sprite rate the list is built on, so the difference is
// what the list itself costs a frame, whose bound is 2 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/Component.h"
#include "engine/host/FrameLoop.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/core/AppData.h"
#include "game/core/ZExtension.h"
#include "tools/democontent/BankWriter.h"

namespace {

using game::AppData;

constexpr int32_t kRecords = 2000;
constexpr int32_t kWidth = 240, kRows = 600;

// `records` records scattered over a floor `width` wide and `rows` rows
// deep, the first `outlines` of them with a wall of slope 1/2 at their foot.
void Fill(game::AppData& app, int32_t outlines, int32_t records, int32_t width, int32_t rows) {
  app.ClearZSortObjects(0);
  uint32_t seed = 12345;
  const auto next = [&seed](int32_t n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(n));
  };
  for (int32_t i = 0; i < records; ++i) {
    const int32_t x = next(width), row = next(rows);
    const int32_t id = app.InsertGameObject(0, game::AppData::GOBJTYPE_COM, i, row * 200 + next(200), 0, 0, x, row);
    if (i < outlines) game::ZExtension::Add(0, x, row * 200, 0, 0, 20 + next(20), 2000 + next(2000), id);
  }
}

// One scene: its outlines, records and floor.
struct Scene {
  int32_t outlines, records, width, rows;
};

// The mean reference count of the outlines of the last solve.
double ReferencesPerOutline() {
  const int32_t m = game::ZExtension::ObjectSize(0);
  int64_t refs = 0;
  for (int32_t i = 0; i < m; ++i) refs += game::ZExtension::Object(0, i).referNum_;
  return m == 0 ? 0.0 : static_cast<double>(refs) / m;
}

void Run(benchmark::State& state, const Scene& scene, bool resolver) {
  game::AppData app;
  game::ZExtension::SetEnable(resolver);
  for (auto _ : state) {
    state.PauseTiming();
    Fill(app, scene.outlines, scene.records, scene.width, scene.rows);
    state.ResumeTiming();
    app.Zsort(0);
    benchmark::DoNotOptimize(app.gameObjects_[0][0][game::AppData::GOBJP_DEPTH]);
  }
  if (resolver && scene.outlines > 0) {
    state.counters["refs_per_outline"] = ReferencesPerOutline();
    state.counters["time_per_outline"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * scene.outlines,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
  game::ZExtension::SetEnable(true);
  game::ZExtension::Clear();
  state.SetItemsProcessed(state.iterations() * scene.records);
}

Scene Crowded(benchmark::State& state) { return {static_cast<int32_t>(state.range(0)), kRecords, kWidth, kRows}; }

// 20 records to every 3 outlines on a floor of 240 x 600 per 300 outlines.
Scene Spread(benchmark::State& state) {
  const auto outlines = static_cast<int32_t>(state.range(0));
  const double side = std::sqrt(outlines / 300.0);
  return {outlines, outlines * 20 / 3, static_cast<int32_t>(std::lround(kWidth * side)),
          static_cast<int32_t>(std::lround(kRows * side))};
}

void BM_Zsort(benchmark::State& state) { Run(state, Crowded(state), true); }
void BM_Zsort_PeerBareSort(benchmark::State& state) { Run(state, Crowded(state), false); }
void BM_ZsortSpread(benchmark::State& state) { Run(state, Spread(state), true); }
void BM_ZsortSpread_PeerBareSort(benchmark::State& state) { Run(state, Spread(state), false); }

BENCHMARK(BM_Zsort)->Arg(0)->Arg(20)->Arg(100)->Arg(300)->Arg(600)->Arg(1200);
BENCHMARK(BM_Zsort_PeerBareSort)->Arg(0)->Arg(20)->Arg(100)->Arg(300)->Arg(600)->Arg(1200);
BENCHMARK(BM_ZsortSpread)->Arg(300)->Arg(600)->Arg(1200)->Arg(2400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZsortSpread_PeerBareSort)->Arg(300)->Arg(600)->Arg(1200)->Arg(2400)->Unit(benchmark::kMillisecond);

// --- a frame's sprite list ---------------------------------------------------

constexpr int32_t kW = 720, kH = 1280;
constexpr float kScale = 300;
constexpr int32_t kCell = 16, kSheet = 128, kFrames = (kSheet / kCell) * (kSheet / kCell);

// One sprite record: its depth, frame, place and alpha.
struct Sprite {
  int32_t depth, frame, x, y, alpha;
};

// n sprites over the 240 x 427 design screen, depths of 600 rows with
// many equal ones, one in four at alpha 128.
std::vector<Sprite> Sprites(int32_t n) {
  uint32_t seed = 777;
  const auto next = [&seed](uint32_t m) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int32_t>((seed >> 8) % m);
  };
  std::vector<Sprite> sprites;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t x = next(240), y = next(427);
    sprites.push_back({y * 200 + next(4) * 50, next(kFrames), x, y, next(4) == 0 ? 128 : 255});
  }
  return sprites;
}

// A sheet of 16 x 16 discs with a half-transparent rim.
std::shared_ptr<orvel::Image> Sheet() {
  auto t = std::make_shared<engine::Texture2D>(kSheet, kSheet);
  std::vector<engine::Color32> px(kSheet * kSheet);
  for (int y = 0; y < kSheet; ++y) {
    for (int x = 0; x < kSheet; ++x) {
      const float dx = static_cast<float>(x % kCell) - 7.5f, dy = static_cast<float>(y % kCell) - 7.5f;
      const float d = dx * dx + dy * dy;
      const uint8_t a = d < 36 ? 255 : d < 64 ? 128 : 0;
      px[static_cast<size_t>(y * kSheet + x)] = {uint8_t(x * 2), uint8_t(y * 2), 160, a};
    }
  }
  t->SetPixels32(px);
  t->SetFilterMode(engine::FilterMode::Point);
  t->SetWrapMode(engine::TextureWrapMode::Clamp);
  auto image = std::make_shared<orvel::Image>(t);
  image->SetAlphaType(orvel::Image::ALPHATYPE_TRANSPARENT);
  return image;
}

// Frame f of the bank is the sheet's cell f, centred on the record's place.
std::shared_ptr<orvel::ResourceManager> SpriteSet() {
  auto set = std::make_shared<orvel::ResourceManager>();
  set->img = sys::Array<std::shared_ptr<orvel::Image>>{Sheet()};
  std::vector<democontent::bank::Rec> pieces;
  for (int16_t f = 0; f < kFrames; ++f) {
    auto r = democontent::bank::Img(f, -kCell / 2, -kCell / 2, kCell, kCell, 0);
    r.u = static_cast<int16_t>((f % (kSheet / kCell)) * kCell);
    r.v = static_cast<int16_t>((f / (kSheet / kCell)) * kCell);
    pieces.push_back(r);
  }
  auto bank = std::make_shared<orvel::Seb>(democontent::bank::Bank(1, kFrames, {pieces}));
  bank->SetResource(set);
  set->seb = sys::Array<std::shared_ptr<orvel::Seb>>{bank};
  return set;
}

// The software screen for the length of a run, with a frame context on it.
struct Screen {
  engine::Component host;
  engine::FrameLoop loop{host, [](const std::string&) {}};
  orvel::Graphics g;
  Screen() {
    loop.BeginRun(kW, kH);
    engine::RenderDevice::ResetForTest();
    orvel::Graphics::InitGUIGroup();
    orvel::MaterialManager::ResetForTest();
    g.Init();
    engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true);
  }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;
  ~Screen() {
    g.Dispose(false);
    orvel::MaterialManager::ResetForTest();
    loop.EndRun();
  }
  void Begin() {
    g.ResetRender();
    g.Scale(kScale);
    g.BeginGLRender(true);
  }
  void End() { g.EndGLRender(false); }
  // A run whose frames left the screen black measured nothing.
  static void CheckDrawn(benchmark::State& state) {
    const auto& screen = engine::RenderDevice::Instance().GetScreen();
    const auto* px = screen->Data();
    const size_t n = static_cast<size_t>(screen->GetWidth()) * static_cast<size_t>(screen->GetHeight());
    if (std::none_of(px, px + n, [](const engine::Color32& c) { return c.r != 0 || c.g != 0 || c.b != 0; })) {
      state.SkipWithError("nothing was drawn");
    }
  }
};

void FillSprites(AppData& app, const std::vector<Sprite>& sprites) {
  app.ClearZSortObjects(AppData::ZLIST_NORMAL);
  for (const Sprite& s : sprites) {
    app.InsertGameObject(AppData::ZLIST_NORMAL, AppData::GOBJTYPE_GAME, 0, s.depth, 0, s.frame, s.x, s.y, 0, -1, 100,
                         100, 0, 0, 0, s.alpha, 0);
  }
}

// Depths with their insertion positions, ordered by std::stable_sort.
struct Key {
  int32_t depth, index;
};

void FillKeys(std::vector<Key>& keys, const std::vector<Sprite>& sprites) {
  for (size_t i = 0; i < sprites.size(); ++i) keys[i] = {sprites[i].depth, static_cast<int32_t>(i)};
}

void SortKeys(std::vector<Key>& keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.depth < b.depth; });
}

void StableSort(std::vector<Key>& keys, const std::vector<Sprite>& sprites) {
  FillKeys(keys, sprites);
  SortKeys(keys);
}

void BM_ZsortKeys(benchmark::State& state) {
  AppData app;
  const auto sprites = Sprites(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    FillSprites(app, sprites);
    state.ResumeTiming();
    app.Zsort(AppData::ZLIST_NORMAL);
    benchmark::DoNotOptimize(app.gameObjects_[0][0][AppData::GOBJP_DEPTH]);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ZsortKeys_PeerStableSort(benchmark::State& state) {
  const auto sprites = Sprites(static_cast<int32_t>(state.range(0)));
  std::vector<Key> keys(sprites.size());
  // Its input is made while the clock stands, as Zsort's is, so both pay
  // the same for stopping it.
  for (auto _ : state) {
    state.PauseTiming();
    FillKeys(keys, sprites);
    state.ResumeTiming();
    SortKeys(keys);
    benchmark::DoNotOptimize(keys.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ZsortDraw(benchmark::State& state) {
  Screen screen;
  AppData app;
  app.resGame_ = SpriteSet();
  const auto sprites = Sprites(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    FillSprites(app, sprites);
    state.ResumeTiming();
    app.Zsort(AppData::ZLIST_NORMAL);
    screen.Begin();
    app.DrawZSortObjects(screen.g, AppData::ZLIST_NORMAL, AppData::GOBJTYPEBITS_ALL, false);
    screen.End();
  }
  Screen::CheckDrawn(state);
  app.ClearZSortObjects();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ZsortDraw_PeerStableSortRawSprites(benchmark::State& state) {
  Screen screen;
  const auto set = SpriteSet();
  const auto& sheet = set->img[0];
  const auto sprites = Sprites(static_cast<int32_t>(state.range(0)));
  std::vector<Key> keys(sprites.size());
  for (auto _ : state) {
    StableSort(keys, sprites);
    screen.Begin();
    for (const Key& k : keys) {
      const Sprite& s = sprites[static_cast<size_t>(k.index)];
      const bool translucent = s.alpha != 255;
      if (translucent) screen.g.PushRenderMode(1, s.alpha, 255 - s.alpha);
      screen.g.DrawImage(sheet, static_cast<float>(s.x - kCell / 2), static_cast<float>(s.y - kCell / 2),
                         (s.frame % (kSheet / kCell)) * kCell, (s.frame / (kSheet / kCell)) * kCell, kCell, kCell);
      if (translucent) screen.g.PopRenderMode();
    }
    screen.End();
  }
  Screen::CheckDrawn(state);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_ZsortKeys)->Arg(500)->Arg(2000)->Arg(5000);
BENCHMARK(BM_ZsortKeys_PeerStableSort)->Arg(500)->Arg(2000)->Arg(5000);
BENCHMARK(BM_ZsortDraw)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZsortDraw_PeerStableSortRawSprites)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
