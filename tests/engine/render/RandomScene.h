#pragma once
// Random scenes for the render device: a target of random size and depth
// bits, textures of random size, filter and wrap mode with transparent,
// translucent and opaque texels, and a list of draws that reaches every path
// of the device: sprites one texel per pixel, stretched, mirrored, repeated
// and tinted quads, bilinear ones on and off the texel centres, rotated quads,
// shaded triangles, meshes of quads, lines, the GUI rectangle with its clip,
// every blend, the alpha test, depth and stencil, and viewports.

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/ShaderText.h"

namespace rendertest {

class RandomScene {
 public:
  explicit RandomScene(uint32_t seed) : rng_(seed) {}

  // Draws the scene into a new target of `dev` and returns the target.
  std::shared_ptr<engine::RenderTexture> Draw(engine::RenderDevice& dev) {
    using namespace engine;
    const int32_t w = Int(8, 150), h = Int(8, 120);
    static const int32_t kDepth[] = {0, 16, 24};
    auto target = std::make_shared<RenderTexture>(w, h, kDepth[Int(0, 2)]);
    dev.SetRenderTarget(target);
    dev.LoadPixelMatrix();
    dev.Clear(true, true, Color(Unit(), Unit(), Unit(), Unit()), true);
    std::vector<std::shared_ptr<Texture2D>> textures;
    for (int k = 0; k < 4; ++k) textures.push_back(MakeTexture());
    const int draws = Int(10, 40);
    for (int k = 0; k < draws; ++k) {
      if (Int(0, 9) == 0) {
        dev.Viewport(
            Rect{float(Int(-10, w / 2)), float(Int(-10, h / 2)), float(Int(1, w + 10)), float(Int(1, h + 10))});
      } else if (Int(0, 9) == 0) {
        dev.Viewport(Rect{0, 0, float(w), float(h)});
      }
      const auto& tex = textures[Int(0, int(textures.size()) - 1)];
      if (Int(0, 7) == 0) {
        DrawGui(dev, tex, w, h);
        continue;
      }
      Material mat = MakeMaterial(tex);
      dev.SetPass(mat);
      DrawShapes(dev, tex, w, h);
    }
    return target;
  }

  // One draw call of the active pass into a target of w x h: triangles, a
  // mesh of quads, lines, a rotated quad or axis-aligned sprites.
  void DrawShapes(engine::RenderDevice& dev, const std::shared_ptr<engine::Texture2D>& tex, int32_t w, int32_t h) {
    switch (Int(0, 9)) {
      case 0:
        DrawTriangles(dev, w, h);
        break;
      case 1:
        DrawMesh(dev, tex, w, h);
        break;
      case 2:
        DrawLines(dev, w, h);
        break;
      case 3:
        DrawRotated(dev, w, h);
        break;
      default:
        DrawSprites(dev, tex, w, h);
        break;
    }
  }

 private:
  int32_t Int(int32_t lo, int32_t hi) { return lo + int32_t(rng_() % uint32_t(hi - lo + 1)); }
  float Unit() { return float(rng_() % 1025) / 1024.0f; }
  bool Coin() { return rng_() & 1; }
  uint8_t Byte() {
    // Mostly the values with paths of their own.
    switch (Int(0, 3)) {
      case 0:
        return 0;
      case 1:
        return 255;
      default:
        return uint8_t(rng_());
    }
  }
  // A coordinate: whole, half or any fraction of a pixel.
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
  engine::Color Tint() {
    if (Int(0, 2) != 0) return {1, 1, 1, 1};
    return {Unit(), Unit(), Unit(), Coin() ? 1.0f : Unit()};
  }

 public:
  // Building blocks of scenes, for tests that draw them in more than one way.
  std::shared_ptr<engine::Texture2D> MakeTexture() {
    using namespace engine;
    const int32_t tw = Coin() ? 32 : Int(1, 40), th = Coin() ? 32 : Int(1, 40);
    auto tex = std::make_shared<Texture2D>(tw, th);
    std::vector<Color32> px(size_t(tw) * th);
    for (auto& c : px) c = {uint8_t(rng_()), uint8_t(rng_()), uint8_t(rng_()), Byte()};
    tex->SetPixels32(px);
    tex->SetFilterMode(Coin() ? FilterMode::Point : FilterMode::Bilinear);
    tex->SetWrapMode(Coin() ? TextureWrapMode::Clamp : TextureWrapMode::Repeat);
    return tex;
  }

  // A random pass; `clip`, when given, is its stencil statement instead of
  // a random one.
  engine::Material MakeMaterial(const std::shared_ptr<engine::Texture2D>& tex, const char* clip = nullptr) {
    DrawingPieces p;
    p.name = "Test/Random";
    static const char* kBlend[] = {"Blend SrcAlpha OneMinusSrcAlpha, One OneMinusSrcAlpha",
                                   "Blend SrcAlpha OneMinusSrcAlpha, One OneMinusSrcAlpha",
                                   "Blend SrcAlpha OneMinusSrcAlpha, One OneMinusSrcAlpha",
                                   "",
                                   "Blend Off",
                                   "Blend SrcAlpha One",
                                   "Blend One OneMinusSrcAlpha\nBlendOp RevSub",
                                   "Blend Zero SrcAlpha"};
    static const char* kDepth[] = {"ZWrite On", "ZWrite Off", "ZWrite On ZTest Always", "ZWrite Off ZTest Always",
                                   "ZWrite On ColorMask 0"};
    static const char* kAlpha[] = {"", "", "", "AlphaTest Greater 0.5", "AlphaTest GEqual 0.01",
                                   "AlphaTest LEqual 0.7"};
    static const char* kClip[] = {"", "", "", "Stencil { Ref 1 Comp always Pass replace }",
                                  "Stencil { Ref 1 Comp NotEqual }"};
    static const char* kTex[] = {"primary", "primary", "plain", "blendcolor", ""};
    p.blend = kBlend[Int(0, 7)];
    p.depth = kDepth[Int(0, 4)];
    p.alpha = kAlpha[Int(0, 5)];
    p.clip = kClip[Int(0, 4)];
    if (clip != nullptr) p.clip = clip;
    p.tex = kTex[Int(0, 4)];
    engine::Material m(engine::Shader::Parse(DrawingShader(p)));
    m.SetMainTexture(tex);
    if (p.tex == "blendcolor") {
      m.SetColor("_BlendColor", engine::Color(Unit(), Unit(), Unit(), Unit()));
      m.SetFloat("_BlendAlpha", Unit());
    }
    return m;
  }

 private:
  // Axis-aligned textured quads: at the texture's size one texel per pixel,
  // or stretched, mirrored, cut and repeated texture rectangles.
  void DrawSprites(engine::RenderDevice& dev, const std::shared_ptr<engine::Texture2D>& tex, int32_t w, int32_t h) {
    using namespace engine;
    std::vector<Vertex> v;
    const int count = Int(1, 12);
    const Color tint = Tint();
    for (int k = 0; k < count; ++k) {
      const float x0 = Coord(-20, w), y0 = Coord(-20, h);
      float sw = float(tex->GetWidth()), sh = float(tex->GetHeight());
      float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
      switch (Int(0, 4)) {
        case 0:
          break;  // one texel per pixel
        case 1:
          sw = float(Int(1, 3)) * sw, sh = float(Int(1, 3)) * sh;
          break;
        case 2:
          sw = Coord(1, 60), sh = Coord(1, 60);
          break;
        case 3:
          u0 = 1, u1 = 0;
          if (Coin()) v0 = 1, v1 = 0;
          break;
        default:
          u0 = float(Int(-8, 8)) / 4.0f, v0 = float(Int(-8, 8)) / 4.0f;
          u1 = u0 + float(Int(-8, 8)) / 4.0f, v1 = v0 + float(Int(-8, 8)) / 4.0f;
          break;
      }
      const float z = float(Int(-4, 4)) / 4.0f;
      const Color c = Coin() ? tint : Tint();
      v.push_back({{x0, y0, z}, c, {u0, v0}});
      v.push_back({{x0 + sw, y0, z}, c, {u1, v0}});
      v.push_back({{x0 + sw, y0 + sh, z}, c, {u1, v1}});
      v.push_back({{x0, y0 + sh, z}, c, {u0, v1}});
    }
    dev.DrawQuads(v);
  }

  void DrawRotated(engine::RenderDevice& dev, int32_t w, int32_t h) {
    using namespace engine;
    const float cx = Coord(0, w), cy = Coord(0, h), r = Coord(2, 40), a = Unit() * 6.283f;
    const float dx = r * std::cos(a), dy = r * std::sin(a);
    const Color c = Tint();
    const float z = float(Int(-4, 4)) / 4.0f;
    const Vertex q[4] = {{{cx - dx, cy - dy, z}, c, {0, 0}},
                         {{cx + dy, cy - dx, z}, c, {1, 0}},
                         {{cx + dx, cy + dy, z}, c, {1, 1}},
                         {{cx - dy, cy + dx, z}, c, {0, 1}}};
    dev.DrawQuads(q);
  }

  void DrawTriangles(engine::RenderDevice& dev, int32_t w, int32_t h) {
    using namespace engine;
    std::vector<Vertex> v;
    const int count = Int(1, 6);
    for (int k = 0; k < 3 * count; ++k) {
      v.push_back({{Coord(-10, w + 10), Coord(-10, h + 10), float(Int(-4, 4)) / 4.0f},
                   Coin() ? Color(1, 1, 1, 1) : Color(Unit(), Unit(), Unit(), Unit()),
                   {float(Int(-4, 8)) / 4.0f, float(Int(-4, 8)) / 4.0f}});
    }
    dev.DrawTriangles(v);
  }

  // Quads as triangle pairs of a mesh, the way sprite batches are built:
  // of any size, or at the texture's size (one texel per pixel, whose rows
  // the two triangles share).
  void DrawMesh(engine::RenderDevice& dev, const std::shared_ptr<engine::Texture2D>& tex, int32_t w, int32_t h) {
    dev.DrawMeshNow(MakeMesh(tex, w, h), engine::Matrix4x4::Identity());
  }

 public:
  engine::Mesh MakeMesh(const std::shared_ptr<engine::Texture2D>& tex, int32_t w, int32_t h) {
    using namespace engine;
    std::vector<Vector3> pos;
    std::vector<Vector2> uv;
    std::vector<Color> col;
    std::vector<int32_t> tri;
    const int count = Int(1, 10);
    const bool colored = Coin();
    const bool texelSized = Coin();
    for (int k = 0; k < count; ++k) {
      const float x0 = Coord(-10, w), y0 = Coord(-10, h);
      const float sw = texelSized ? float(tex->GetWidth()) : Coord(1, 40);
      const float sh = texelSized ? float(tex->GetHeight()) : Coord(1, 40);
      // Zero depths of both signs: a stored depth keeps its sign bit.
      const float z = Int(0, 3) == 0 ? (Coin() ? -0.0f : 0.0f) : float(Int(-4, 4)) / 4.0f;
      const int32_t b = int32_t(pos.size());
      // The whole texture, or a part of it shifted by a texel fraction and
      // maybe mirrored, so that texel columns step unevenly or wrap.
      float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
      if (Int(0, 2) == 0) {
        u0 = float(Int(-8, 8)) / 8.0f + Unit() / 64.0f, u1 = u0 + (Coin() ? 1.0f : -Unit());
        v0 = float(Int(-8, 8)) / 8.0f + Unit() / 64.0f, v1 = v0 + (Coin() ? 1.0f : -Unit());
      }
      // The corners counter-clockwise from the lower left; the quad starts
      // at any of them and may run clockwise, moving its diagonal a-c.
      const Vector3 corner[4] = {{x0, y0, z}, {x0 + sw, y0, z}, {x0 + sw, y0 + sh, z}, {x0, y0 + sh, z}};
      const Vector2 cornerUv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
      const int start = Int(0, 3), turn = Coin() ? 1 : 3;
      for (int i = 0; i < 4; ++i) {
        const int k = (start + turn * i) % 4;
        pos.push_back(corner[k]);
        uv.push_back(cornerUv[k]);
      }
      const Color c = Tint();
      col.insert(col.end(), {c, c, c, c});
      for (int32_t i : {0, 1, 2, 0, 2, 3}) tri.push_back(b + i);
    }
    Mesh mesh;
    mesh.SetVertices(pos);
    mesh.SetUVs(uv);
    if (colored) mesh.SetColors(col);
    mesh.SetTriangles(tri);
    return mesh;
  }

 private:

  void DrawLines(engine::RenderDevice& dev, int32_t w, int32_t h) {
    using namespace engine;
    std::vector<Vertex> v;
    for (int k = 0; k < 2 * Int(1, 4); ++k) {
      v.push_back({{Coord(-5, w + 5), Coord(-5, h + 5), 0}, Tint(), {Unit(), Unit()}});
    }
    dev.DrawLines(v);
  }

  void DrawGui(engine::RenderDevice& dev, const std::shared_ptr<engine::Texture2D>& tex, int32_t w, int32_t h) {
    using namespace engine;
    const Rect r{Coord(-10, w), Coord(-10, h), Coord(1, 60), Coord(1, 60)};
    const Rect uv = Coin() ? Rect{0, 0, 1, 1} : Rect{float(Int(-4, 4)) / 4.0f, float(Int(-4, 4)) / 4.0f,
                                                     float(Int(-8, 8)) / 4.0f, float(Int(-8, 8)) / 4.0f};
    const RectInt clip{Int(0, w / 2), Int(0, h / 2), Int(1, w), Int(1, h)};
    dev.DrawTexture(r, Coin() ? std::shared_ptr<const Texture>(tex) : nullptr, uv, Tint(), Coin(),
                    Coin() ? &clip : nullptr);
  }

  std::mt19937 rng_;
};

// The first differing buffer of two targets, or "" when they are the same.
inline std::string Difference(const engine::RenderTexture& a, const engine::RenderTexture& b) {
  if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return "size";
  const size_t n = size_t(a.GetWidth()) * a.GetHeight();
  if (std::memcmp(a.Data(), b.Data(), n * 4) != 0) return "colours";
  if (a.HasDepth() && std::memcmp(a.DepthData(), b.DepthData(), n * 4) != 0) return "depth";
  if (a.HasStencil() && std::memcmp(a.StencilData(), b.StencilData(), n) != 0) return "stencil";
  return "";
}

}  // namespace rendertest
