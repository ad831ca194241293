// A stencil that holds one rectangle is kept in that form: tested as a
// scissor on the fast paths and written without a pass over the buffer. The
// pixels, depths and stencil values must be those of the device that keeps
// every stencil pass on the buffer and the span loop, for clip rectangles,
// figure clips, render targets and band counts alike.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RandomScene.h"
#include "tests/engine/render/ShaderText.h"

namespace {

using namespace engine;
using StencilRect = RenderTexture::StencilRect;

Material ClipMaterial(bool mask, bool texture) {
  return Material(Shader::Parse(rendertest::ClipShader("Test/Clip", mask, texture)));
}

Material ClearMaterial(bool color, bool depth) {
  return Material(Shader::Parse(rendertest::ClearShader("Test/Clear", color, depth, true)));
}

// The four corners of a rectangle as a quad, starting at corner `start`
// (counter-clockwise from the lower left) and running either way; `bowTie`
// swaps two corners so that 0-2 is an edge, not a diagonal.
std::vector<Vertex> Corners(float x0, float y0, float x1, float y1, float z, const Color& c, int start, bool ccw,
                            bool bowTie) {
  const Vertex corner[4] = {{{x0, y0, z}, c, {0, 0}}, {{x1, y0, z}, c, {1, 0}}, {{x1, y1, z}, c, {1, 1}},
                            {{x0, y1, z}, c, {0, 1}}};
  std::vector<Vertex> v;
  for (int i = 0; i < 4; ++i) v.push_back(corner[(start + (ccw ? i : 4 - i)) % 4]);
  if (bowTie) std::swap(v[1], v[2]);
  return v;
}

Mesh QuadMesh(const std::vector<Vertex>& v) {
  std::vector<Vector3> pos;
  std::vector<Color> col;
  std::vector<Vector2> uv;
  for (const Vertex& x : v) pos.push_back(x.position), col.push_back(x.color), uv.push_back(x.uv);
  Mesh m;
  m.SetVertices(pos);
  m.SetColors(col);
  m.SetUVs(uv);
  const int32_t tri[6] = {0, 1, 2, 0, 2, 3};
  m.SetTriangles(tri);
  return m;
}

// Scenes the way the drawing layer clips: stencil clears (the device's and
// the clear material's full-target quad), clip rectangles written with the
// clip material at whole and fractional positions, in every vertex order,
// in front of and behind the depth, textured clip shapes and triangles
// (figure clips), masks, and draws that test the stencil against 0 or 1
// (or write it), over three targets (two render textures and the screen)
// with viewports.
class ClipScene {
 public:
  explicit ClipScene(uint32_t seed) : rng_(seed), shapes_(seed * 7919u + 13u) {}

  // Draws the scene with `dev` (whose screen is the third target) and
  // returns its targets. rectDraws counts the draws that found their
  // target's stencil as a rectangle other than the whole target.
  std::vector<std::shared_ptr<RenderTexture>> Draw(RenderDevice& dev, int& rectDraws) {
    // Every draw of the generator is its own statement or in a braced list,
    // so the scene is the same whatever order a compiler gives arguments.
    const int32_t w = Int(8, 150), h = Int(8, 120);
    const int32_t sw = Int(8, 90), sh = Int(8, 90), w2 = Int(8, 70), h2 = Int(8, 70);
    dev.SetScreenSize(sw, sh);
    std::vector<std::shared_ptr<RenderTexture>> targets = {std::make_shared<RenderTexture>(w, h, 24),
                                                           std::make_shared<RenderTexture>(w2, h2, 24),
                                                           dev.GetScreen()};
    for (const auto& t : targets) {
      dev.SetRenderTarget(t == dev.GetScreen() ? nullptr : t);
      dev.Clear(true, true, Color{Unit(), Unit(), Unit(), 1}, true);
    }
    std::shared_ptr<RenderTexture> current = targets[0];
    dev.SetRenderTarget(current);
    std::vector<std::shared_ptr<Texture2D>> textures;
    for (int k = 0; k < 3; ++k) textures.push_back(shapes_.MakeTexture());
    const int ops = Int(20, 60);
    for (int k = 0; k < ops; ++k) {
      const int32_t tw = current->GetWidth(), th = current->GetHeight();
      dev.LoadPixelMatrix();
      const StencilRect* form = current->GetStencilRect();
      rectDraws += form != nullptr && !form->Empty();
      const auto& tex = textures[size_t(Int(0, 2))];
      switch (Int(0, 19)) {
        case 0: {
          const bool depth = Coin(), color = Coin();
          dev.Clear(depth, color, Color{Unit(), Unit(), Unit(), 1}, true);
          break;
        }
        case 1:
        case 2: {
          // The clear material over the whole target, or over part of it.
          const bool color = Int(0, 3) == 0, depth = Coin();
          Material m = ClearMaterial(color, depth);
          dev.SetPass(m);
          const bool whole = Int(0, 2) != 0;
          const float x0 = whole ? 0 : Coord(-5, tw), y0 = whole ? 0 : Coord(-5, th);
          const float x1 = whole ? float(tw) : x0 + Coord(1, tw), y1 = whole ? float(th) : y0 + Coord(1, th);
          DrawQuad(dev, x0, y0, x1, y1, -100, Color{Unit(), Unit(), Unit(), 1});
          break;
        }
        case 3:
        case 4:
        case 5: {
          // Mostly after a stencil clear, as a clip region is set.
          if (Int(0, 2) != 0) dev.Clear(false, false, Color(0, 0, 0, 1), true);
          const bool mask = Int(0, 4) == 0, textured = Int(0, 5) == 0;
          Material m = ClipMaterial(mask, textured);
          m.SetMainTexture(tex);
          dev.SetPass(m);
          const float x0 = Coord(-5, tw), y0 = Coord(-5, th);
          // Mostly in front of the cleared depth; sometimes behind it.
          const float zs[] = {0, 0, 0, -200, float(Int(-4, 4)) * 30.0f};
          const Color c = Int(0, 5) == 0 ? Color(1, 1, 1, Unit() * 0.02f) : Color(1, 1, 1, 1);
          const float x1 = x0 + Coord(1, tw), y1 = y0 + Coord(1, th);
          DrawQuad(dev, x0, y0, x1, y1, zs[Int(0, 4)], c);
          break;
        }
        case 6: {
          // A figure clip: triangles that write the stencil.
          Material m = ClipMaterial(Int(0, 3) == 0, false);
          dev.SetPass(m);
          std::vector<Vertex> v;
          const int corners = 3 * Int(1, 3);
          for (int i = 0; i < corners; ++i) {
            v.push_back({{Coord(-5, tw + 5), Coord(-5, th + 5), 0}, Color(1, 1, 1, 1), {0, 0}});
          }
          dev.DrawTriangles(v);
          break;
        }
        case 7:
          if (Coin()) {
            dev.Viewport(Rect{float(Int(-10, tw / 2)), float(Int(-10, th / 2)), float(Int(1, tw + 10)),
                              float(Int(1, th + 10))});
          } else {
            dev.Viewport(Rect{0, 0, float(tw), float(th)});
          }
          break;
        case 8: {
          current = targets[size_t(Int(0, 2))];
          dev.SetRenderTarget(current == dev.GetScreen() ? nullptr : current);
          break;
        }
        default: {
          static const char* kClip[] = {"Stencil { Ref 0 Comp NotEqual }", "Stencil { Ref 0 Comp NotEqual }",
                                        "Stencil { Ref 0 Comp NotEqual }", "Stencil { Ref 0 Comp NotEqual }",
                                        "Stencil { Ref 0 Comp NotEqual }", "Stencil { Ref 1 Comp NotEqual }",
                                        "",
                                        "Stencil { Ref 1 Comp always Pass replace }"};
          Material m = shapes_.MakeMaterial(tex, kClip[Int(0, 7)]);
          dev.SetPass(m);
          shapes_.DrawShapes(dev, tex, tw, th);
          break;
        }
      }
    }
    return targets;
  }

 private:
  int32_t Int(int32_t lo, int32_t hi) { return lo + int32_t(rng_() % uint32_t(hi - lo + 1)); }
  float Unit() { return float(rng_() % 1025) / 1024.0f; }
  bool Coin() { return rng_() & 1; }
  float Coord(int32_t lo, int32_t hi) {
    const float base = float(Int(lo, hi));
    switch (Int(0, 3)) {
      case 0:
        return base + 0.5f;
      case 1:
        return base + Unit();
      default:
        return base;
    }
  }

  // One quad, as DrawQuads or as a mesh, in any vertex order.
  void DrawQuad(RenderDevice& dev, float x0, float y0, float x1, float y1, float z, const Color& c) {
    const int start = Int(0, 3);
    const bool ccw = Coin(), bowTie = Int(0, 7) == 0;
    const auto v = Corners(x0, y0, x1, y1, z, c, start, ccw, bowTie);
    if (Coin()) {
      dev.DrawQuads(v);
    } else {
      dev.DrawMeshNow(QuadMesh(v), Matrix4x4::Identity());
    }
  }

  std::mt19937 rng_;
  rendertest::RandomScene shapes_;
};

struct Setting {
  bool rects;
  bool simd;
  int32_t bands;
  int32_t minBandPixels;
};

std::string Name(const Setting& s) {
  return std::string(s.rects ? "stencil rectangles" : "stencil buffer") + (s.simd ? ", vector" : ", scalar") +
         ", " + std::to_string(s.bands) + " bands from " + std::to_string(s.minBandPixels) + " pixels";
}

std::vector<std::shared_ptr<RenderTexture>> DrawClipScene(uint32_t seed, const Setting& s, int& rectDraws) {
  // The device outlives nothing it drew: the targets are returned.
  RenderDevice dev(16, 16);
  dev.SetClipShortcutsEnabled(s.rects);
  dev.SetSimdEnabled(s.simd);
  dev.SetBandCount(s.bands, s.minBandPixels);
  return ClipScene(seed).Draw(dev, rectDraws);
}

using rendertest::Difference;

TEST(StencilRects, ClipScenesMatchTheStencilBufferForEveryBandCount) {
  const Setting kReference{.rects = false, .simd = true, .bands = 1, .minBandPixels = 0};
  const Setting kSettings[] = {
      {.rects = true, .simd = true, .bands = 1, .minBandPixels = 0},
      {.rects = true, .simd = true, .bands = 4, .minBandPixels = 0},
      {.rects = true, .simd = false, .bands = 4, .minBandPixels = 500},
      {.rects = true, .simd = false, .bands = 1, .minBandPixels = 0},
  };
  int rectDraws = 0;
  for (uint32_t seed = 1; seed <= 120; ++seed) {
    int ignored = 0;
    const auto reference = DrawClipScene(seed, kReference, ignored);
    for (const Setting& s : kSettings) {
      const auto got = DrawClipScene(seed, s, rectDraws);
      for (size_t t = 0; t < got.size(); ++t) {
        ASSERT_EQ(Difference(*got[t], *reference[t]), "") << "scene " << seed << ", target " << t << ", " << Name(s);
      }
    }
  }
  // The scenes reach the rectangle form often, not by accident.
  EXPECT_GT(rectDraws, 900);
}

// The random scenes of the other render tests, whose stencil passes write
// 1 and test against 1, give the buffer's pixels too.
TEST(StencilRects, RandomScenesMatchTheStencilBuffer) {
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    auto draw = [seed](bool rects, int32_t bands) {
      RenderDevice dev(16, 16);
      dev.SetClipShortcutsEnabled(rects);
      dev.SetBandCount(bands, 0);
      return rendertest::RandomScene(seed).Draw(dev);
    };
    const auto reference = draw(false, 1);
    for (int32_t bands : {1, 4}) {
      ASSERT_EQ(Difference(*draw(true, bands), *reference), "") << "scene " << seed << ", " << bands << " bands";
    }
  }
}

// Which writes keep the rectangle form, and what it then holds. Each case
// starts from a stencil clear of a 40x30 target cleared to depth 100.
TEST(StencilRects, RectangleWritesKeepTheFormAndOthersFallBackToTheBuffer) {
  struct Step {
    enum Kind { ClipRect, MaskRect, TexturedClip, Triangle, ClearQuad, DeviceClear } kind;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0, z = 0;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::optional<StencilRect> form;  // nullopt: only the buffer holds it
  };
  using S = Step;
  const Case kCases[] = {
      {"a clear alone", {}, StencilRect{0, 0, 0, 0, 0, 0}},
      {"a whole-pixel rectangle", {{S::ClipRect, 3, 4, 13, 9}}, StencilRect{3, 4, 13, 9, 1, 0}},
      // Pixel centres at x + 0.5: 2.5 .. 7.3 covers columns 2 to 6.
      {"a fractional rectangle", {{S::ClipRect, 2.5f, 4.2f, 7.3f, 9.6f}}, StencilRect{2, 4, 7, 10, 1, 0}},
      {"a rectangle cut by the target", {{S::ClipRect, -5, -5, 10, 50}}, StencilRect{0, 0, 10, 30, 1, 0}},
      {"a rectangle over the whole target", {{S::ClipRect, 0, 0, 40, 30}}, StencilRect{0, 0, 0, 0, 1, 1}},
      {"a rectangle covering the last", {{S::ClipRect, 3, 4, 13, 9}, {S::ClipRect, 1, 1, 20, 20}},
       StencilRect{1, 1, 20, 20, 1, 0}},
      {"a smaller rectangle of the same value", {{S::ClipRect, 3, 4, 13, 9}, {S::ClipRect, 5, 5, 8, 8}},
       StencilRect{3, 4, 13, 9, 1, 0}},
      {"a mask inside the rectangle", {{S::ClipRect, 3, 4, 13, 9}, {S::MaskRect, 5, 5, 8, 8}}, std::nullopt},
      {"two separate rectangles", {{S::ClipRect, 3, 4, 13, 9}, {S::ClipRect, 20, 20, 30, 25}}, std::nullopt},
      {"a mask over the whole rectangle", {{S::ClipRect, 3, 4, 13, 9}, {S::MaskRect, 0, 0, 20, 20}},
       StencilRect{0, 0, 0, 0, 0, 0}},
      {"a triangle", {{S::Triangle, 3, 4, 13, 9}}, std::nullopt},
      {"a textured clip shape", {{S::TexturedClip, 3, 4, 13, 9}}, std::nullopt},
      {"a rectangle behind the depth", {{S::ClipRect, 3, 4, 13, 9, -200}}, std::nullopt},
      {"the clear material after a figure", {{S::Triangle, 3, 4, 13, 9}, {S::ClearQuad, 0, 0, 40, 30}},
       StencilRect{0, 0, 0, 0, 0, 0}},
      {"a device clear after a figure", {{S::Triangle, 3, 4, 13, 9}, {S::DeviceClear}},
       StencilRect{0, 0, 0, 0, 0, 0}},
      {"a rectangle after a figure", {{S::Triangle, 3, 4, 13, 9}, {S::ClipRect, 0, 0, 5, 5}}, std::nullopt},
  };
  auto tex = std::make_shared<Texture2D>(4, 4);
  for (const Case& c : kCases) {
    for (bool rects : {true, false}) {
      RenderDevice dev(40, 30);
      dev.SetClipShortcutsEnabled(rects);
      dev.LoadPixelMatrix();
      dev.Clear(true, true, Color(0, 0, 0, 1), true);
      Material clear = ClearMaterial(false, true);
      dev.SetPass(clear);
      dev.DrawQuads(Corners(0, 0, 40, 30, -100, Color(1, 1, 1, 1), 0, true, false));
      for (const Step& s : c.steps) {
        Material m = s.kind == S::ClearQuad ? ClearMaterial(false, true)
                                            : ClipMaterial(s.kind == S::MaskRect, s.kind == S::TexturedClip);
        m.SetMainTexture(tex);
        dev.SetPass(m);
        if (s.kind == S::DeviceClear) {
          dev.Clear(false, false, Color(0, 0, 0, 1), true);
        } else if (s.kind == S::Triangle) {
          const Color white(1, 1, 1, 1);
          const Vertex v[3] = {
              {{s.x0, s.y0, s.z}, white, {}}, {{s.x1, s.y0, s.z}, white, {}}, {{s.x0, s.y1, s.z}, white, {}}};
          dev.DrawTriangles(v);
        } else {
          dev.DrawQuads(Corners(s.x0, s.y0, s.x1, s.y1, s.z, Color(1, 1, 1, 1), 0, true, false));
        }
      }
      const StencilRect* form = dev.GetScreen()->GetStencilRect();
      if (rects && c.form) {
        ASSERT_NE(form, nullptr) << c.name;
        const StencilRect& want = *c.form;
        EXPECT_EQ((std::vector<int>{form->x0, form->y0, form->x1, form->y1, form->inside, form->outside}),
                  (std::vector<int>{want.x0, want.y0, want.x1, want.y1, want.inside, want.outside}))
            << c.name;
      } else {
        EXPECT_EQ(form, nullptr) << c.name << (rects ? "" : " (rectangles off)");
      }
      // The buffer then holds what the form said.
      if (form != nullptr) {
        const StencilRect kept = *form;
        const uint8_t* stencil = dev.GetScreen()->StencilData();
        long wrong = 0;
        for (int32_t y = 0; y < 30; ++y) {
          for (int32_t x = 0; x < 40; ++x) {
            const bool in = x >= kept.x0 && x < kept.x1 && y >= kept.y0 && y < kept.y1;
            wrong += stencil[y * 40 + x] != (in ? kept.inside : kept.outside);
          }
        }
        EXPECT_EQ(wrong, 0) << c.name;
        EXPECT_EQ(dev.GetScreen()->GetStencilRect(), nullptr) << c.name << ": the buffer holds it once read";
      }
    }
  }
}

// Under a clip rectangle a draw takes the scissor; a sloped-depth triangle
// and a stepped sprite that start left of the scissor keep the texels and
// depths of their whole spans.
TEST(StencilRects, SpansCutByTheScissorKeepTheirTexelsAndDepths) {
  constexpr int32_t kW = 64, kH = 48;
  auto tex = std::make_shared<Texture2D>(7, 5);
  std::vector<Color32> px(35);
  for (size_t i = 0; i < px.size(); ++i) px[i] = {uint8_t(i * 37), uint8_t(i * 11), uint8_t(255 - i), 200};
  tex->SetPixels32(px);
  tex->SetFilterMode(FilterMode::Point);
  auto draw = [&](bool rects) {
    RenderDevice dev(kW, kH);
    dev.SetClipShortcutsEnabled(rects);
    dev.LoadPixelMatrix();
    dev.Clear(true, true, Color(0.2f, 0.3f, 0.4f, 1), true);
    Material clip = ClipMaterial(false, false);
    dev.SetPass(clip);
    dev.DrawQuads(Corners(17.3f, 9.5f, 45.7f, 40.2f, 0, Color(1, 1, 1, 1), 2, false, false));
    rendertest::DrawingPieces p;
    p.name = "Test/Clipped";
    p.clip = "Stencil { Ref 0 Comp NotEqual }";
    p.tex = "primary";
    Material m(Shader::Parse(rendertest::DrawingShader(p)));
    m.SetMainTexture(tex);
    dev.SetPass(m);
    // Thirds of texels per pixel: the 16.16 steps from the span's start.
    const Vertex sprite[4] = {{{1.3f, 2.7f, -0.5f}, Color(1, 1, 1, 1), {0.1f, 0}},
                              {{61.9f, 2.7f, -0.5f}, Color(1, 1, 1, 1), {2.9f, 0}},
                              {{61.9f, 44.1f, -0.5f}, Color(1, 1, 1, 1), {2.9f, 1.3f}},
                              {{1.3f, 44.1f, -0.5f}, Color(1, 1, 1, 1), {0.1f, 1.3f}}};
    dev.DrawQuads(sprite);
    const Vertex tri[3] = {{{0.2f, 0.4f, 0.9f}, Color(1, 0.5f, 0.25f, 0.75f), {0, 0}},
                           {{63.1f, 20.6f, -0.7f}, Color(0.2f, 1, 0.5f, 1), {3.3f, 0.2f}},
                           {{10.9f, 47.3f, 0.1f}, Color(0.6f, 0.1f, 1, 0.5f), {0.7f, 2.1f}}};
    dev.DrawTriangles(tri);
    return dev.GetScreen();
  };
  const auto fast = draw(true), reference = draw(false);
  EXPECT_EQ(Difference(*fast, *reference), "");
  // Something was drawn inside the clip and nothing outside it.
  EXPECT_FALSE(fast->Data()[20 * kW + 30] == fast->Data()[0]);
  EXPECT_TRUE(fast->Data()[45 * kW + 30] == fast->Data()[0]);
}

}  // namespace

namespace {

// The record of a depth buffer that holds one value outside the pixels
// written since its last clear, which lets a clear to that value rewrite
// only those: set by clears, widened by any other depth write.
TEST(UniformDepth, ClearsSetTheRecordAndOtherDepthWritesWidenIt) {
  enum Step { DeviceClear, ClearQuad, PartialClearQuad, ZeroDepthClearQuad, DepthSprite, NoDepthSprite, Gui };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::optional<float> record;
  };
  const Case kCases[] = {
      {"a device clear", {DeviceClear}, kFarDepth},
      {"the clear quad", {ClearQuad}, 100.0f},
      {"the clear quad twice", {ClearQuad, ClearQuad}, 100.0f},
      {"a clear quad over part of the target", {ClearQuad, PartialClearQuad}, std::nullopt},
      {"a clear quad at depth zero", {ClearQuad, ZeroDepthClearQuad}, std::nullopt},
      {"a sprite that writes depth", {ClearQuad, DepthSprite}, std::nullopt},
      {"a sprite that does not", {ClearQuad, NoDepthSprite}, 100.0f},
      {"the immediate GUI rectangle", {ClearQuad, Gui}, 100.0f},
      {"a device clear after a depth write", {DepthSprite, DeviceClear}, kFarDepth},
      // Clears to the recorded value rewrite only the pixels written since.
      {"the clear quad after a depth write", {ClearQuad, DepthSprite, ClearQuad}, 100.0f},
      {"a device clear after two depth writes", {DeviceClear, DepthSprite, PartialClearQuad, DeviceClear}, kFarDepth},
  };
  auto tex = std::make_shared<Texture2D>(4, 4);
  for (const Case& c : kCases) {
    RenderDevice dev(40, 30);
    dev.LoadPixelMatrix();
    for (Step s : c.steps) {
      rendertest::DrawingPieces p;
      p.name = "Test/Sprite";
      p.depth = s == NoDepthSprite ? "ZWrite Off" : "ZWrite On";
      Material clear = ClearMaterial(false, true);
      Material sprite(Shader::Parse(rendertest::DrawingShader(p)));
      sprite.SetMainTexture(tex);
      switch (s) {
        case DeviceClear:
          dev.Clear(true, false, Color(0, 0, 0, 1));
          break;
        case ClearQuad:
        case PartialClearQuad:
        case ZeroDepthClearQuad:
          dev.SetPass(clear);
          dev.DrawQuads(Corners(0, 0, s == PartialClearQuad ? 39.0f : 40.0f, 30, s == ZeroDepthClearQuad ? 0.0f : -100,
                                Color(1, 1, 1, 1), 1, true, false));
          break;
        case DepthSprite:
        case NoDepthSprite:
          dev.SetPass(sprite);
          dev.DrawQuads(Corners(3, 3, 9, 9, -1, Color(1, 1, 1, 1), 0, true, false));
          break;
        case Gui:
          dev.DrawTexture(Rect{2, 2, 10, 10}, tex, Rect{0, 0, 1, 1}, Color(1, 1, 1, 1), true);
          break;
      }
    }
    EXPECT_EQ(dev.GetScreen()->GetUniformDepth(), c.record) << c.name;
    // The record tells the truth about the buffer.
    if (const auto d = dev.GetScreen()->GetUniformDepth()) {
      const float* depth = dev.GetScreen()->DepthData();
      long wrong = 0;
      for (int i = 0; i < 40 * 30; ++i) wrong += !(depth[i] == *d);
      EXPECT_EQ(wrong, 0) << c.name;
    }
  }
}

// Sprites drawn after clears and other depth writes pass or fail the depth
// test exactly as with the device's shortcuts off, whichever depths the
// buffer holds: flat sprites nearer and farther than what is stored, sloped
// quads, calls of several depths, sprites that only test. Each scene is
// also drawn with every test off, to show that the test decides pixels.
TEST(UniformDepth, SpritesTestAgainstTheDepthsTheBufferHolds) {
  struct Piece {
    enum Kind { DeviceClear, ClearQuad, Sprite, TestOnly, Sloped, TwoDepths } kind;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0, z = 0, z2 = 0;
  };
  using P = Piece;
  struct Case {
    const char* name;
    std::vector<Piece> pieces;
    bool decides = true;  // some pixel fails the depth test
  };
  // The pixel matrix makes the depth -z: z -3 lies behind z -1.
  const Case kCases[] = {
      {"each sprite farther than the last",
       {{P::ClearQuad}, {P::Sprite, 2, 2, 30, 20, -1}, {P::Sprite, 10, 5, 38, 25, -2}, {P::TestOnly, 0, 0, 40, 30, -3}}},
      {"each sprite nearer than the last",
       {{P::ClearQuad}, {P::Sprite, 2, 2, 30, 20, -3}, {P::Sprite, 10, 5, 38, 25, -2}, {P::TestOnly, 0, 0, 40, 30, -1}},
       false},
      {"a sprite behind the cleared depth", {{P::ClearQuad}, {P::Sprite, 2, 2, 30, 20, -200}}},
      {"a device clear, then a sprite behind one", {{P::DeviceClear}, {P::Sprite, 0, 0, 40, 30, -1}, {P::Sprite, 5, 5, 20, 20, -2}}},
      {"a sloped quad, then sprites within its depths",
       {{P::ClearQuad}, {P::Sloped, 0, 0, 40, 30, -1, -3}, {P::Sprite, 4, 4, 36, 26, -2}, {P::TestOnly, 0, 0, 40, 30, -2.5f}}},
      {"one call of two depths, then a sprite between them",
       {{P::ClearQuad}, {P::TwoDepths, 0, 0, 40, 30, -1, -3}, {P::Sprite, 4, 4, 36, 26, -2}}},
      {"a sprite at depth zero over one nearer",
       {{P::ClearQuad}, {P::Sprite, 0, 0, 40, 30, 0.5f}, {P::Sprite, 4, 4, 36, 26, 0}, {P::Sprite, 8, 8, 30, 20, -0.0f}}},
  };
  auto tex = std::make_shared<Texture2D>(4, 4);
  std::vector<Color32> texels(16);
  for (size_t i = 0; i < texels.size(); ++i) texels[i] = {uint8_t(40 * i), uint8_t(255 - 9 * i), 90, uint8_t(i % 3 ? 255 : 140)};
  tex->SetPixels32(texels);
  tex->SetFilterMode(FilterMode::Point);
  for (const Case& c : kCases) {
    auto draw = [&](bool shortcuts, bool testing) {
      auto dev = std::make_unique<RenderDevice>(40, 30);
      dev->SetClipShortcutsEnabled(shortcuts);
      dev->LoadPixelMatrix();
      dev->Clear(true, true, Color(0, 0, 0, 1));
      auto material = [&](bool write) {
        rendertest::DrawingPieces p;
        p.name = "Test/Sprite";
        p.tex = "primary";
        p.depth = std::string(write ? "ZWrite On" : "ZWrite Off") + (testing ? "" : " ZTest Always");
        Material m(Shader::Parse(rendertest::DrawingShader(p)));
        m.SetMainTexture(tex);
        return m;
      };
      Material clear = ClearMaterial(false, true), writes = material(true), tests = material(false);
      for (const Piece& p : c.pieces) {
        const Color white(1, 1, 1, 1);
        switch (p.kind) {
          case P::DeviceClear:
            dev->Clear(true, false, Color(0, 0, 0, 1));
            break;
          case P::ClearQuad:
            dev->SetPass(clear);
            dev->DrawQuads(Corners(0, 0, 40, 30, -100, white, 1, true, false));
            break;
          case P::Sprite:
          case P::TestOnly:
            dev->SetPass(p.kind == P::Sprite ? writes : tests);
            dev->DrawQuads(Corners(p.x0, p.y0, p.x1, p.y1, p.z, white, 0, true, false));
            break;
          case P::Sloped: {
            std::vector<Vertex> v = Corners(p.x0, p.y0, p.x1, p.y1, p.z, white, 0, true, false);
            v[1].position.z = v[2].position.z = p.z2;
            dev->SetPass(writes);
            dev->DrawQuads(v);
            break;
          }
          case P::TwoDepths: {
            const float mid = (p.x0 + p.x1) / 2;
            std::vector<Vertex> v = Corners(p.x0, p.y0, mid, p.y1, p.z, white, 0, true, false);
            const std::vector<Vertex> right = Corners(mid, p.y0, p.x1, p.y1, p.z2, white, 0, true, false);
            v.insert(v.end(), right.begin(), right.end());
            dev->SetPass(writes);
            dev->DrawQuads(v);
            break;
          }
        }
      }
      return dev;
    };
    const auto on = draw(true, true), off = draw(false, true), untested = draw(true, false);
    EXPECT_EQ(Difference(*on->GetScreen(), *off->GetScreen()), "") << c.name;
    const size_t n = 40 * 30;
    EXPECT_EQ(std::memcmp(on->GetScreen()->Data(), untested->GetScreen()->Data(), n * 4) != 0, c.decides) << c.name;
  }
}

}  // namespace

namespace {

// Rectangles of the BlendColor program (labels' text) with nearest
// sampling take the row compositor: their pixels must be those of the span
// loop, which the same pass takes under a stencil test every pixel passes
// while the shortcuts are off.
TEST(BlendColorRects, GiveTheSpanLoopsPixels) {
  std::mt19937 rng(11);
  auto unit = [&rng] { return float(rng() % 1025) / 1024.0f; };
  for (int scene = 0; scene < 40; ++scene) {
    const int32_t tw = 1 + int32_t(rng() % 40), th = 1 + int32_t(rng() % 30);
    auto tex = std::make_shared<Texture2D>(tw, th);
    std::vector<Color32> px(size_t(tw) * th);
    for (auto& c : px) c = {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), uint8_t(rng() % 3 == 0 ? 0 : rng())};
    tex->SetPixels32(px);
    tex->SetFilterMode(FilterMode::Point);
    tex->SetWrapMode(rng() % 2 ? TextureWrapMode::Clamp : TextureWrapMode::Repeat);
    static const char* kBlend[] = {"Blend SrcAlpha OneMinusSrcAlpha, One OneMinusSrcAlpha", "Blend Off",
                                   "Blend SrcAlpha One"};
    static const char* kAlpha[] = {"", "", "AlphaTest Greater 0.5"};
    const char* blend = kBlend[rng() % 3];
    const char* alpha = kAlpha[rng() % 3];
    const Color k = rng() % 3 == 0 ? Color(1, 1, 1, 1) : Color{unit(), unit(), unit(), unit()};
    const float mix = rng() % 2 ? 1.0f : unit();
    const Color tint = rng() % 2 ? Color(1, 1, 1, 1) : Color{unit(), unit(), unit(), unit()};
    float x0 = float(int32_t(rng() % 50) - 10);
    x0 += rng() % 2 ? 0.5f : 0.0f;
    const float y0 = float(int32_t(rng() % 40) - 8);
    float w = float(1 + rng() % 60);
    w *= rng() % 2 ? 1.0f : 1.37f;
    const float h = float(1 + rng() % 50);
    const float u0 = float(int32_t(rng() % 9) - 4) / 4.0f, u1 = u0 + float(1 + rng() % 8) / 4.0f;
    auto draw = [&](bool stencil) {
      RenderDevice dev(64, 48);
      dev.SetClipShortcutsEnabled(false);
      dev.LoadPixelMatrix();
      dev.Clear(true, true, Color(0.3f, 0.6f, 0.1f, 0.7f), true);
      rendertest::DrawingPieces p;
      p.name = "Test/Label";
      p.depth = "ZWrite Off";
      p.blend = blend;
      p.alpha = alpha;
      p.tex = "blendcolor";
      if (stencil) p.clip = "Stencil { Ref 1 Comp NotEqual }";
      Material m(Shader::Parse(rendertest::DrawingShader(p)));
      m.SetMainTexture(tex);
      m.SetColor("_BlendColor", k);
      m.SetFloat("_BlendAlpha", mix);
      dev.SetPass(m);
      const Vertex q[4] = {{{x0, y0, 0}, tint, {u0, 0}},
                           {{x0 + w, y0, 0}, tint, {u1, 0}},
                           {{x0 + w, y0 + h, 0}, tint, {u1, 1}},
                           {{x0, y0 + h, 0}, tint, {u0, 1}}};
      dev.DrawQuads(q);
      return dev.GetScreen();
    };
    EXPECT_EQ(Difference(*draw(false), *draw(true)), "") << "scene " << scene;
  }
}

}  // namespace
