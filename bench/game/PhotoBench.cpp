// Speed of the soft finish of a low-grade photograph: four diagonal passes
// over the 154 x 152 pixels of the photo image. The peer is one pass of the
// plain 3 x 3 box blur over the same pixels, the usual way to soften a
// picture.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/render/RenderTypes.h"
#include "game/core/AppData.h"

namespace {

constexpr int32_t kWidth = game::AppData::PHOTO_IMAGE_WIDTH;
constexpr int32_t kHeight = game::AppData::PHOTO_IMAGE_HEIGHT;

// A photograph-like picture: bands of sky and ground with a figure in it.
sys::Array<engine::Color> Picture() {
  sys::Array<engine::Color> px(kWidth * kHeight);
  for (int32_t y = 0; y < kHeight; ++y) {
    for (int32_t x = 0; x < kWidth; ++x) {
      const bool figure = x > 50 && x < 100 && y > 40 && y < 110;
      const float band = y < kHeight / 2 ? 0.8f : 0.3f;
      px[y * kWidth + x] = figure ? engine::Color{0.9f, 0.2f, 0.1f, 1} : engine::Color{0.2f, band, 0.9f - band, 1};
    }
  }
  return px;
}

void BM_PhotoBlur(benchmark::State& state) {
  const auto source = Picture();
  sys::Array<engine::Color> px(source.Length());
  for (auto _ : state) {
    for (int32_t i = 0; i < source.Length(); ++i) px[i] = source[i];
    game::AppData::BlurPhotoPixels(px, kWidth, kHeight);
    benchmark::DoNotOptimize(px[kWidth * 60 + 60]);
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void BM_PhotoBlur_PeerBoxBlur3x3(benchmark::State& state) {
  const auto source = Picture();
  std::vector<engine::Color> in(static_cast<size_t>(source.Length()));
  std::vector<engine::Color> out(in.size());
  for (auto _ : state) {
    for (int32_t i = 0; i < source.Length(); ++i) in[static_cast<size_t>(i)] = source[i];
    for (int32_t y = 0; y < kHeight; ++y) {
      for (int32_t x = 0; x < kWidth; ++x) {
        engine::Color sum;
        int32_t n = 0;
        for (int32_t dy = -1; dy <= 1; ++dy) {
          for (int32_t dx = -1; dx <= 1; ++dx) {
            const int32_t sx = x + dx, sy = y + dy;
            if (sx < 0 || sy < 0 || sx >= kWidth || sy >= kHeight) continue;
            const auto& c = in[static_cast<size_t>(sy * kWidth + sx)];
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
            ++n;
          }
        }
        const float k = 1.0f / static_cast<float>(n);
        out[static_cast<size_t>(y * kWidth + x)] = {sum.r * k, sum.g * k, sum.b * k, sum.a * k};
      }
    }
    benchmark::DoNotOptimize(out[static_cast<size_t>(kWidth * 60 + 60)]);
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

}  // namespace

BENCHMARK(BM_PhotoBlur);
BENCHMARK(BM_PhotoBlur_PeerBoxBlur3x3);
