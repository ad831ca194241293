/*
 * Puts pixels into textures, gets them back by way of PNG encoding, sampling, block reads or a
 * low-precision format, and compares them with what went in or with a hand-worked result. Row 0 is
 * the bottom of a texture, and pixel arrays are indexed y * width + x from there. Refused input
 * must raise ArgumentException, and some tests then check that the earlier state survived. Mesh
 * argument checks and the count of live textures come last.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/image/ImageCodec.h"
#include "tests/engine/image/SamplePictures.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/sys/Exception.h"

namespace {

using namespace engine;
using namespace imagetest;

// The standard fixes mt19937's output, and a braced list is evaluated left to right, so a given
// seed yields the same pixels with the same channel order on any platform.
std::vector<Color32> Noise(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<Color32> v(n);
  for (Color32& c : v) c = {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), uint8_t(rng())};
  return v;
}

TEST(TextureCodec, PngRoundTripsExactly) {
  Texture2D t(7, 5);
  const auto px = Noise(35, 7);
  t.SetPixels32(px);
  const std::vector<uint8_t> png = t.EncodeToPNG();
  // Starts at another size on purpose: LoadImage has to take the picture's 7 x 5, not keep the
  // texture's own dimensions.
  Texture2D back(1, 1);
  back.LoadImage(png);
  ASSERT_EQ(back.GetWidth(), 7);
  ASSERT_EQ(back.GetHeight(), 5);
  EXPECT_EQ(back.GetPixels32(), px);
}

TEST(TextureCodec, DecodedRowsAreStoredBottomFirst) {
  Texture2D t(1, 1);
  t.LoadImage(kSmallPng);
  ASSERT_EQ(t.GetWidth(), 2);
  EXPECT_EQ(t.GetPixel(0, 1), Color(1, 0, 0, 1)) << "the picture's top row is the texture's last";
  EXPECT_EQ(t.GetPixel(1, 1), Color(0, 1, 0, 1));
  EXPECT_EQ(t.GetPixel(0, 0), Color(0, 0, 1, 1));
  EXPECT_EQ(ToColor32(t.GetPixel(1, 0)), (Color32{255, 255, 255, 128}));
  // And the encoder writes them back in the picture's order.
  EXPECT_EQ(DecodeImage(t.EncodeToPNG(), kMaxTextureSize).rgba, DecodeImage(kSmallPng, kMaxTextureSize).rgba);
}

TEST(TextureCodec, BadPicturesFailWithAnErrorAndChangeNothing) {
  Texture2D src(40, 30);
  src.SetPixels32(Noise(1200, 3));
  const std::vector<uint8_t> png = src.EncodeToPNG();
  // The texture's own size limit reaches the decoder.
  Texture2D wide(kMaxTextureSize, 1);
  const std::vector<uint8_t> atLimit = wide.EncodeToPNG();
  std::vector<uint8_t> aboveLimit = atLimit;
  const uint32_t w = kMaxTextureSize + 1;
  const uint8_t be[4] = {uint8_t(w >> 24), uint8_t(w >> 16), uint8_t(w >> 8), uint8_t(w)};
  // A PNG opens with an 8-byte signature, then the header chunk's 4-byte length and 4-byte type,
  // so the big-endian width starts at byte 16.
  std::memcpy(aboveLimit.data() + 16, be, 4);
  std::vector<uint8_t> garbage(300);
  std::mt19937 rng(11);
  for (uint8_t& b : garbage) b = uint8_t(rng());
  const std::pair<const char*, std::vector<uint8_t>> cases[] = {
      {"empty", {}},
      {"truncated half way", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2)},
      {"just above the size limit", aboveLimit},
      {"random bytes", garbage},
  };
  // One texture goes through all the bad inputs, so a failed load that had resized or overwritten
  // it would show up in the size or in the six known pixels.
  Texture2D t(3, 2);
  const auto before = Noise(6, 5);
  t.SetPixels32(before);
  for (const auto& [label, bytes] : cases) {
    SCOPED_TRACE(label);
    EXPECT_THROW(t.LoadImage(bytes), sys::ArgumentException);
    EXPECT_EQ(t.GetWidth(), 3);
    EXPECT_EQ(t.GetPixels32(), before);
  }
  // The limit itself is allowed, and a texture that has refused pictures can still load a good
  // one.
  t.LoadImage(atLimit);
  EXPECT_EQ(t.GetWidth(), kMaxTextureSize);
}

TEST(TextureSampling, BilinearAtTexelCentresReturnsTheTexel) {
  Texture2D t(5, 3);
  const auto px = Noise(15, 9);
  t.SetPixels32(px);
  for (TextureWrapMode wrap : {TextureWrapMode::Clamp, TextureWrapMode::Repeat}) {
    t.SetWrapMode(wrap);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) {
        // Texel x has its centre at (x + 0.5) / width. For x = 2 of 5, u = 0.5 and u * 5 - 0.5 =
        // 2, a whole number, so the neighbour gets no weight and the result must be exact in
        // either wrap mode.
        const float u = (x + 0.5f) / 5, v = (y + 0.5f) / 3;
        EXPECT_EQ(t.SampleBilinear(u, v), px[y * 5 + x]) << x << "," << y;
        EXPECT_EQ(ToColor32(t.GetPixelBilinear(u, v)), px[y * 5 + x]);
        EXPECT_EQ(t.SampleNearest(u, v), px[y * 5 + x]);
      }
  }
}

// With one row, v = 0.5 is the row's centre and only u blends. u = 0.5 lands at 0.5 * 2 - 0.5 =
// 0.5, midway between texels 0 and 1, hence 200 / 2 = 100. u = 0 lands at -0.5, midway between
// texels -1 and 0; the wrap mode decides which texel -1 stands for.
TEST(TextureSampling, WrapModesAtTheEdges) {
  Texture2D t(2, 1);
  const Color32 texels[2] = {{0, 0, 0, 255}, {200, 100, 50, 255}};
  t.SetPixels32(texels);
  // Half way between texels: the mean.
  EXPECT_EQ(t.SampleBilinear(0.5f, 0.5f), (Color32{100, 50, 25, 255}));
  // At u = 0, clamp keeps the first texel; repeat blends it with the last.
  t.SetWrapMode(TextureWrapMode::Clamp);
  EXPECT_EQ(t.SampleBilinear(0.0f, 0.5f), texels[0]);
  EXPECT_EQ(t.SampleNearest(1.7f, 0.5f), texels[1]);
  // GetPixel follows the wrap mode too: -3 clamps to texel 0 here, while under Repeat below -1
  // becomes texel 1.
  EXPECT_EQ(t.GetPixel(-3, 0), ToColor(texels[0]));
  t.SetWrapMode(TextureWrapMode::Repeat);
  EXPECT_EQ(t.SampleBilinear(0.0f, 0.5f), (Color32{100, 50, 25, 255}));
  EXPECT_EQ(t.SampleNearest(1.7f, 0.5f), texels[1]);
  // Repeat keeps the fraction: 1.2 becomes 0.2, and 0.2 * 2 = 0.4 falls in texel 0, where clamping
  // would have given texel 1.
  EXPECT_EQ(t.SampleNearest(1.2f, 0.5f), texels[0]);
  EXPECT_EQ(t.GetPixel(-1, 0), ToColor(texels[1]));
}

// Formats without alpha read back as opaque. ARGB4444 keeps the top four bits of a channel and
// repeats them: 0x1F is cut to 1 and read as 0x11, not rounded up to 0x22, and 0x80 becomes 0x88.
TEST(TexturePixels, FormatsKeepOnlyWhatTheyHold) {
  struct Case {
    TextureFormat f;
    Color32 in, out;
  } cases[] = {
      {TextureFormat::ARGB32, {10, 20, 30, 40}, {10, 20, 30, 40}},
      {TextureFormat::RGB24, {10, 20, 30, 40}, {10, 20, 30, 255}},
      {TextureFormat::ARGB4444, {0x1F, 0x2F, 0xFF, 0x80}, {0x11, 0x22, 0xFF, 0x88}},
      {TextureFormat::RGB565, {255, 255, 0, 0}, {255, 255, 0, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.f));
    Texture2D t(2, 2, c.f);
    t.SetPixel(1, 1, ToColor(c.in));
    EXPECT_EQ(ToColor32(t.GetPixel(1, 1)), c.out);
  }
}

// A whole picture set at once stores what pixel by pixel would, in every
// format.
TEST(TexturePixels, SettingAllPixelsStoresWhatEachPixelWould) {
  std::vector<Color32> px(3 * 5);
  for (size_t i = 0; i < px.size(); ++i) {
    // The casts wrap modulo 256, which scatters the values: at i = 3 green is 3 * 91 + 17 = 290,
    // stored as 34.
    px[i] = {uint8_t(i * 37 + 5), uint8_t(i * 91 + 17), uint8_t(255 - i * 13), uint8_t(i * 53 + 1)};
  }
  for (TextureFormat f : {TextureFormat::ARGB32, TextureFormat::RGBA32, TextureFormat::RGB24, TextureFormat::ARGB4444,
                          TextureFormat::RGB565, TextureFormat::Alpha8}) {
    Texture2D whole(3, 5, f), single(3, 5, f);
    whole.SetPixels32(px);
    for (int32_t y = 0; y < 5; ++y)
      for (int32_t x = 0; x < 3; ++x) single.SetPixel(x, y, ToColor(px[size_t(y) * 3 + x]));
    // The two textures are compared with each other and not with px, because the smaller formats
    // lose bits. What must hold is that both paths lose the same ones.
    EXPECT_EQ(whole.GetPixels32(), single.GetPixels32()) << "format " << int(f);
  }
}

// Block colours run row by row from the bottom, packed at the block's width and not the texture's:
// in a block 2 wide placed at (2, 1), index 2 is texel (2, 2).
TEST(TexturePixels, BlocksAreCheckedAndPackedAtTheBlockWidth) {
  Texture2D t(4, 3);
  const std::vector<Color> block = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1), Color(1, 1, 1, 1)};
  t.SetPixels(2, 1, 2, 2, block);
  EXPECT_EQ(t.GetPixel(2, 1), block[0]);
  EXPECT_EQ(t.GetPixel(3, 1), block[1]);
  EXPECT_EQ(t.GetPixel(2, 2), block[2]);
  EXPECT_EQ(t.GetPixels(2, 1, 2, 2), block);
  // Columns 3 and 4 are asked for, but a texture 4 wide ends at column 3. The next call fits, yet
  // passes four colours for three texels. Blocks are refused at the edges, whereas GetPixel wraps
  // or clamps.
  EXPECT_THROW(t.SetPixels(3, 1, 2, 2, block), sys::ArgumentException);
  EXPECT_THROW(t.SetPixels(0, 0, 3, 1, block), sys::ArgumentException);
  EXPECT_THROW(t.GetPixels(-1, 0, 1, 1), sys::ArgumentException);
  EXPECT_THROW(Texture2D(0, 4), sys::ArgumentException);
  EXPECT_THROW(Texture2D(kMaxTextureSize + 1, 4), sys::ArgumentException);
  t.SetPixel(9, 9, Color(1, 1, 1, 1));  // outside: ignored
  t.Resize(8, 2);
  EXPECT_EQ(t.GetWidth(), 8);
  EXPECT_EQ(t.GetPixels32().size(), 16u);
}

// Vertices go in first, since triangle indices are checked against their number. With three
// vertices index 3 is out of range, two indices make no whole triangle, and two UVs do not match.
TEST(MeshData, ArraysMustAgreeWithTheVertices) {
  Mesh m;
  const Vector3 v[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  m.SetVertices(v);
  const int32_t ok[3] = {0, 1, 2}, bad[3] = {0, 1, 3}, partial[2] = {0, 1};
  m.SetTriangles(ok);
  EXPECT_THROW(m.SetTriangles(bad), sys::ArgumentException);
  EXPECT_THROW(m.SetTriangles(partial), sys::ArgumentException);
  const Vector2 uv2[2] = {};
  EXPECT_THROW(m.SetUVs(uv2), sys::ArgumentException);
  // Dropping to two vertices is refused while a triangle still uses vertex 2. The bounds below
  // show that all three remain: the first two alone would give a max of (1, 0, 0).
  EXPECT_THROW(m.SetVertices(std::span<const Vector3>(v, 2)), sys::ArgumentException);
  m.RecalculateBounds();
  EXPECT_EQ(m.GetBounds().max, (Vector3{1, 1, 0}));
  m.Clear();
  EXPECT_EQ(m.GetVertexCount(), 0);
  EXPECT_TRUE(m.GetTriangles().empty());
}

}  // namespace

TEST(TextureCount, CountsTexturesAliveAndNotOnesRefused) {
  // Counts are compared with this starting value, so textures that happen to be alive elsewhere do
  // not matter. Render textures count as well, and the inner scope's end must bring the number
  // back.
  const int64_t before = engine::Texture::LiveCount();
  {
    engine::Texture2D picture(4, 4);
    engine::RenderTexture target(8, 8, 0);
    EXPECT_EQ(engine::Texture::LiveCount(), before + 2);
    EXPECT_THROW(engine::Texture2D(0, 4), sys::ArgumentException);
    EXPECT_EQ(engine::Texture::LiveCount(), before + 2) << "a refused size counted";
  }
  EXPECT_EQ(engine::Texture::LiveCount(), before);
}
