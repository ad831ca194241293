// The busiest kind of frame the game draws, through Graphics at 3x scale
// into a 720x840 screen (the 240x280 design viewport): 3000 pieces of mixed
// materials (sprites from an opaque sheet and a translucent sheet, additive
// sprites, opaque and translucent rectangles), batched in the GL render
// bracket and drawn at once. The peer draws the same pieces straight through
// the render device: one draw call per kind of piece, in the order the batch
// draws them, with the shaders the drawing layer draws that kind with, so
// that the ratio is what the drawing layer's batching costs over the fill.
// The peer keeps the frame's counts, sizes and places, each piece one depth
// step nearer than the one before as the batch places them, and the depth
// clear the batch ends with.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/host/Component.h"
#include "engine/host/FrameLoop.h"
#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/MaterialManager.h"

namespace {

using orvel::Graphics;

constexpr int kPieces = 3000;
constexpr int kW = 720, kH = 840;
constexpr float kScale = 300;

enum class Kind { OpaqueSprite, TransSprite, AddSprite, Rect, TransRect };

struct Piece {
  Kind kind;
  float x, y;
  int32_t sx, sy, size;
  int32_t color;
};

const std::vector<Piece>& Scene() {
  static const std::vector<Piece> scene = [] {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> px(-8, 236), py(-8, 276);
    std::uniform_int_distribution<int> cell(0, 7), channel(0, 255), kind(0, 19), size(0, 1);
    std::vector<Piece> s;
    for (int i = 0; i < kPieces; ++i) {
      const int k = kind(rng);
      // 8 in 20 opaque sprites, 5 translucent, 2 additive, 3 rectangles, 2 translucent rectangles.
      const Kind what = k < 8 ? Kind::OpaqueSprite : k < 13 ? Kind::TransSprite : k < 15 ? Kind::AddSprite
                                                   : k < 18 ? Kind::Rect : Kind::TransRect;
      const int32_t alpha = what == Kind::TransRect ? 128 : 255;
      s.push_back({what, px(rng), py(rng), cell(rng) * 16, cell(rng) * 16, size(rng) == 0 ? 16 : 12,
                   Graphics::GetColorOfRGB(channel(rng), channel(rng), channel(rng), alpha)});
    }
    return s;
  }();
  return scene;
}

// A 128 x 128 sheet of 16 x 16 cells; translucent sheets have discs with a
// half-transparent rim.
std::shared_ptr<engine::Texture2D> Sheet(bool translucent) {
  auto t = std::make_shared<engine::Texture2D>(128, 128);
  std::vector<engine::Color32> px(128 * 128);
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      const float dx = static_cast<float>(x % 16) - 7.5f, dy = static_cast<float>(y % 16) - 7.5f;
      const float d = dx * dx + dy * dy;
      const uint8_t a = !translucent ? 255 : d < 36 ? 255 : d < 64 ? 128 : 0;
      px[static_cast<size_t>(y * 128 + x)] = {uint8_t(x * 2), uint8_t(y * 2), 160, a};
    }
  }
  t->SetPixels32(px);
  t->SetFilterMode(engine::FilterMode::Point);
  t->SetWrapMode(engine::TextureWrapMode::Clamp);
  return t;
}

// The engine's screen at 720 x 840 for the length of a run.
struct Screen {
  engine::Component app;
  engine::FrameLoop loop{app, [](const std::string&) {}};
  Screen() {
    loop.BeginRun(kW, kH);
    engine::RenderDevice::ResetForTest();
    Graphics::InitGUIGroup();
  }
  ~Screen() { loop.EndRun(); }
};

void DrawScene(Graphics& g, const std::shared_ptr<orvel::Image>& opaque, const std::shared_ptr<orvel::Image>& trans) {
  for (const Piece& p : Scene()) {
    switch (p.kind) {
      case Kind::OpaqueSprite: g.DrawImage(opaque, p.x, p.y, p.sx, p.sy, p.size, p.size); break;
      case Kind::TransSprite: g.DrawImage(trans, p.x, p.y, p.sx, p.sy, p.size, p.size); break;
      case Kind::AddSprite:
        g.PushRenderMode(Graphics::OP_ADD, 255, 255);
        g.DrawImage(trans, p.x, p.y, p.sx, p.sy, p.size, p.size);
        g.PopRenderMode();
        break;
      case Kind::Rect:
      case Kind::TransRect:
        g.FillRect(p.x, p.y, static_cast<float>(p.size), static_cast<float>(p.size), p.color);
        break;
    }
  }
}

// The sheets as images and a Graphics to draw the scene with.
struct Frame {
  std::shared_ptr<orvel::Image> opaque = std::make_shared<orvel::Image>(Sheet(false));
  std::shared_ptr<orvel::Image> trans = std::make_shared<orvel::Image>(Sheet(true));
  Graphics g;
  Frame() {
    orvel::MaterialManager::ResetForTest();
    opaque->SetAlphaType(orvel::Image::ALPHATYPE_OPAQUE);
    trans->SetAlphaType(orvel::Image::ALPHATYPE_TRANSPARENT);
    g.Init();
  }
  ~Frame() {
    g.Dispose(false);
    orvel::MaterialManager::ResetForTest();
  }
  void Draw(bool batched) {
    g.ResetRender();
    g.Scale(kScale);
    if (batched) g.BeginGLRender(true);
    DrawScene(g, opaque, trans);
    if (batched) g.EndGLRender(false);
  }
};

void spriteFrame(benchmark::State& state, bool batched) {
  const Screen screen;
  Frame frame;
  for (auto _ : state) frame.Draw(batched);
  state.SetItemsProcessed(state.iterations() * kPieces);
}

void BM_SpriteFrameBatched(benchmark::State& state) { spriteFrame(state, true); }
void BM_SpriteFrameImmediate(benchmark::State& state) { spriteFrame(state, false); }

// One draw call of the peer: the pieces of one kind as quads, with the
// shader the batched frame draws them with.
struct PeerCall {
  Kind kind;
  const char* shader;
  bool opaqueSheet;
  std::vector<engine::Vertex> quads;
  std::unique_ptr<engine::Material> material;
};

// The same pieces straight to the device, one call per kind in the batch's
// order: opaque rectangles, opaque sprites, additive sprites, translucent
// rectangles, translucent sprites. The shaders are those a frame drawn
// through Graphics compiled, so each kind keeps its blend, depth and texture
// stage; each piece lies one depth step nearer than the piece before it, as
// in the batch, so that opaque pieces hide the translucent ones they cover
// in the scene's order.
void BM_SpriteFrame_PeerDevicePieces(benchmark::State& state) {
  const Screen screen;
  {
    // Compiles and registers the drawing layer's shaders of this frame.
    Frame frame;
    frame.Draw(true);
  }
  engine::RenderDevice& d = engine::RenderDevice::Instance();
  std::vector<PeerCall> calls;
  calls.push_back({Kind::Rect, "Orvel/Shape", false, {}, nullptr});
  calls.push_back({Kind::OpaqueSprite, "Orvel/Unc/Texture-Opaque", true, {}, nullptr});
  calls.push_back({Kind::AddSprite, "Orvel/Texture-Add1-Trans", false, {}, nullptr});
  calls.push_back({Kind::TransRect, "Orvel/Shape-Trans", false, {}, nullptr});
  calls.push_back({Kind::TransSprite, "Orvel/Unc/Texture-Trans", false, {}, nullptr});
  const auto opaqueSheet = Sheet(false), transSheet = Sheet(true);
  const float k = kScale / 100, screenH = static_cast<float>(d.GetScreenHeight());
  for (PeerCall& c : calls) {
    const auto shader = engine::Shader::Find(sys::String(c.shader));
    if (!shader) {
      state.SkipWithError((std::string("the frame drew with no shader ") + c.shader).c_str());
      return;
    }
    c.material = std::make_unique<engine::Material>(shader);
    c.material->SetMainTexture(c.opaqueSheet ? opaqueSheet : transSheet);
    // Each piece one step nearer than the one before it, as in the batch.
    float z = 0;
    for (const Piece& p : Scene()) {
      z += 1;
      if (p.kind != c.kind) continue;
      const auto size = static_cast<float>(p.size);
      const float l = p.x * k, r = (p.x + size) * k, t = screenH - p.y * k, b = screenH - (p.y + size) * k;
      const float u0 = static_cast<float>(p.sx) / 128, u1 = (static_cast<float>(p.sx) + size) / 128;
      const float v1 = 1 - static_cast<float>(p.sy) / 128, v0 = 1 - (static_cast<float>(p.sy) + size) / 128;
      const bool shape = p.kind == Kind::Rect || p.kind == Kind::TransRect;
      const Graphics::ARGB argb = Graphics::GetColorElements(p.color);
      auto unit = [](int32_t v) { return static_cast<float>(v) / 255; };
      const engine::Color color =
          shape ? engine::Color(unit(argb.R), unit(argb.G), unit(argb.B), unit(argb.A)) : engine::Color(1, 1, 1, 1);
      c.quads.push_back({{l, t, z}, color, {u0, v1}});
      c.quads.push_back({{r, t, z}, color, {u1, v1}});
      c.quads.push_back({{r, b, z}, color, {u1, v0}});
      c.quads.push_back({{l, b, z}, color, {u0, v0}});
    }
  }
  for (auto _ : state) {
    // The batch clears the depths it drew with; so does the peer.
    d.Clear(true, false, engine::Color(0, 0, 0, 0));
    d.PushMatrix();
    d.LoadPixelMatrix();
    for (const PeerCall& c : calls) {
      c.material->SetPass(0);
      d.DrawQuads(c.quads);
    }
    d.PopMatrix();
  }
  state.SetItemsProcessed(state.iterations() * kPieces);
}

}  // namespace

BENCHMARK(BM_SpriteFrameBatched)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpriteFrameImmediate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpriteFrame_PeerDevicePieces)->Name("BM_SpriteFrameBatched_PeerDevicePieces")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpriteFrame_PeerDevicePieces)->Name("BM_SpriteFrameImmediate_PeerDevicePieces")->Unit(benchmark::kMillisecond);
