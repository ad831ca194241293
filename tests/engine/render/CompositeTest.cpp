// The row compositor's vector and scalar loops against the device's rounding
// rule and against each other, and whole random scenes drawn with and
// without the vector loops.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sampler.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/Composite.h"
#include "tests/engine/render/RandomScene.h"
#include "tests/engine/render/ShaderText.h"

namespace {

using namespace engine;
using engine::detail::CompositeJob;
using engine::detail::CompositeRows;
using engine::detail::RowSource;

// round(v / 255) to nearest (v / 255 is never a half).
int RoundDiv255(int v) { return (2 * v + 255) / 510; }

TEST(CompositeRounding, EveryBlendOfSourceDestinationAndAlphaRoundsToNearest) {
  // Row d holds every (s, a) pair over destination d: red carries s over d,
  // alpha a over d (the alpha channel's source factor is one).
  std::vector<uint8_t> nearest(255 * 255 + 1);
  for (int v = 0; v <= 255 * 255; ++v) nearest[v] = uint8_t(RoundDiv255(v));
  std::vector<Color32> src(65536), dst(65536);
  for (int s = 0; s < 256; ++s)
    for (int a = 0; a < 256; ++a) src[s * 256 + a] = {uint8_t(s), uint8_t(255 - s), uint8_t(s ^ 0xA5), uint8_t(a)};
  for (bool simd : {true, false}) {
    long bad = 0;
    for (int d = 0; d < 256 && bad == 0; ++d) {
      std::fill(dst.begin(), dst.end(), Color32(uint8_t(d), 0, 0, uint8_t(d)));
      CompositeJob job;
      job.colors = dst.data();
      job.stride = dst.size();
      job.n = int32_t(dst.size());
      job.blend = true;
      const RowSource row{0, src.data()};
      CompositeRows(job, &row, 1, simd);
      const Color32* got = dst.data();
      for (int s = 0; s < 256; ++s)
        for (int a = 0; a < 256; ++a, ++got) {
          bad += got->r != nearest[s * a + d * (255 - a)];
          bad += got->a != nearest[255 * a + d * (255 - a)];
        }
    }
    EXPECT_EQ(bad, 0) << (simd ? "vector loop" : "scalar loop");
  }
}

TEST(CompositeRounding, EveryAdditiveBlendOfSourceDestinationAndAlphaRoundsToNearestAndSaturates) {
  // "Blend SrcAlpha One": red carries s * a + d * 255 and alpha a * a + d * 255,
  // both clamped at 255.
  auto want = [](int v) { return v >= 255 * 255 ? 255 : RoundDiv255(v); };
  std::vector<Color32> src(65536), dst(65536);
  for (int s = 0; s < 256; ++s)
    for (int a = 0; a < 256; ++a) src[s * 256 + a] = {uint8_t(s), uint8_t(255 - s), uint8_t(s ^ 0xA5), uint8_t(a)};
  for (bool simd : {true, false}) {
    long bad = 0;
    for (int d = 0; d < 256 && bad == 0; ++d) {
      std::fill(dst.begin(), dst.end(), Color32(uint8_t(d), 0, 0, uint8_t(d)));
      CompositeJob job;
      job.colors = dst.data();
      job.stride = dst.size();
      job.n = int32_t(dst.size());
      job.blend = true;
      job.add = true;
      const RowSource row{0, src.data()};
      CompositeRows(job, &row, 1, simd);
      const Color32* got = dst.data();
      for (int s = 0; s < 256; ++s)
        for (int a = 0; a < 256; ++a, ++got) {
          bad += got->r != want(s * a + d * 255);
          bad += got->g != want((255 - s) * a);
          bad += got->a != want(a * a + d * 255);
        }
    }
    EXPECT_EQ(bad, 0) << (simd ? "vector loop" : "scalar loop");
  }
}

TEST(CompositeRounding, TintRoundsEveryProductToNearest) {
  std::vector<Color32> src(256), dst(256);
  for (int c = 0; c < 256; ++c) src[c] = {uint8_t(c), uint8_t(255 - c), uint8_t(c), uint8_t(c ^ 0x3C)};
  for (bool simd : {true, false}) {
    long bad = 0;
    for (int k = 0; k < 256; ++k) {
      CompositeJob job;
      job.colors = dst.data();
      job.stride = dst.size();
      job.n = 256;
      job.tinted = true;
      job.tint = {uint8_t(k), uint8_t(255 - k), uint8_t(k / 2), uint8_t(k)};
      const RowSource row{0, src.data()};
      CompositeRows(job, &row, 1, simd);
      for (int c = 0; c < 256; ++c) {
        const Color32 s = src[c];
        const Color32 want{uint8_t(RoundDiv255(s.r * k)), uint8_t(RoundDiv255(s.g * (255 - k))),
                           uint8_t(RoundDiv255(s.b * (k / 2))), uint8_t(RoundDiv255(s.a * k))};
        bad += !(dst[c] == want);
      }
    }
    EXPECT_EQ(bad, 0) << (simd ? "vector loop" : "scalar loop");
  }
}

// The two-pass bilinear mix (columns first, then pixels) against the
// four-texel mix of the sampler: extreme texels and every weight pair of
// the extremes, then random texels and weights.
TEST(CompositeRounding, TwoPassBilinearMixEqualsTheSamplersMix) {
  std::mt19937 rng(11);
  constexpr int32_t kWidth = 6;
  const uint8_t kExtremes[] = {0, 1, 127, 128, 254, 255};
  struct Case {
    Color32 ra[kWidth], rb[kWidth];
  };
  std::vector<Case> cases;
  for (uint8_t lo : kExtremes)
    for (uint8_t hi : kExtremes) {
      Case c;
      for (int32_t j = 0; j < kWidth; ++j) {
        c.ra[j] = {lo, hi, uint8_t(j % 2 ? lo : hi), hi};
        c.rb[j] = {hi, lo, uint8_t(j % 2 ? hi : lo), lo};
      }
      cases.push_back(c);
    }
  for (int k = 0; k < 300; ++k) {
    Case c;
    for (int32_t j = 0; j < kWidth; ++j) {
      c.ra[j] = {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), uint8_t(rng())};
      c.rb[j] = {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), uint8_t(rng())};
    }
    cases.push_back(c);
  }
  const int32_t kWeights[] = {0, 1, 2, 64, 127, 128, 129, 200, 254, 255};
  long bad = 0, checked = 0;
  for (size_t ci = 0; ci < cases.size(); ++ci) {
    const Case& c = cases[ci];
    for (int32_t fy : kWeights) {
      uint32_t columns[kWidth * 4];
      // Every pair of columns (wrapping ones included) with every weight.
      std::vector<int32_t> i0, i1, f;
      for (int32_t a = 0; a < kWidth; ++a)
        for (int32_t b = 0; b < kWidth; ++b)
          for (int32_t fx : kWeights) i0.push_back(a), i1.push_back(b), f.push_back(fx);
      for (bool simd : {true, false}) {
        detail::MixColumns(c.ra, c.rb, kWidth, fy, columns, simd);
        std::vector<Color32> out(i0.size());
        detail::MixRow(columns, i0.data(), i1.data(), f.data(), int32_t(i0.size()), out.data(), simd);
        for (size_t i = 0; i < out.size(); ++i, ++checked) {
          const Color32 want = SamplerView::Mix(c.ra[i0[i]], c.ra[i1[i]], c.rb[i0[i]], c.rb[i1[i]], f[i], fy);
          bad += !(out[i] == want);
        }
      }
    }
  }
  EXPECT_EQ(bad, 0) << "of " << checked;
}

// Random rows of every kind (lengths around the vector width, index tables,
// tints, depth with partly passing tests, the alpha test), composited by both
// loops into copies of the same target.
TEST(CompositeLoops, VectorAndScalarLoopsGiveTheSamePixelsAndDepths) {
  std::mt19937 rng(7);
  auto byte = [&] {
    const uint32_t r = rng() % 4;
    return uint8_t(r == 0 ? 0 : r == 1 ? 255 : rng());
  };
  std::array<bool, 256> alphaOk{};
  for (int a = 0; a < 256; ++a) alphaOk[a] = a > 100;
  for (int round = 0; round < 400; ++round) {
    const int32_t n = 1 + int32_t(rng() % 70), rows = 1 + int32_t(rng() % 3), width = n + 5;
    std::vector<Color32> texels(size_t(width) * rows), target(size_t(width) * rows);
    for (auto& c : texels) c = {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), byte()};
    for (auto& c : target) c = {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), uint8_t(rng())};
    std::vector<float> depth(target.size());
    for (auto& z : depth) z = rng() % 4 == 0 ? INFINITY : float(int(rng() % 9) - 4) / 4.0f;
    std::vector<int32_t> index(static_cast<size_t>(n), 0);
    for (auto& i : index) i = int32_t(rng() % uint32_t(width));
    CompositeJob job;
    job.stride = size_t(width);
    job.n = n;
    job.index = rng() % 2 ? index.data() : nullptr;
    job.z0 = float(int(rng() % 9) - 4) / 4.0f;
    job.dz = rng() % 2 ? 0.0f : float(int(rng() % 5) - 2) / 16.0f;
    job.depthTest = rng() % 2;
    job.depthWrite = rng() % 2;
    job.blend = rng() % 3 != 0;
    job.add = job.blend && rng() % 3 == 0;
    job.tinted = rng() % 2;
    job.tint = {byte(), byte(), byte(), byte()};
    job.alphaOk = rng() % 5 == 0 ? alphaOk.data() : nullptr;
    const bool withDepth = rng() % 3 != 0;
    std::vector<RowSource> src;
    for (int32_t r = 0; r < rows; ++r) src.push_back({r, texels.data() + size_t(r) * width});
    auto run = [&](bool simd) {
      std::pair<std::vector<Color32>, std::vector<float>> out{target, depth};
      CompositeJob j = job;
      j.colors = out.first.data() + 2;
      j.depth = withDepth ? out.second.data() + 2 : nullptr;
      CompositeRows(j, src.data(), rows, simd);
      return out;
    };
    const auto vec = run(true), sca = run(false);
    ASSERT_TRUE(vec.first == sca.first) << "colours differ in round " << round;
    ASSERT_EQ(std::memcmp(vec.second.data(), sca.second.data(), depth.size() * 4), 0)
        << "depths differ in round " << round;
    // Something happened: the loops are not both doing nothing.
    if (!job.alphaOk && !withDepth) {
      const Color32 first = job.index ? src[0].texels[index[0]] : src[0].texels[0];
      const Color32 c = job.tinted ? Color32{detail::Mul8(first.r, job.tint.r), detail::Mul8(first.g, job.tint.g),
                                             detail::Mul8(first.b, job.tint.b), detail::Mul8(first.a, job.tint.a)}
                                   : first;
      const Color32 want = job.add ? detail::BlendAdd(c, target[2])
                           : !job.blend || c.a == 255 ? c
                           : c.a == 0                 ? target[2]
                                                      : detail::BlendStandard(c, target[2]);
      ASSERT_EQ(sca.first[2], want) << "round " << round;
    }
  }
}

// Index tables of the sprite paths with their texel rows readable whole:
// magnified rows (texels repeated, so a group's texels lie within one
// group's width and the vector loop fetches them by one load), rows that end
// at the texture's last texel, wrapped and shrunk rows, and textures narrower
// than a group. Each texel row is its own allocation of exactly its width,
// so a load past a row's end is caught by the address sanitizer.
TEST(CompositeLoops, IndexedRowsReadWholeGiveTheScalarLoopsPixels) {
  struct Case {
    const char* name;
    int32_t width;   // texels in a row
    double start;    // texel of pixel 0
    double step;     // texels per pixel
    bool wrap;       // indices wrap round the row; else clamp to it
  };
  const Case cases[] = {
      {"magnified 6x", 180, 0.0, 1.0 / 6, false},
      {"magnified 3x to the row's end", 30, 12.5, 1.0 / 3, false},
      {"magnified past the row's end (clamped)", 16, 9.0, 0.4, false},
      {"magnified and wrapped", 20, 14.0, 0.5, true},
      {"reversed", 64, 60.0, -0.25, false},
      {"shrunk", 300, 0.0, 2.5, false},
      {"narrower than a group", 5, 0.0, 0.3, false},
      {"one texel", 1, 0.0, 0.1, false},
  };
  std::mt19937 rng(11);
  for (const Case& c : cases) {
    for (int round = 0; round < 24; ++round) {
      const int32_t n = 1 + int32_t(rng() % 90), rows = 1 + int32_t(rng() % 3);
      std::vector<std::vector<Color32>> texels(static_cast<size_t>(rows));
      for (auto& row : texels) {
        row.resize(static_cast<size_t>(c.width));
        for (auto& t : row) {
          const uint32_t a = rng() % 3;
          t = {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), uint8_t(a == 0 ? 0 : a == 1 ? 255 : rng())};
        }
      }
      std::vector<int32_t> index(static_cast<size_t>(n));
      for (int32_t i = 0; i < n; ++i) {
        auto x = static_cast<int32_t>(std::floor(c.start + c.step * i));
        x = c.wrap ? ((x % c.width) + c.width) % c.width : std::clamp(x, 0, c.width - 1);
        index[size_t(i)] = x;
      }
      const size_t stride = size_t(n) + 3;
      std::vector<Color32> target(stride * size_t(rows));
      for (auto& p : target) p = {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), uint8_t(rng())};
      std::vector<float> depth(target.size());
      for (auto& z : depth) z = float(int(rng() % 5) - 2) / 4.0f;
      CompositeJob job;
      job.stride = stride;
      job.n = n;
      job.index = index.data();
      job.rowTexels = c.width;
      job.z0 = 0.0f;
      job.depthTest = rng() % 2;
      job.depthWrite = rng() % 2;
      job.blend = rng() % 3 != 0;
      job.add = job.blend && rng() % 4 == 0;
      job.tinted = rng() % 3 == 0;
      job.tint = {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), uint8_t(rng())};
      std::vector<RowSource> src;
      for (int32_t r = 0; r < rows; ++r) src.push_back({r, texels[size_t(r)].data()});
      auto run = [&](bool simd) {
        std::pair<std::vector<Color32>, std::vector<float>> out{target, depth};
        CompositeJob j = job;
        j.colors = out.first.data() + 1;
        j.depth = out.second.data() + 1;
        CompositeRows(j, src.data(), rows, simd);
        return out;
      };
      const auto vec = run(true), sca = run(false);
      ASSERT_TRUE(vec.first == sca.first) << c.name << ", round " << round;
      ASSERT_EQ(std::memcmp(vec.second.data(), sca.second.data(), depth.size() * 4), 0) << c.name << ", round " << round;
      // An opaque replacing row without depth shows exactly its indexed texels.
      CompositeJob plain = job;
      plain.depthTest = plain.depthWrite = plain.blend = plain.add = plain.tinted = false;
      std::vector<Color32> out = target;
      plain.colors = out.data() + 1;
      CompositeRows(plain, src.data(), rows, true);
      for (int32_t r = 0; r < rows; ++r) {
        for (int32_t i = 0; i < n; ++i) {
          ASSERT_EQ(out[size_t(r) * stride + 1 + size_t(i)], texels[size_t(r)][size_t(index[size_t(i)])])
              << c.name << ", round " << round << ", row " << r << ", pixel " << i;
        }
      }
    }
  }
}

// Whole scenes through every path of the device: the vector loops change no
// pixel, depth or stencil value.
TEST(CompositeScenes, RandomScenesAreTheSameWithAndWithoutVectorLoops) {
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    auto draw = [&](bool simd) {
      RenderDevice dev(16, 16);
      dev.SetSimdEnabled(simd);
      return rendertest::RandomScene(seed).Draw(dev);
    };
    const auto vec = draw(true), sca = draw(false);
    const size_t n = size_t(vec->GetWidth()) * vec->GetHeight();
    ASSERT_EQ(std::memcmp(vec->Data(), sca->Data(), n * 4), 0) << "colours of scene " << seed;
    if (vec->HasDepth()) {
      ASSERT_EQ(std::memcmp(vec->DepthData(), sca->DepthData(), n * 4), 0) << "depth of scene " << seed;
    }
    if (vec->HasStencil()) {
      ASSERT_EQ(std::memcmp(vec->StencilData(), sca->StencilData(), n), 0) << "stencil of scene " << seed;
    }
  }
}

// Batches of sprites through the device's sprite paths (the row compositor,
// vector and scalar) against the per-pixel span loop, which a stencil pass
// that always passes forces and which writes the same colours and depths.
// The sprites are discs like game sprites (opaque centres, translucent rims,
// transparent corners, so that whole groups of pixels are opaque, mixed or
// empty), drawn over opaque blocks at other depths (so that the depth test
// passes and fails in runs and mid-group), across the target's edges and,
// for some seeds, inside a smaller viewport.
struct SpriteCase {
  const char* blend;
  const char* depth;
  FilterMode filter;
  bool tinted;
  bool asMesh;
};

class SpritePaths : public ::testing::TestWithParam<SpriteCase> {
 protected:
  static std::shared_ptr<Texture2D> Disc(std::mt19937& rng, int32_t size, FilterMode filter) {
    auto tex = std::make_shared<Texture2D>(size, size);
    std::vector<Color32> px(size_t(size) * size);
    const float c = (float(size) - 1.0f) / 2.0f, r = float(size) / 2.0f;
    for (int32_t y = 0; y < size; ++y)
      for (int32_t x = 0; x < size; ++x) {
        const float d = std::hypot(float(x) - c, float(y) - c) / r;
        const uint8_t a = d < 0.7f ? 255 : d < 1.0f ? uint8_t(1 + rng() % 254) : 0;
        px[size_t(y) * size + x] = {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), a};
      }
    tex->SetPixels32(px);
    tex->SetFilterMode(filter);
    tex->SetWrapMode(TextureWrapMode::Clamp);
    return tex;
  }

  static Material MakeMaterial(const std::string& blend, const std::string& depth, bool general,
                               const std::shared_ptr<Texture2D>& tex) {
    rendertest::DrawingPieces p;
    p.name = "Test/Sprites";
    p.blend = blend;
    p.depth = depth;
    p.tex = "primary";
    if (general) p.clip = "Stencil { Ref 1 Comp always Pass replace }";
    Material m(Shader::Parse(rendertest::DrawingShader(p)));
    m.SetMainTexture(tex);
    return m;
  }

  // 24 square quads of one size at random places and depths, their corners
  // counter-clockwise from the lower left.
  static std::vector<Vertex> Quads(std::mt19937& rng, int32_t w, int32_t h, int32_t size, bool tinted,
                                   bool fractions) {
    std::vector<Vertex> v;
    const float zs[] = {-0.5f, 0.0f, 0.25f, 0.75f};
    for (int k = 0; k < 24; ++k) {
      // Whole pixels (texel centres under bilinear) or a fraction off them.
      const float frac = fractions && rng() % 3 == 0 ? float(rng() % 8) / 8.0f : 0.0f;
      const float x0 = float(int32_t(rng() % uint32_t(w + size)) - size) + frac;
      const float y0 = float(int32_t(rng() % uint32_t(h + size)) - size) + frac;
      const float z = zs[rng() % 4];
      const Color c = tinted ? Color(float(rng() % 256) / 255.0f, float(rng() % 256) / 255.0f,
                                     float(rng() % 256) / 255.0f, float(rng() % 256) / 255.0f)
                             : Color(1, 1, 1, 1);
      const float s = float(size);
      v.push_back({{x0, y0, z}, c, {0, 0}});
      v.push_back({{x0 + s, y0, z}, c, {1, 0}});
      v.push_back({{x0 + s, y0 + s, z}, c, {1, 1}});
      v.push_back({{x0, y0 + s, z}, c, {0, 1}});
    }
    return v;
  }

  static Mesh AsMesh(const std::vector<Vertex>& quads) {
    std::vector<Vector3> pos;
    std::vector<Vector2> uv;
    std::vector<Color> col;
    std::vector<int32_t> tri;
    for (size_t i = 0; i < quads.size(); i += 4) {
      const int32_t b = int32_t(pos.size());
      for (size_t k = 0; k < 4; ++k) {
        pos.push_back(quads[i + k].position);
        uv.push_back(quads[i + k].uv);
        col.push_back(quads[i + k].color);
      }
      for (int32_t k : {0, 1, 2, 0, 2, 3}) tri.push_back(b + k);
    }
    Mesh mesh;
    mesh.SetVertices(pos);
    mesh.SetUVs(uv);
    mesh.SetColors(col);
    mesh.SetTriangles(tri);
    return mesh;
  }
};

TEST_P(SpritePaths, SpritesGiveThePixelsAndDepthsOfTheSpanLoop) {
  const SpriteCase& sc = GetParam();
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    std::mt19937 rng(seed);
    const int32_t w = 40 + int32_t(rng() % 90), h = 30 + int32_t(rng() % 80);
    const int32_t size = 8 + int32_t(rng() % 33);
    const auto sprite = Disc(rng, size, sc.filter);
    auto blockTex = std::make_shared<Texture2D>(1, 1);
    blockTex->SetPixels32(std::vector<Color32>{{90, 160, 30, 255}});
    const auto blocks = Quads(rng, w, h, 2 * size, true, true);
    // A mesh quad off whole pixels can put a pixel centre on a texel
    // boundary where its diagonal starts a row's second span; there the span
    // loop's float sum and the sprite path's fixed-point steps may take
    // neighbouring texels, so mesh quads lie on whole pixels.
    const auto quads = Quads(rng, w, h, size, sc.tinted, !sc.asMesh);
    const Mesh mesh = AsMesh(quads);
    const bool viewport = seed % 3 == 0;
    const Rect view{float(w / 5), float(h / 4), float(w / 2), float(h / 2)};
    auto draw = [&](bool general, bool simd) {
      RenderDevice dev(w, h);
      dev.SetSimdEnabled(simd);
      auto target = std::make_shared<RenderTexture>(w, h, 24);
      dev.SetRenderTarget(target);
      // The viewport clips; its pixel matrix keeps one unit a pixel.
      if (viewport) {
        dev.Viewport(view);
        dev.LoadPixelMatrix(0, view.width, 0, view.height);
      } else {
        dev.LoadPixelMatrix();
      }
      dev.Clear(true, true, Color(0.2f, 0.4f, 0.6f, 0.8f), true);
      const Material floor = MakeMaterial("Blend Off", "ZWrite On", general, blockTex);
      dev.SetPass(floor);
      dev.DrawQuads(std::span(blocks).first(8));
      const Material mat = MakeMaterial(sc.blend, sc.depth, general, sprite);
      dev.SetPass(mat);
      if (sc.asMesh) {
        dev.DrawMeshNow(mesh, Matrix4x4::Identity());
      } else {
        dev.DrawQuads(quads);
      }
      return target;
    };
    const auto want = draw(true, false);
    const size_t n = size_t(w) * h;
    const auto blank = [&] {
      RenderDevice dev(w, h);
      auto target = std::make_shared<RenderTexture>(w, h, 24);
      dev.SetRenderTarget(target);
      dev.Clear(true, true, Color(0.2f, 0.4f, 0.6f, 0.8f), true);
      return target;
    }();
    ASSERT_NE(std::memcmp(want->Data(), blank->Data(), n * 4), 0) << "nothing drawn, seed " << seed;
    for (bool simd : {false, true}) {
      const auto got = draw(false, simd);
      ASSERT_EQ(std::memcmp(got->Data(), want->Data(), n * 4), 0)
          << "colours, seed " << seed << (simd ? " (vector loop)" : " (scalar loop)");
      ASSERT_EQ(std::memcmp(got->DepthData(), want->DepthData(), n * 4), 0)
          << "depths, seed " << seed << (simd ? " (vector loop)" : " (scalar loop)");
    }
  }
}

const char* const kStandard = "Blend SrcAlpha OneMinusSrcAlpha, One OneMinusSrcAlpha";
const char* const kAdditive = "Blend SrcAlpha One";
INSTANTIATE_TEST_SUITE_P(
    Batches, SpritePaths,
    ::testing::Values(SpriteCase{kStandard, "ZWrite Off", FilterMode::Point, false, false},
                      SpriteCase{kStandard, "ZWrite On", FilterMode::Point, false, false},
                      SpriteCase{kStandard, "ZWrite Off ZTest Always", FilterMode::Point, false, false},
                      SpriteCase{kStandard, "ZWrite On ZTest Always", FilterMode::Point, false, false},
                      SpriteCase{kAdditive, "ZWrite Off", FilterMode::Point, false, false},
                      SpriteCase{"Blend Off", "ZWrite On", FilterMode::Point, false, false},
                      SpriteCase{"Blend Off", "ZWrite Off", FilterMode::Point, true, false},
                      SpriteCase{kStandard, "ZWrite Off", FilterMode::Point, true, false},
                      SpriteCase{kStandard, "ZWrite Off", FilterMode::Bilinear, false, false},
                      SpriteCase{kAdditive, "ZWrite On", FilterMode::Bilinear, true, false},
                      SpriteCase{kStandard, "ZWrite Off", FilterMode::Point, false, true},
                      SpriteCase{kStandard, "ZWrite On", FilterMode::Point, false, true},
                      SpriteCase{kAdditive, "ZWrite Off ZTest Always", FilterMode::Point, false, true},
                      SpriteCase{"Blend Off", "ZWrite On", FilterMode::Point, true, true}));

}  // namespace
