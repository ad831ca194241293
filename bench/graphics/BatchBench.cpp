// A busy frame of the game's kind through Graphics at 3x scale (3000 small
// shapes of mixed materials: opaque and translucent colours, rectangles and
// triangles), batched in the GL render bracket and drawn at once, against
// the render device filling the same rectangles raw (one pass, immediate
// quads): the peer is the fill the drawing layer is built on.

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Shader.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MaterialManager.h"

namespace {

using orvel::Graphics;

constexpr int kShapes = 3000;
constexpr float kScale = 300;

struct Shape {
  float x, y, w, h;
  int32_t color;
  bool triangle;
};

const std::vector<Shape>& Scene() {
  static const std::vector<Shape> scene = [] {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> px(0, 230), py(0, 170), size(4, 12);
    std::uniform_int_distribution<int> channel(0, 255), kind(0, 3);
    std::vector<Shape> s;
    for (int i = 0; i < kShapes; ++i) {
      const int k = kind(rng);
      const int alpha = k == 1 ? 128 : 255;  // a quarter translucent
      s.push_back({px(rng), py(rng), size(rng), size(rng),
                   Graphics::GetColorOfRGB(channel(rng), channel(rng), channel(rng), alpha), k == 3});
    }
    return s;
  }();
  return scene;
}

void DrawScene(Graphics& g) {
  for (const Shape& s : Scene()) {
    g.SetColor(s.color);
    if (s.triangle) {
      g.FillTriangle(s.x, s.y, s.x + s.w, s.y, s.x, s.y + s.h);
    } else {
      g.FillRect(s.x, s.y, s.w, s.h);
    }
  }
}

void shapeFrame(benchmark::State& state, bool batched) {
  engine::RenderDevice::ResetForTest();
  orvel::MaterialManager::ResetForTest();
  Graphics::InitGUIGroup();
  Graphics g;
  g.Init();
  for (auto _ : state) {
    g.ResetRender();
    g.Scale(kScale);
    if (batched) g.BeginGLRender(true);
    DrawScene(g);
    if (batched) g.EndGLRender(false);
  }
  state.SetItemsProcessed(state.iterations() * kShapes);
  g.Dispose(false);
  orvel::MaterialManager::ResetForTest();
}

void BM_ShapeFrameBatched(benchmark::State& state) { shapeFrame(state, true); }
void BM_ShapeFrameImmediate(benchmark::State& state) { shapeFrame(state, false); }

// The same pixel rectangles (triangles as their boxes) straight to the
// device in one opaque pass.
void BM_ShapeFrame_PeerRawQuads(benchmark::State& state) {
  engine::RenderDevice::ResetForTest();
  Graphics::InitGUIGroup();
  engine::RenderDevice& d = engine::RenderDevice::Instance();
  engine::Material material(engine::Shader::Compile(std::string(
      "Shader \"Bench/Color\" {\nSubShader {\nPass {\nLighting Off ZWrite Off Cull Off\n"
      "BindChannels {\nBind \"vertex\", vertex\nBind \"color\", color\n}\n}\n}\n}\n")));
  const float screenH = static_cast<float>(d.GetScreenHeight()), k = kScale / 100;
  std::vector<engine::Vertex> quads;
  for (const Shape& s : Scene()) {
    const engine::Color c = Graphics::ArgbToColor(s.color);
    const float l = s.x * k, r = (s.x + s.w) * k, t = screenH - s.y * k, b = screenH - (s.y + s.h) * k;
    quads.push_back({{l, t, 0}, c, {}});
    quads.push_back({{r, t, 0}, c, {}});
    quads.push_back({{r, b, 0}, c, {}});
    quads.push_back({{l, b, 0}, c, {}});
  }
  for (auto _ : state) {
    d.PushMatrix();
    d.LoadPixelMatrix();
    material.SetPass(0);
    d.DrawQuads(quads);
    d.PopMatrix();
  }
  state.SetItemsProcessed(state.iterations() * kShapes);
}

}  // namespace

BENCHMARK(BM_ShapeFrameBatched)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShapeFrameImmediate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShapeFrame_PeerRawQuads)->Name("BM_ShapeFrameBatched_PeerRawQuads")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShapeFrame_PeerRawQuads)->Name("BM_ShapeFrameImmediate_PeerRawQuads")->Unit(benchmark::kMillisecond);
