// Quads of a mesh (triangles a-b-c and a-c-d) are rasterised as pairs whose
// rows may composite as one span: the pixels must be those of the same
// triangles drawn one at a time.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RandomScene.h"

namespace {

using namespace engine;

// The mesh's triangles as separate vertices, as DrawTriangles takes them.
std::vector<Vertex> Unshared(const Mesh& mesh) {
  const auto& pos = mesh.GetVertices();
  const auto& uvs = mesh.GetUVs();
  const auto& cols = mesh.GetColors();
  std::vector<Vertex> v;
  for (int32_t i : mesh.GetTriangles()) {
    v.push_back({pos[size_t(i)], cols.size() == pos.size() ? cols[size_t(i)] : Color(1, 1, 1, 1),
                 uvs.size() == pos.size() ? uvs[size_t(i)] : Vector2{}});
  }
  return v;
}

TEST(MeshPairs, QuadsOfAMeshGiveThePixelsOfTheirTrianglesDrawnOneByOne) {
  int joinedScenes = 0;
  for (uint32_t seed = 1; seed <= 150; ++seed) {
    for (bool simd : {true, false}) {
      rendertest::RandomScene scene(seed);
      const int32_t w = 24 + int32_t(seed % 50), h = 20 + int32_t(seed % 37);
      auto tex = scene.MakeTexture();
      Material mat = scene.MakeMaterial(tex);
      const Mesh mesh = scene.MakeMesh(tex, w, h);
      auto draw = [&](bool asMesh) {
        RenderDevice dev(w, h);
        dev.SetSimdEnabled(simd);
        auto target = std::make_shared<RenderTexture>(w, h, 24);
        dev.SetRenderTarget(target);
        dev.LoadPixelMatrix();
        dev.Clear(true, true, Color(0.25f, 0.5f, 0.75f, 0.5f), true);
        dev.SetPass(mat);
        if (asMesh) {
          dev.DrawMeshNow(mesh, Matrix4x4::Identity());
        } else {
          dev.DrawTriangles(Unshared(mesh));
        }
        return target;
      };
      const auto pairs = draw(true), single = draw(false);
      const size_t n = size_t(w) * h;
      ASSERT_EQ(std::memcmp(pairs->Data(), single->Data(), n * 4), 0) << "colours, seed " << seed;
      ASSERT_EQ(std::memcmp(pairs->DepthData(), single->DepthData(), n * 4), 0) << "depth, seed " << seed;
      ASSERT_EQ(std::memcmp(pairs->StencilData(), single->StencilData(), n), 0) << "stencil, seed " << seed;
      // Count the scenes where the mesh changed pixels, so the comparison is
      // not between two empty drawings.
      std::vector<Color32> clear(n, pairs->Data()[0]);
      joinedScenes += std::memcmp(pairs->Data(), clear.data(), n * 4) != 0;
    }
  }
  EXPECT_GT(joinedScenes, 100);
}

// One texel per pixel at whole and half pixel positions, white and flat:
// rows of both triangles join. A translucent texture over a coloured target
// with a depth test shows any pixel drawn twice, missed or taken from the
// wrong texel.
TEST(MeshPairs, TexelSizedSpritesOfAMeshMatchTheirTriangles) {
  constexpr int32_t kW = 90, kH = 70, kT = 19;
  auto tex = std::make_shared<Texture2D>(kT, kT);
  std::vector<Color32> px(size_t(kT) * kT);
  for (int32_t i = 0; i < kT * kT; ++i) {
    px[size_t(i)] = {uint8_t(i * 7), uint8_t(i * 13), uint8_t(i), uint8_t(i * 29 + 40)};
  }
  tex->SetPixels32(px);
  tex->SetFilterMode(FilterMode::Point);
  rendertest::DrawingPieces p;
  p.name = "Test/Pairs";
  p.blend = "Blend SrcAlpha OneMinusSrcAlpha, One OneMinusSrcAlpha";
  p.depth = "ZWrite On";
  p.tex = "primary";
  Material mat(Shader::Parse(rendertest::DrawingShader(p)));
  mat.SetMainTexture(tex);
  const struct {
    float x, y, z;
  } kSprites[] = {{3, 4, 0}, {10.5f, 20.5f, 0.25f}, {-5, 50, 0}, {60.5f, 7, -0.5f}, {80, 60, 0}, {20, 21, 0.5f}};
  std::vector<Vector3> pos;
  std::vector<Vector2> uv;
  std::vector<int32_t> tri;
  for (const auto& s : kSprites) {
    const int32_t b = int32_t(pos.size());
    pos.insert(pos.end(), {{s.x, s.y, s.z}, {s.x + kT, s.y, s.z}, {s.x + kT, s.y + kT, s.z}, {s.x, s.y + kT, s.z}});
    uv.insert(uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    for (int32_t i : {0, 1, 2, 0, 2, 3}) tri.push_back(b + i);
  }
  Mesh mesh;
  mesh.SetVertices(pos);
  mesh.SetUVs(uv);
  mesh.SetTriangles(tri);
  for (bool simd : {true, false}) {
    auto draw = [&](bool asMesh) {
      RenderDevice dev(kW, kH);
      dev.SetSimdEnabled(simd);
      dev.Clear(true, true, Color(0.1f, 0.6f, 0.3f, 1));
      dev.SetPass(mat);
      if (asMesh) {
        dev.DrawMeshNow(mesh, Matrix4x4::Identity());
      } else {
        dev.DrawTriangles(Unshared(mesh));
      }
      return std::vector<Color32>(dev.GetScreen()->Data(), dev.GetScreen()->Data() + size_t(kW) * kH);
    };
    const auto pairs = draw(true), single = draw(false);
    EXPECT_TRUE(pairs == single) << (simd ? "vector" : "scalar") << " loops";
    // The sprite at (3, 4) holds texel (0, 0) at its lower-left pixel.
    EXPECT_EQ(pairs[size_t(4) * kW + 3], detail::BlendStandard(px[0], ToColor32(Color(0.1f, 0.6f, 0.3f, 1))));
  }
}

}  // namespace
