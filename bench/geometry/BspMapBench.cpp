// Speed of the grid space partition with a few thousand moving objects:
// rectangle queries (the caller-owned list and the copying form), moves
// between cells, and a linear scan of every object for comparison.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "framework/runtime/math/OrvelMath.h"
#include "framework/runtime/util/BspMap.h"

namespace {

using orvel::RectF;
using orvel::bsp::BspKey;
using orvel::bsp::BspMap;
using orvel::bsp::IBspObject;

class Body : public IBspObject {
 public:
  Body(float x, float y, float size) : rect_(x, y, size, size) {}
  bool GetBspRect(RectF& rect) const override {
    rect = rect_;
    return true;
  }
  std::optional<BspKey> GetBspKey() const override { return key_; }
  void SetBspKey(BspKey key) override { key_ = std::move(key); }

  RectF rect_;
  std::optional<BspKey> key_;
};

constexpr float kField = 4096;  // objects spread over a square of this side

struct World {
  BspMap<Body> map{64, 64};
  std::vector<std::shared_ptr<Body>> bodies;
  std::vector<RectF> queries;

  explicit World(int n) {
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> pos(0, kField);
    std::uniform_real_distribution<float> size(4, 48);
    for (int i = 0; i < n; ++i) {
      auto b = std::make_shared<Body>(pos(rng), pos(rng), size(rng));
      map.Add(b);
      bodies.push_back(b);
    }
    for (int i = 0; i < 256; ++i) queries.emplace_back(pos(rng), pos(rng), 128.0f, 128.0f);
  }
};

void BM_QueryIntoCallerList(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)));
  std::vector<std::shared_ptr<Body>> out;
  std::size_t q = 0;
  for (auto _ : state) {
    const RectF& r = w.queries[q++ % w.queries.size()];
    benchmark::DoNotOptimize(w.map.GetRange(r.X, r.Y, r.Width, r.Height, out));
  }
}
BENCHMARK(BM_QueryIntoCallerList)->Arg(1000)->Arg(4000);

void BM_QueryCopying(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)));
  std::size_t q = 0;
  for (auto _ : state) {
    const RectF& r = w.queries[q++ % w.queries.size()];
    benchmark::DoNotOptimize(w.map.GetRange(r.X, r.Y, r.Width, r.Height));
  }
}
BENCHMARK(BM_QueryCopying)->Arg(1000)->Arg(4000);

// The same candidates found by testing every object's rectangle.
void BM_LinearScan(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)));
  std::vector<Body*> out;
  std::size_t q = 0;
  for (auto _ : state) {
    const RectF& r = w.queries[q++ % w.queries.size()];
    out.clear();
    for (const auto& b : w.bodies) {
      if (orvel::OrvelMath::CheckHitRect(r, b->rect_)) out.push_back(b.get());
    }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_LinearScan)->Name("BM_QueryIntoCallerList_PeerLinearScan")->Arg(1000)->Arg(4000);
BENCHMARK(BM_LinearScan)->Name("BM_QueryCopying_PeerLinearScan")->Arg(1000)->Arg(4000);

// Every object drifts a little each frame and is updated.
void BM_MoveAll(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)));
  float step = 3;
  for (auto _ : state) {
    for (const auto& b : w.bodies) {
      b->rect_.X += step;
      w.map.Update(b);
    }
    step = -step;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MoveAll)->Arg(1000)->Arg(4000);

}  // namespace
