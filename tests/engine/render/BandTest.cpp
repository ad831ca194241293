// Draw calls cut into row bands on worker threads: every band count, with
// and without the vector loops, gives the pixels, depths and stencil values
// of the single-threaded scalar device.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/Composite.h"
#include "tests/engine/render/RandomScene.h"

namespace {

using namespace engine;

struct Setting {
  bool simd;
  int32_t bands;
  int32_t minBandPixels;  // 0: every call is banded, however small
};

std::string Name(const Setting& s) {
  return std::string(s.simd ? "vector" : "scalar") + " loops, " + std::to_string(s.bands) + " bands, calls of " +
         std::to_string(s.minBandPixels) + " pixels and more banded";
}

std::shared_ptr<RenderTexture> DrawScene(uint32_t seed, const Setting& s) {
  RenderDevice dev(16, 16);
  dev.SetSimdEnabled(s.simd);
  dev.SetBandCount(s.bands, s.minBandPixels);
  return rendertest::RandomScene(seed).Draw(dev);
}

using rendertest::Difference;

TEST(RenderBands, RandomScenesAreTheSameForEveryBandCountAndLoop) {
  const Setting kSettings[] = {
      {.simd = true, .bands = 1, .minBandPixels = 0},   {.simd = true, .bands = 2, .minBandPixels = 0},
      {.simd = false, .bands = 3, .minBandPixels = 0},  {.simd = true, .bands = 4, .minBandPixels = 0},
      {.simd = true, .bands = 7, .minBandPixels = 0},   {.simd = false, .bands = 16, .minBandPixels = 0},
      {.simd = true, .bands = 5, .minBandPixels = 600},
  };
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    const auto reference = DrawScene(seed, {.simd = false, .bands = 1, .minBandPixels = 0});
    for (const Setting& s : kSettings) {
      const auto got = DrawScene(seed, s);
      ASSERT_EQ(Difference(*got, *reference), "") << "scene " << seed << ", " << Name(s);
    }
  }
}

TEST(RenderBands, BandCountIsClampedAndOneByDefault) {
  RenderDevice dev(8, 8);
  EXPECT_EQ(dev.GetBandCount(), 1);
  const struct {
    int32_t set, want;
  } kCases[] = {{4, 4}, {0, 1}, {-3, 1}, {RenderDevice::kMaxBands + 5, RenderDevice::kMaxBands}, {1, 1}};
  for (const auto& c : kCases) {
    dev.SetBandCount(c.set);
    EXPECT_EQ(dev.GetBandCount(), c.want) << "set " << c.set;
  }
}

// A full-screen layer over a tall target with many bands: every row of the
// layer is drawn exactly once, band borders included.
TEST(RenderBands, EveryRowOfALargeLayerIsDrawnOnceWhateverTheBands) {
  constexpr int32_t kW = 37, kH = 203;
  auto tex = std::make_shared<Texture2D>(kW, kH);
  std::vector<Color32> px(size_t(kW) * kH);
  for (int32_t y = 0; y < kH; ++y)
    for (int32_t x = 0; x < kW; ++x) px[size_t(y) * kW + x] = {uint8_t(x * 5), uint8_t(y), uint8_t(x ^ y), 128};
  tex->SetPixels32(px);
  tex->SetFilterMode(FilterMode::Point);
  const std::shared_ptr<const Texture> layer = tex;
  for (int32_t bands : {1, 2, 3, 8, 16}) {
    RenderDevice dev(kW, kH);
    dev.SetBandCount(bands, 0);
    dev.Clear(true, true, Color(0, 0, 0, 1));
    // Twice: a row drawn once blends to half the texel, twice to three
    // quarters, so a row left out or drawn by two bands shows.
    for (int k = 0; k < 2; ++k) {
      dev.DrawTexture(Rect{0, 0, float(kW), float(kH)}, layer, Rect{0, 0, 1, 1}, Color(1, 1, 1, 1), true);
    }
    long bad = 0;
    const Color32* got = dev.GetScreen()->Data();
    for (size_t i = 0; i < px.size(); ++i) {
      const Color32 once = detail::BlendStandard(px[i], {0, 0, 0, 255});
      bad += !(got[i] == detail::BlendStandard(px[i], once));
    }
    EXPECT_EQ(bad, 0) << bands << " bands";
  }
}

}  // namespace
