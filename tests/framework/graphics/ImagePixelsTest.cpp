/*
 * Checks reading and writing of image pixels: singly, in blocks, as fills, through a colour key or
 * an image-wide alpha, after resizing and inside an atlas. Expected values are packed 0xAARRGGBB
 * words with rows counted from the top, while the engine texture stores its bottom row first.
 * Several tests start from a gradient whose red and green give the position, so a swapped axis or
 * a flipped row shows up as a wrong value. The atlas test also works on the shared manager
 * instance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/Texture.h"
#include "engine/sys/Exception.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/ImageAtlas.h"
#include "framework/graphics/ImageAtlasManager.h"
#include "tests/framework/graphics/ImageFixture.h"

namespace orvel {
namespace {

using namespace graphicstest;

using ImagePixels = ImageStateTest;

// A decoded 3 x 2 image: pixel (x, y) = red x * 10, green y * 10, blue 5.
std::shared_ptr<Image> Small() {
  return Image::Load(Gradient(3, 2, 5), Image::Format::ARGB32, Image::Filter::Point);
}

// Puts x in red and y in green, so Argb(2, 1) is 0xFF020105. Both must stay within 0 to 255: a y
// of 256 would spill into the red byte.
uint32_t Argb(int32_t x, int32_t y, uint32_t blue = 5) {
  return 0xFF000000u | static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(y) << 8 | blue;
}

TEST_F(ImagePixels, SinglePixelsCountFromTheTopLeft) {
  const auto image = Small();
  EXPECT_EQ(static_cast<uint32_t>(image->GetARGBPixel(0, 0)), Argb(0, 0));
  EXPECT_EQ(image->GetTexture2D()->GetPixel(0, 1).b, image->GetPixel(0, 0).b) << "stored in the engine's last row";
  EXPECT_EQ(image->GetRGBPixel(2, 1) & 0xFFFFFF, static_cast<int32_t>(Argb(2, 1) & 0xFFFFFF));
  image->SetARGBPixel(1, 0, static_cast<int32_t>(0x80112233u));
  EXPECT_EQ(static_cast<uint32_t>(image->GetARGBPixel(1, 0)), 0x80112233u);
  Image empty;
  // Read as unsigned, -1 is 0xFFFFFFFF, opaque white.
  EXPECT_EQ(empty.GetARGBPixel(0, 0), -1) << "white without texture";
}

TEST_F(ImagePixels, BlocksAreReadAndWrittenTopRowFirst) {
  const auto image = Small();
  // Given a null array, the call allocates offset + width * height elements, here 5 + 2 * 2 = 9.
  // Pixels start at the offset and run row by row, so index 7 is (1, 1), the first pixel of the
  // second row.
  const IntArray fresh = image->GetARGBPixels(1, 0, 2, 2, IntArray(), 5);
  ASSERT_EQ(fresh.Length(), 5 + 4);
  EXPECT_EQ(static_cast<uint32_t>(fresh[5]), Argb(1, 0));
  EXPECT_EQ(static_cast<uint32_t>(fresh[6]), Argb(2, 0));
  EXPECT_EQ(static_cast<uint32_t>(fresh[7]), Argb(1, 1));
  EXPECT_EQ(static_cast<uint32_t>(fresh[8]), Argb(2, 1));
  // Written back shifted, then read as engine colours and in native order.
  IntArray block(6);
  // Blue holds the index in the block, so a value read back tells which element it came from.
  for (int32_t i = 0; i < 6; ++i) block[i] = static_cast<int32_t>(0xFF000000u | static_cast<uint32_t>(i));
  image->SetARGBPixels(0, 0, 3, 2, block, 0);
  const Array<engine::Color> colors = image->GetPixels(0, 0, 3, 2, Array<engine::Color>(), 0);
  EXPECT_FLOAT_EQ(colors[4].b * 255.0f, 4.0f);
  // Element 0 is now pixel (0, 1), which was written from block[3], hence blue 3.
  const Array<engine::Color> native = image->GetNativePixels(0, 0, 3, 2);
  EXPECT_FLOAT_EQ(native[0].b * 255.0f, 3.0f) << "the native block starts with the bottom row";
  // The top byte of the input is 0, yet the pixel reads back with alpha 0xFF: an RGB write makes
  // it opaque.
  image->SetRGBPixels(0, 1, 1, 1, IntArray::From(std::vector<int32_t>{0x00ABCDEF}), 0);
  EXPECT_EQ(static_cast<uint32_t>(image->GetARGBPixel(0, 1)), 0xFFABCDEFu);
  // Without texture nothing is read and the argument comes back.
  Image empty;
  const IntArray mine(4);
  EXPECT_TRUE(ReferenceEquals(empty.GetARGBPixels(0, 0, 2, 2, mine, 0), mine));
  EXPECT_TRUE(empty.GetNativePixels(0, 0, 1, 1).IsNull());
}

TEST_F(ImagePixels, ClearAndEraseFillEveryPixel) {
  const auto image = Small();
  // The rectangle covers (1, 0) and (2, 0). Its neighbours to the left and below are checked to be
  // untouched.
  image->Clear(1, 0, 2, 1, static_cast<int32_t>(0x40FF0000u));
  EXPECT_EQ(static_cast<uint32_t>(image->GetARGBPixel(1, 0)), 0x40FF0000u);
  EXPECT_EQ(static_cast<uint32_t>(image->GetARGBPixel(0, 0)), Argb(0, 0));
  EXPECT_EQ(static_cast<uint32_t>(image->GetARGBPixel(1, 1)), Argb(1, 1));
  // Arguments go red, green, blue, alpha, while the packed value has alpha on top.
  image->EraseColor(1, 2, 3, 4);
  for (int32_t y = 0; y < 2; ++y) {
    for (int32_t x = 0; x < 3; ++x) EXPECT_EQ(static_cast<uint32_t>(image->GetARGBPixel(x, y)), 0x04010203u);
  }
}

TEST_F(ImagePixels, TransparentColourTurnsAnOpaqueImageIntoAnAlphaTestOne) {
  // RGB24 has no alpha channel, so keying a colour out needs the change to ARGB32 that is checked
  // below.
  const auto made = Image::CreateImage(2, 1, Image::Format::RGB24, Image::Filter::Point);
  made->SetRGBPixels(0, 0, 2, 1, IntArray::From(std::vector<int32_t>{0xFF00FF, 0x123456}), 0);
  made->SetAlphaType(Image::ALPHATYPE_OPAQUE);
  made->SetTransparentColor(0xFF00FF);
  made->SetTransparentEnabled(true);
  EXPECT_EQ(made->GetTexture2D()->GetFormat(), engine::TextureFormat::ARGB32);
  // The keyed pixel loses only its alpha: 0xFFFF00FF becomes 0x00FF00FF.
  EXPECT_EQ(static_cast<uint32_t>(made->GetARGBPixel(0, 0)), 0x00FF00FFu);
  EXPECT_EQ(static_cast<uint32_t>(made->GetARGBPixel(1, 0)), 0xFF123456u);
  EXPECT_EQ(made->GetAlphaType(), Image::ALPHATYPE_ALPHATEST);
  made->SetTransparentEnabled(false);
  EXPECT_EQ(made->GetTexture2D()->GetFormat(), engine::TextureFormat::RGB24);
  EXPECT_EQ(static_cast<uint32_t>(made->GetARGBPixel(0, 0)), 0xFFFF00FFu);
  EXPECT_EQ(made->GetAlphaType(), Image::ALPHATYPE_OPAQUE);
}

TEST_F(ImagePixels, ImageWideAlphaSetsEveryPixelAndTheAlphaType) {
  const auto image = Small();
  EXPECT_EQ(image->GetAlphaType(), Image::ALPHATYPE_OPAQUE);
  image->SetAlpha(128);
  EXPECT_EQ(static_cast<uint32_t>(image->GetARGBPixel(2, 1)) >> 24, 128u);
  EXPECT_EQ(image->GetAlphaType(), Image::ALPHATYPE_TRANSPARENT);
  image->SetAlpha(255);
  EXPECT_EQ(static_cast<uint32_t>(image->GetARGBPixel(2, 1)) >> 24, 255u);
  EXPECT_EQ(image->GetAlpha(), 255);
  EXPECT_EQ(image->GetAlphaType(), Image::ALPHATYPE_OPAQUE) << "-1, so the pixels are examined again";
}

// An alpha-test image (a keyed-out pixel next to an opaque one): SetAlpha
// writes one alpha over every pixel, the keyed-out ones included, so the
// holes are filled; back at 255 the pixels are examined again and the image
// is plain opaque. Setting the alpha it already has changes nothing.
TEST_F(ImagePixels, ImageWideAlphaOnAnAlphaTestImageFillsItsHoles) {
  // Builds a new image for each case, because SetAlpha can overwrite the hole for good.
  const auto keyed = [] {
    auto made = Image::CreateImage(2, 1, Image::Format::RGB24, Image::Filter::Point);
    made->SetRGBPixels(0, 0, 2, 1, IntArray::From(std::vector<int32_t>{0xFF00FF, 0x123456}), 0);
    made->SetAlphaType(Image::ALPHATYPE_OPAQUE);
    made->SetTransparentColor(0xFF00FF);
    made->SetTransparentEnabled(true);
    return made;
  };
  // The alphas are applied in order; afterwards `hole` is expected at (0, 0) and `solid` at (1,
  // 0).
  struct Case {
    const char* label;
    std::vector<int32_t> alphas;
    uint32_t hole, solid;
    int32_t type;
  };
  // The keyed image already counts as alpha 255, so the first case leaves the hole alone, while
  // 128 followed by 255 fills it. At 0 both pixels are clear and none is partly translucent, which
  // still classes as alpha-test.
  const Case cases[] = {
      {"the alpha it has already: nothing changes", {255}, 0x00FF00FFu, 0xFF123456u, Image::ALPHATYPE_ALPHATEST},
      {"half: both pixels translucent", {128}, 0x80FF00FFu, 0x80123456u, Image::ALPHATYPE_TRANSPARENT},
      {"zero: both pixels clear", {0}, 0x00FF00FFu, 0x00123456u, Image::ALPHATYPE_ALPHATEST},
      {"half, then full: the hole is opaque", {128, 255}, 0xFFFF00FFu, 0xFF123456u, Image::ALPHATYPE_OPAQUE},
  };
  for (const Case& c : cases) {
    const auto image = keyed();
    ASSERT_EQ(image->GetAlphaType(), Image::ALPHATYPE_ALPHATEST) << c.label;
    for (int32_t a : c.alphas) image->SetAlpha(a);
    EXPECT_EQ(static_cast<uint32_t>(image->GetARGBPixel(0, 0)), c.hole) << c.label;
    EXPECT_EQ(static_cast<uint32_t>(image->GetARGBPixel(1, 0)), c.solid) << c.label;
    EXPECT_EQ(image->GetAlpha(), c.alphas.back()) << c.label;
    EXPECT_EQ(image->GetAlphaType(), c.type) << c.label;
  }
}

TEST_F(ImagePixels, ResizeScalesTheSourceRectangleAndTheCachedPixels) {
  const auto made = Image::CreateImage(120, 80, Image::Format::ARGB32, Image::Filter::Point);
  made->EraseColor(static_cast<int32_t>(0xFF204060u));
  // One source pixel is cached per image pixel, 9600 here. The resize to 50 percent must shrink
  // this cache along with the texture, to 2400, or it would no longer match the new width and
  // height.
  EXPECT_EQ(ImageTestPeer::SourcePixels(), 120 * 80);
  made->Resize(50);
  EXPECT_EQ(made->GetWidth(), 60);
  EXPECT_EQ(made->GetHeight(), 40);
  EXPECT_EQ(made->GetTexture2D()->GetWidth(), 60);
  EXPECT_EQ(ImageTestPeer::SourcePixels(), 60 * 40);
  EXPECT_EQ(static_cast<uint32_t>(made->GetARGBPixel(30, 20)), 0xFF204060u);
  // A source rectangle: the right half of a picture split into two colours.
  const auto halves = Image::Load(PngOf(4, 2, [](int32_t x, int32_t) { return x < 2 ? 0xFF0000FFu : 0xFFFF0000u; }),
                                  Image::Format::ARGB32, Image::Filter::Point);
  // The target size comes first, then the source rectangle at (2, 0) of 2 x 2. Only the red
  // columns 2 and 3 are sampled, so a blue result would mean the rectangle was ignored.
  halves->Resize(2, 2, 2, 0, 2, 2);
  EXPECT_EQ(static_cast<uint32_t>(halves->GetARGBPixel(1, 1)), 0xFFFF0000u);
}

TEST_F(ImagePixels, ThreadedScaleResizesATextureInPlace) {
  struct Case {
    bool bilinear;
    int32_t width, height;
  };
  for (const Case c : {Case{false, 8, 6}, Case{true, 8, 6}, Case{false, 2, 1}, Case{true, 5, 64}}) {
    auto tex = std::make_shared<engine::Texture2D>(4, 3);
    // Blending equal colours gives the same colour, so green must stay 0.5 to within one 8-bit
    // step at every target size and in both modes.
    std::vector<engine::Color> px(12, engine::Color(0.25f, 0.5f, 0.75f, 1.0f));
    tex->SetPixels(px);
    Image::ThreadedScale(tex, c.width, c.height, c.bilinear);
    ASSERT_EQ(tex->GetWidth(), c.width);
    ASSERT_EQ(tex->GetHeight(), c.height);
    for (const engine::Color& p : tex->GetPixels()) {
      EXPECT_NEAR(p.g, 0.5f, 1.0 / 255) << c.bilinear << " " << c.width << "x" << c.height;
    }
  }
  // One column or row has no neighbour to blend with, and reads stay inside.
  auto thin = std::make_shared<engine::Texture2D>(1, 1);
  thin->SetPixel(0, 0, engine::Color(1, 0, 0, 1));
  Image::Resize(thin, 3, 3, Image::Filter::Bilinear);
  EXPECT_NEAR(thin->GetPixel(2, 2).r, 1.0f, 1e-4);
  // A factor of 1.5 goes past the end colour: 0 + (1 - 0) * 1.5 = 1.5. A clamped blend would stop
  // at 1.
  const engine::Color mid = Image::ColorLerpUnclamped(engine::Color(0, 0, 0, 0), engine::Color(1, 1, 1, 1), 1.5f);
  EXPECT_FLOAT_EQ(mid.a, 1.5f);
}

TEST_F(ImagePixels, AtlasImagesReadTheirRegionAndCannotBeWrittenOrResized) {
  const auto image = Image::Load(Gradient(6, 4, 9), Image::Format::ARGB32, Image::Filter::Point);
  const auto other = Image::Load(Gradient(3, 3, 1), Image::Format::ARGB32, Image::Filter::Point);
  auto& manager = *ImageAtlasManager::GetInstance();
  manager.CreateImageAtlas(0, 64, 64, Image::Format::Default, Image::Filter::Default);
  // The 3-pixel-wide image goes in first so that the second region does not start at x 0. A read
  // that forgot the region's offset would hit the first image, whose blue is 1 instead of 9.
  ASSERT_EQ(manager.ImageToAtlas(0, *other), Image::Result::Success);
  ASSERT_EQ(manager.ImageToAtlas(0, *image), Image::Result::Success);
  ASSERT_FALSE(image->IsLoaded()) << "its pixels live in the atlas";
  EXPECT_EQ(image->GetAtlasRegion()->X, 4);
  const IntArray px = image->GetARGBPixels(0, 0, 6, 4, IntArray(), 0);
  EXPECT_EQ(static_cast<uint32_t>(px[0]), Argb(0, 0, 9));
  EXPECT_EQ(static_cast<uint32_t>(px[23]), Argb(5, 3, 9));
  EXPECT_EQ(static_cast<uint32_t>(image->GetARGBPixel(5, 3)), Argb(5, 3, 9));
  image->SetARGBPixels(0, 0, 1, 1, IntArray::From(std::vector<int32_t>{0}), 0);
  EXPECT_EQ(static_cast<uint32_t>(image->GetARGBPixel(0, 0)), Argb(0, 0, 9)) << "no own texture to write";
  // Written as try and catch because EXPECT_THROW does not compare the message; ADD_FAILURE
  // reports the case where nothing is thrown.
  try {
    image->Resize(50);
    ADD_FAILURE() << "an atlas image cannot be resized";
  } catch (const sys::Exception& e) {
    EXPECT_EQ(e.Message(), String(u"アトラス化されています"));
  }
  // Unplaced but holding a region: still refused.
  const auto huge = Image::Load(Gradient(65, 2), Image::Format::ARGB32, Image::Filter::Point);
  EXPECT_EQ(manager.ImageToAtlas(0, *huge), Image::Result::Over);
  EXPECT_THROW(huge->Resize(10, 10), sys::InvalidOperationException);
}

}  // namespace
}  // namespace orvel
