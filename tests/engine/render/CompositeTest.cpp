// The row compositor's vector and scalar loops against the device's rounding
// rule and against each other, and whole random scenes drawn with and
// without the vector loops.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sampler.h"
#include "engine/render/detail/Composite.h"
#include "tests/engine/render/RandomScene.h"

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

}  // namespace
