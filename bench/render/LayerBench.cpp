// The frame budget: full-screen alpha layers into a 720x1280 target, as a
// game draws backgrounds, overlays and fades. Three kinds of layer: plain
// (one texel per pixel), tinted (the same with a tint colour) and bilinear
// (a 240x427 texture magnified three times with bilinear filtering). Every
// texel of a layer is translucent, so every pixel is blended. pixman
// compositing the same layer (premultiplied, with a component-alpha solid
// mask for the tint and a bilinear scale transform for the magnified one) is
// the peer of each device run; the device runs with 1, 2 and 4 row bands.
// The counter layers_per_frame is the number of such layers that fit into
// one 16.7 ms frame.

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <memory>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace {

using namespace engine;

constexpr int kW = 720, kH = 1280;
constexpr int kSmallW = 240, kSmallH = 427;  // magnified 3x: 720 x 1281, cut to the target
constexpr int kLayers = 4;                   // layers per iteration
constexpr double kFrameSeconds = 0.0167;

enum class Kind { Plain, Tinted, Bilinear };

const Color kTint(0.8f, 0.6f, 1.0f, 0.9f);

// Translucent texels whose alpha changes from pixel to pixel (1 .. 254), so
// no group of pixels is all transparent or all opaque.
std::vector<Color32> LayerPixels(int w, int h) {
  std::vector<Color32> px(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t a = uint8_t(1 + (x * 7 + y * 13) % 254);
      px[size_t(y) * w + x] = {uint8_t(x), uint8_t(y), uint8_t(x ^ y), a};
    }
  return px;
}

void Report(benchmark::State& state) {
  state.counters["layers_per_frame"] =
      benchmark::Counter(double(state.iterations()) * kLayers * kFrameSeconds, benchmark::Counter::kIsRate);
}

void DeviceLayers(benchmark::State& state, Kind kind) {
  RenderDevice dev(kW, kH);
  dev.SetBandCount(int32_t(state.range(0)));
  const bool small = kind == Kind::Bilinear;
  const int tw = small ? kSmallW : kW, th = small ? kSmallH : kH;
  auto tex = std::make_shared<Texture2D>(tw, th);
  tex->SetPixels32(LayerPixels(tw, th));
  tex->SetFilterMode(small ? FilterMode::Bilinear : FilterMode::Point);
  tex->SetWrapMode(TextureWrapMode::Clamp);
  const std::shared_ptr<const Texture> layer = tex;
  const Rect rect{0, 0, float(kW), float(small ? 3 * kSmallH : kH)};
  const Color tint = kind == Kind::Tinted ? kTint : Color(1, 1, 1, 1);
  dev.Clear(true, true, Color(0.2f, 0.3f, 0.4f, 1));
  for (auto _ : state) {
    for (int k = 0; k < kLayers; ++k) dev.DrawTexture(rect, layer, Rect{0, 0, 1, 1}, tint, true);
    benchmark::DoNotOptimize(dev.GetScreen()->Data());
  }
  Report(state);
}

uint32_t Premultiplied(Color32 c) {
  auto pm = [&](uint8_t v) { return uint32_t((v * c.a + 127) / 255); };
  return (uint32_t(c.a) << 24) | (pm(c.r) << 16) | (pm(c.g) << 8) | pm(c.b);
}

void PixmanLayers(benchmark::State& state, Kind kind) {
  std::vector<uint32_t> dstBits(size_t(kW) * kH, 0xFF334C66u);
  const bool small = kind == Kind::Bilinear;
  const int tw = small ? kSmallW : kW, th = small ? kSmallH : kH;
  const auto px = LayerPixels(tw, th);
  std::vector<uint32_t> srcBits(px.size());
  for (size_t i = 0; i < px.size(); ++i) srcBits[i] = Premultiplied(px[i]);
  pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, dstBits.data(), kW * 4);
  pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, tw, th, srcBits.data(), tw * 4);
  pixman_image_t* mask = nullptr;
  if (kind == Kind::Tinted) {
    auto c16 = [](float v) { return uint16_t(v * 65535.0f + 0.5f); };
    const pixman_color_t tint{c16(kTint.r), c16(kTint.g), c16(kTint.b), c16(kTint.a)};
    mask = pixman_image_create_solid_fill(&tint);
    pixman_image_set_component_alpha(mask, 1);
  }
  if (small) {
    pixman_transform_t t;
    pixman_transform_init_scale(&t, pixman_double_to_fixed(1.0 / 3.0), pixman_double_to_fixed(1.0 / 3.0));
    pixman_image_set_transform(src, &t);
    pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);
  }
  for (auto _ : state) {
    for (int k = 0; k < kLayers; ++k) {
      pixman_image_composite32(PIXMAN_OP_OVER, src, mask, dst, 0, 0, 0, 0, 0, 0, kW, kH);
    }
    benchmark::DoNotOptimize(dstBits.data());
  }
  if (mask) pixman_image_unref(mask);
  pixman_image_unref(src);
  pixman_image_unref(dst);
  Report(state);
}

void BM_LayerPlain(benchmark::State& s) { DeviceLayers(s, Kind::Plain); }
void BM_LayerTinted(benchmark::State& s) { DeviceLayers(s, Kind::Tinted); }
void BM_LayerBilinear(benchmark::State& s) { DeviceLayers(s, Kind::Bilinear); }
void BM_LayerPixmanPlain(benchmark::State& s) { PixmanLayers(s, Kind::Plain); }
void BM_LayerPixmanTinted(benchmark::State& s) { PixmanLayers(s, Kind::Tinted); }
void BM_LayerPixmanBilinear(benchmark::State& s) { PixmanLayers(s, Kind::Bilinear); }

// The argument is the band count; pixman always runs on one thread.
BENCHMARK(BM_LayerPlain)->Arg(1)->Arg(2)->Arg(4)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayerTinted)->Arg(1)->Arg(2)->Arg(4)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayerBilinear)->Arg(1)->Arg(2)->Arg(4)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayerPixmanPlain)->Name("BM_LayerPlain_PeerPixman")->Arg(1)->Arg(2)->Arg(4)->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayerPixmanTinted)->Name("BM_LayerTinted_PeerPixman")->Arg(1)->Arg(2)->Arg(4)->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayerPixmanBilinear)->Name("BM_LayerBilinear_PeerPixman")->Arg(1)->Arg(2)->Arg(4)->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
