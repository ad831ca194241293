// A title-like frame through Graphics at 3x scale (the 180x320 design view
// on a 540x960 screen, or at 6x on 1080x1920): an opaque backdrop, a
// full-screen translucent haze, a logo, the pad (its plate and 15 keys)
// under a clip of its area, and a window (body, frame and ten list rows
// that run past its edges) under a clip of its inside, batched in the GL
// render bracket. BM_ClipFrame draws it with its clips; its peers are the
// same frame without the clips (every piece drawn whole) and pixman
// compositing the same layers at the same scale under the same clip
// rectangles on one thread (beside BM_ClipFrameComposite, the same clipped
// frame). The argument is the screen width.
// Both sides of the pixman pair sample nearest (the frame's textures are
// point-filtered); the device also tests and writes depth for each piece
// and clears what it wrote, as every batched frame does.

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/host/Component.h"
#include "engine/host/FrameLoop.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/MaterialManager.h"

namespace {

using orvel::Graphics;

constexpr int32_t kDesignW = 180, kDesignH = 320;

struct Piece {
  int layer;  // index into the frame's pictures
  float x, y;
};

struct Clip {
  float x, y, w, h;
};

// Pictures: backdrop, haze, logo, pad plate, key, window body, icon, bar.
enum Picture { kBackdrop, kHaze, kLogo, kPlate, kKey, kBody, kIcon, kBar, kPictures };
constexpr int32_t kSize[kPictures][2] = {{180, 320}, {180, 320}, {160, 60}, {180, 100},
                                         {30, 18},   {140, 120}, {16, 16},  {100, 12}};

constexpr Clip kPadClip{0, 224, 180, 96};
constexpr Clip kWindowClip{24, 84, 132, 112};

std::vector<Piece> PadPieces() {
  std::vector<Piece> p{{kPlate, 0, 220}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 5; ++c) p.push_back({kKey, 4.0f + 35.0f * c, 218.0f + 30.0f * r});
  return p;
}

std::vector<Piece> WindowPieces() {
  std::vector<Piece> p{{kBody, 20, 80}};
  // Rows scrolled by half a row: the first and last run past the clip.
  for (int r = 0; r < 10; ++r) {
    const float y = 72.0f + 14.0f * r;
    p.push_back({kIcon, 26, y});
    p.push_back({kBar, 44, y + 2});
  }
  return p;
}

// A picture of w x h: opaque, or translucent with a clear rim.
std::shared_ptr<engine::Texture2D> MakePicture(int32_t w, int32_t h, bool opaque, uint32_t seed) {
  auto t = std::make_shared<engine::Texture2D>(w, h);
  std::vector<engine::Color32> px(static_cast<size_t>(w) * h);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      const bool rim = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
      const uint8_t a = opaque ? 255 : rim ? 0 : ((x + y + seed) % 5 == 0 ? 255 : 96 + (x * 7 + y * 3) % 128);
      px[static_cast<size_t>(y) * w + x] = {uint8_t(x * 3 + seed), uint8_t(y * 2), uint8_t(seed * 40), a};
    }
  }
  t->SetPixels32(px);
  t->SetFilterMode(engine::FilterMode::Point);
  t->SetWrapMode(engine::TextureWrapMode::Clamp);
  return t;
}

std::vector<std::shared_ptr<engine::Texture2D>> Pictures() {
  std::vector<std::shared_ptr<engine::Texture2D>> p;
  for (int i = 0; i < kPictures; ++i) p.push_back(MakePicture(kSize[i][0], kSize[i][1], i == kBackdrop, uint32_t(i)));
  return p;
}

struct Screen {
  engine::Component app;
  engine::FrameLoop loop{app, [](const std::string&) {}};
  Screen(int32_t w, int32_t h) {
    loop.BeginRun(w, h);
    engine::RenderDevice::ResetForTest();
    Graphics::InitGUIGroup();
  }
  ~Screen() { loop.EndRun(); }
};

void clipFrame(benchmark::State& state, bool clipped) {
  const auto w = static_cast<int32_t>(state.range(0)), h = w * kDesignH / kDesignW;
  const Screen screen(w, h);
  orvel::MaterialManager::ResetForTest();
  std::vector<std::shared_ptr<orvel::Image>> images;
  for (const auto& t : Pictures()) {
    images.push_back(std::make_shared<orvel::Image>(t));
    images.back()->SetAlphaType(images.size() == 1 ? orvel::Image::ALPHATYPE_OPAQUE
                                                   : orvel::Image::ALPHATYPE_TRANSPARENT);
  }
  const std::vector<Piece> pad = PadPieces(), window = WindowPieces();
  Graphics g;
  g.Init();
  auto draw = [&](const std::vector<Piece>& pieces) {
    for (const Piece& p : pieces) g.DrawImage(images[size_t(p.layer)], p.x, p.y);
  };
  for (auto _ : state) {
    g.ResetRender();
    g.Scale(100.0f * static_cast<float>(w) / kDesignW);
    g.BeginGLRender(true);
    draw({{kBackdrop, 0, 0}, {kHaze, 0, 0}, {kLogo, 10, 30}});
    if (clipped) g.SetClip(kPadClip.x, kPadClip.y, kPadClip.w, kPadClip.h);
    draw(pad);
    if (clipped) g.SetClip(kWindowClip.x, kWindowClip.y, kWindowClip.w, kWindowClip.h);
    draw(window);
    if (clipped) g.ClearClip();
    g.EndGLRender(false);
  }
  g.Dispose(false);
  orvel::MaterialManager::ResetForTest();
}

void BM_ClipFrame(benchmark::State& state) { clipFrame(state, true); }
void BM_ClipFrame_PeerUnclipped(benchmark::State& state) { clipFrame(state, false); }

// pixman: premultiplied copies of the same pictures, scaled by nearest
// sampling, composited over the screen (the backdrop copied), with the
// destination's clip region set to each clip rectangle.
void BM_ClipFrame_PeerPixman(benchmark::State& state) {
  const auto w = static_cast<int32_t>(state.range(0)), h = w * kDesignH / kDesignW;
  const double scale = static_cast<double>(w) / kDesignW;
  std::vector<uint32_t> dstBits(static_cast<size_t>(w) * h);
  pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, dstBits.data(), w * 4);
  std::vector<std::vector<uint32_t>> bits;
  std::vector<pixman_image_t*> src;
  for (const auto& t : Pictures()) {
    const int32_t tw = t->GetWidth(), th = t->GetHeight();
    std::vector<uint32_t> b(static_cast<size_t>(tw) * th);
    const auto px = t->GetPixels32();
    for (size_t i = 0; i < b.size(); ++i) {
      const engine::Color32 c = px[i];
      auto pm = [&c](uint8_t v) { return uint32_t(v) * c.a / 255; };
      b[i] = uint32_t(c.a) << 24 | pm(c.r) << 16 | pm(c.g) << 8 | pm(c.b);
    }
    bits.push_back(std::move(b));
    pixman_image_t* s = pixman_image_create_bits(PIXMAN_a8r8g8b8, tw, th, bits.back().data(), tw * 4);
    pixman_transform_t tr;
    pixman_transform_init_scale(&tr, pixman_double_to_fixed(1.0 / scale), pixman_double_to_fixed(1.0 / scale));
    pixman_image_set_transform(s, &tr);
    pixman_image_set_filter(s, PIXMAN_FILTER_NEAREST, nullptr, 0);
    src.push_back(s);
  }
  auto composite = [&](const Piece& p, pixman_op_t op) {
    const auto x = static_cast<int32_t>(p.x * scale), y = static_cast<int32_t>(p.y * scale);
    const auto pw = static_cast<int32_t>(kSize[p.layer][0] * scale);
    const auto ph = static_cast<int32_t>(kSize[p.layer][1] * scale);
    pixman_image_composite32(op, src[size_t(p.layer)], nullptr, dst, 0, 0, 0, 0, x, y, pw, ph);
  };
  auto clipTo = [&](const Clip& c) {
    pixman_region32_t r;
    pixman_region32_init_rect(&r, static_cast<int32_t>(c.x * scale), static_cast<int32_t>(c.y * scale),
                              static_cast<uint32_t>(c.w * scale), static_cast<uint32_t>(c.h * scale));
    pixman_image_set_clip_region32(dst, &r);
    pixman_region32_fini(&r);
  };
  const std::vector<Piece> pad = PadPieces(), window = WindowPieces();
  for (auto _ : state) {
    pixman_image_set_clip_region32(dst, nullptr);
    composite({kBackdrop, 0, 0}, PIXMAN_OP_SRC);
    composite({kHaze, 0, 0}, PIXMAN_OP_OVER);
    composite({kLogo, 10, 30}, PIXMAN_OP_OVER);
    clipTo(kPadClip);
    for (const Piece& p : pad) composite(p, PIXMAN_OP_OVER);
    clipTo(kWindowClip);
    for (const Piece& p : window) composite(p, PIXMAN_OP_OVER);
    benchmark::DoNotOptimize(dstBits.data());
  }
  for (pixman_image_t* s : src) pixman_image_unref(s);
  pixman_image_unref(dst);
}

}  // namespace

// One peer per name (scripts/bench.sh): the clipped frame is registered
// twice, beside each peer.
BENCHMARK(BM_ClipFrame)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClipFrame_PeerUnclipped)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClipFrame)->Name("BM_ClipFrameComposite")->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClipFrame_PeerPixman)
    ->Name("BM_ClipFrameComposite_PeerPixman")
    ->Arg(540)
    ->Arg(1080)
    ->Unit(benchmark::kMillisecond);
