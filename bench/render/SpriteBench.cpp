// Alpha-blended 32x32 textured sprites into a 720x840 target (the 240x280
// design viewport at 3x): the software device against pixman compositing the
// same sprites (the peer of each device run). Reported as sprites per
// millisecond. The banded runs draw the same call in four row bands.

#include <benchmark/benchmark.h>
#include <pixman.h>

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

namespace {

using namespace engine;

// Both the device runs and the pixman runs take their sizes and sprite count from here, so a
// change reaches both sides alike. kSprite is also tied to SpritePixels, whose disc centre and
// radii are written for 32 texels and whose colour ramp tops out at 31 * 8 = 248, just inside a
// byte.
constexpr int kW = 720, kH = 840, kSprite = 32, kSprites = 2000;

// The colour factors weight straight-alpha texels by their own alpha, while the alpha channel
// takes the source at One. That is the arithmetic pixman's OVER does on premultiplied texels, so
// the two sides stay comparable. With ZWrite Off, an earlier sprite leaves no depth that could
// hide a later one.
const char* kTransShader =
    "Shader \"Orvel/Texture-Trans\" {\n"
    "Properties {\n_MainTex (\"Base (RGB)\", 2D)  = \"white\" {}\n}\n"
    "SubShader {\n"
    "Tags {\"Queue\"=\"Transparent\" \"IgnoreProjector\"=\"True\" \"RenderType\"=\"Transparent\"}\n"
    "Pass {\nLighting Off ZWrite Off Cull Off\n"
    "Blend SrcAlpha OneMinusSrcAlpha, One OneMinusSrcAlpha\n"
    "BindChannels {\nBind \"vertex\", vertex\nBind \"texcoord\", texcoord\nBind \"color\", color\n}\n"
    "SetTexture [_MainTex] { combine texture * primary }\n}\n}\n}\n";

std::vector<Color32> SpritePixels() {
  // A disc: opaque centre, translucent rim, transparent corners.
  std::vector<Color32> px(kSprite * kSprite);
  for (int y = 0; y < kSprite; ++y)
    for (int x = 0; x < kSprite; ++x) {
      // 15.5 is the midpoint of texels 0 to 31, and d is a squared distance, so the limits below
      // are radii 12 and 16. Texel (15, 15) has d = 0.5 and gets 255, (2, 15) has 182.5 and gets
      // 128, and corner (0, 0) has 480.5 and gets 0.
      const float dx = x - 15.5f, dy = y - 15.5f, d = dx * dx + dy * dy;
      const uint8_t a = d < 144 ? 255 : d < 256 ? 128 : 0;
      px[y * kSprite + x] = {uint8_t(x * 8), uint8_t(y * 8), 200, a};
    }
  return px;
}

struct Positions {
  std::vector<std::pair<int, int>> xy;
  Positions() {
    // The fixed seed gives device and pixman the same sprites in the same order, which matters
    // because overlapping blends depend on order.
    std::mt19937 rng(42);
    // The modulo keeps x in 0 to 687 and y in 0 to 807, so every sprite lies wholly inside the
    // target and none is clipped.
    for (int i = 0; i < kSprites; ++i)
      xy.emplace_back(int(rng() % (kW - kSprite)), int(rng() % (kH - kSprite)));
  }
};

void Report(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kSprites);
  // kIsRate divides by elapsed seconds, and the 1000 turns that into milliseconds: 10 iterations
  // in 0.5 s give 20000 / 1000 / 0.5 = 40.
  state.counters["sprites_per_ms"] =
      benchmark::Counter(double(state.iterations()) * kSprites / 1000.0, benchmark::Counter::kIsRate);
}

void DeviceSprites(benchmark::State& state, FilterMode filter, bool asMesh, int32_t bands = 1) {
  RenderDevice dev(kW, kH);
  dev.SetBandCount(bands);
  auto target = std::make_shared<RenderTexture>(kW, kH, int(state.range(0)));
  dev.SetRenderTarget(target);
  dev.LoadPixelMatrix();
  auto tex = std::make_shared<Texture2D>(kSprite, kSprite);
  tex->SetPixels32(SpritePixels());
  tex->SetFilterMode(filter);
  tex->SetWrapMode(TextureWrapMode::Clamp);
  Material mat(Shader::Parse(kTransShader));
  mat.SetMainTexture(tex);
  const Positions pos;
  std::vector<Vertex> quads;
  const Color white(1, 1, 1, 1);
  for (auto [x, y] : pos.xy) {
    const float x0 = float(x), y0 = float(y), x1 = x0 + kSprite, y1 = y0 + kSprite;
    // Corners run around the quad, and 32 pixels span the whole texture, one texel per pixel. The
    // mesh indices below rely on this corner order.
    quads.push_back({{x0, y0, 0}, white, {0, 0}});
    quads.push_back({{x1, y0, 0}, white, {1, 0}});
    quads.push_back({{x1, y1, 0}, white, {1, 1}});
    quads.push_back({{x0, y1, 0}, white, {0, 1}});
  }
  Mesh mesh;
  if (asMesh) {
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    std::vector<int32_t> tri;
    for (size_t i = 0; i < quads.size(); i += 4) {
      // b is the quad's first vertex: the third quad has b = 8 and yields triangles 8, 9, 10 and
      // 8, 10, 11.
      const int32_t b = int32_t(v.size());
      for (int k = 0; k < 4; ++k) v.push_back(quads[i + k].position), uv.push_back(quads[i + k].uv);
      for (int32_t k : {0, 1, 2, 0, 2, 3}) tri.push_back(b + k);
    }
    mesh.SetVertices(v);
    mesh.SetUVs(uv);
    mesh.SetTriangles(tri);
  }
  for (auto _ : state) {
    // Clearing is timed here, as the fill is in the pixman loop, so each iteration blends onto
    // opaque black.
    dev.Clear(true, true, Color(0, 0, 0, 1));
    // Neither draw call takes a material, so the pass must be set first.
    dev.SetPass(mat);
    if (asMesh) {
      dev.DrawMeshNow(mesh, Matrix4x4::Identity());
    } else {
      dev.DrawQuads(quads);
    }
    benchmark::DoNotOptimize(target->Data());
  }
  Report(state);
}

void BM_DeviceSpritesPoint(benchmark::State& s) { DeviceSprites(s, FilterMode::Point, false); }
void BM_DeviceSpritesBilinear(benchmark::State& s) { DeviceSprites(s, FilterMode::Bilinear, false); }
void BM_DeviceSpritesMeshPoint(benchmark::State& s) { DeviceSprites(s, FilterMode::Point, true); }
// The second argument is the band count.
void BM_DeviceSpritesBanded(benchmark::State& s) { DeviceSprites(s, FilterMode::Point, false, int32_t(s.range(1))); }
void BM_DeviceSpritesMeshBanded(benchmark::State& s) { DeviceSprites(s, FilterMode::Point, true, int32_t(s.range(1))); }

void BM_PixmanSprites(benchmark::State& state) {
  std::vector<uint32_t> dstBits(kW * kH);
  std::vector<uint32_t> srcBits(kSprite * kSprite);
  const auto px = SpritePixels();
  for (int i = 0; i < kSprite * kSprite; ++i) {
    // pixman composites premultiplied a8r8g8b8.
    const Color32 c = px[i];
    // Adding 127 rounds to nearest: 200 at alpha 128 becomes 25727 / 255 = 100. Alpha 255 keeps
    // the value and alpha 0 gives 0.
    auto pm = [&](uint8_t v) { return uint32_t((v * c.a + 127) / 255); };
    srcBits[i] = (uint32_t(c.a) << 24) | (pm(c.r) << 16) | (pm(c.g) << 8) | pm(c.b);
  }
  // Strides are in bytes. The images use the vectors' memory without owning it, so the vectors
  // must outlive them and not be resized.
  pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, dstBits.data(), kW * 4);
  pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, kSprite, kSprite, srcBits.data(), kSprite * 4);
  const Positions pos;
  for (auto _ : state) {
    std::fill(dstBits.begin(), dstBits.end(), 0xFF000000u);
    for (auto [x, y] : pos.xy) {
      pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, x, y, kSprite, kSprite);
    }
    benchmark::DoNotOptimize(dstBits.data());
  }
  pixman_image_unref(src);
  pixman_image_unref(dst);
  Report(state);
}

BENCHMARK(BM_DeviceSpritesPoint)->Arg(0)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeviceSpritesBilinear)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeviceSpritesMeshPoint)->Arg(24)->Unit(benchmark::kMillisecond);
// Wall time is needed because the default clock counts only the main thread's CPU time and would
// miss work done on other threads.
BENCHMARK(BM_DeviceSpritesBanded)->Args({0, 4})->Args({24, 4})->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeviceSpritesMeshBanded)->Args({24, 4})->UseRealTime()->Unit(benchmark::kMillisecond);
// pixman has no depth buffer: the same compositing is the peer of each
// device run, registered under the peer names scripts/bench.sh pairs.
BENCHMARK(BM_PixmanSprites)->Name("BM_DeviceSpritesPoint_PeerPixman")->Arg(0)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixmanSprites)->Name("BM_DeviceSpritesBilinear_PeerPixman")->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixmanSprites)->Name("BM_DeviceSpritesMeshPoint_PeerPixman")->Arg(24)->Unit(benchmark::kMillisecond);
// BM_PixmanSprites never reads its arguments; they and UseRealTime only make the run's name and
// clock match the device run's.
BENCHMARK(BM_PixmanSprites)->Name("BM_DeviceSpritesBanded_PeerPixman")->Args({0, 4})->Args({24, 4})->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixmanSprites)->Name("BM_DeviceSpritesMeshBanded_PeerPixman")->Args({24, 4})->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
