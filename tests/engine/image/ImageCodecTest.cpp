/*
 * Encodes pixels to PNG and decodes PNG, GIF and JPEG bytes, comparing the RGBA result with pixels
 * known beforehand. Noise supplies repeatable pixels, Flipped gives the same rows in reverse
 * order, and PngOf turns packed pixels into a file, so a test can go from pixels to bytes and
 * back. The other tests expect ArgumentException for views that describe no valid picture, for
 * sides above kLimit and for damaged files. The tests share only constants, so they can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/image/ImageCodec.h"
#include "engine/sys/Exception.h"
#include "tests/engine/image/PictureWriters.h"
#include "tests/engine/image/SamplePictures.h"

namespace {

using namespace engine;
using namespace imagetest;

constexpr int32_t kLimit = 4096;

// The pixels of kSmallPng, top row first.
const std::vector<uint8_t> kSmallTopFirst = {255, 0, 0, 255, 0, 255, 0, 255,  //
                                             0, 0, 255, 255, 255, 255, 255, 128};

// The standard fixes the sequence mt19937 yields for a seed, so a failing picture can be
// reproduced. Alpha is random too, so a change made to colours or alpha on the way shows up.
std::vector<uint8_t> Noise(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> v(n);
  for (uint8_t& b : v) b = uint8_t(rng());
  return v;
}

// Rows of `packed` (top row first) in the other order.
std::vector<uint8_t> Flipped(const std::vector<uint8_t>& packed, int32_t width, int32_t height) {
  std::vector<uint8_t> out(packed.size());
  const size_t row = static_cast<size_t>(width) * 4;
  for (int32_t y = 0; y < height; ++y) {
    // Row y lands at height - 1 - y. In a 2 x 2 picture a row is 8 bytes, so row 0 moves to offset
    // 8 and row 1 to offset 0.
    std::memcpy(out.data() + (height - 1 - y) * row, packed.data() + y * row, row);
  }
  return out;
}

std::vector<uint8_t> PngOf(const std::vector<uint8_t>& topFirst, int32_t width, int32_t height) {
  return EncodePng(ImageView{topFirst.data(), width, height, width * 4, RowOrder::TopFirst});
}

TEST(ImageCodec, DecodesInEitherRowOrder) {
  const DecodedImage top = DecodeImage(kSmallPng, kLimit);
  EXPECT_EQ(top.width, 2);
  EXPECT_EQ(top.height, 2);
  EXPECT_EQ(top.rgba, kSmallTopFirst);
  const DecodedImage bottom = DecodeImage(kSmallPng, kLimit, RowOrder::BottomFirst);
  EXPECT_EQ(bottom.rgba, Flipped(kSmallTopFirst, 2, 2));
}

TEST(ImageCodec, PngRoundTripsExactlyFromEitherRowOrderAndAnyStride) {
  // A padded row is 7 * 4 = 28 bytes of pixels and 6 of filler; the stride of 34 is not even a
  // multiple of the 4-byte pixel.
  constexpr int32_t w = 7, h = 5, stride = w * 4 + 6;
  const std::vector<uint8_t> topFirst = Noise(static_cast<size_t>(w) * h * 4, 7);
  const std::vector<uint8_t> bottomFirst = Flipped(topFirst, w, h);
  // The filler stays 0xEE after the rows are copied in, so an encoder that ignored the stride
  // would put it into the picture and shift every row after the first.
  std::vector<uint8_t> padded(static_cast<size_t>(stride) * h, 0xEE);
  for (int32_t y = 0; y < h; ++y) std::memcpy(padded.data() + y * stride, topFirst.data() + y * w * 4, w * 4);
  const struct {
    const char* label;
    ImageView view;
  } cases[] = {
      {"top first, packed", {topFirst.data(), w, h, w * 4, RowOrder::TopFirst}},
      {"bottom first, packed", {bottomFirst.data(), w, h, w * 4, RowOrder::BottomFirst}},
      {"top first, padded rows", {padded.data(), w, h, stride, RowOrder::TopFirst}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const DecodedImage back = DecodeImage(EncodePng(c.view), kLimit);
    EXPECT_EQ(back.width, w);
    EXPECT_EQ(back.height, h);
    // The three views describe one picture, so a single expectation serves them all; without a row
    // order argument the decoder returns the top row first.
    EXPECT_EQ(back.rgba, topFirst);
  }
}

TEST(ImageCodec, RefusesInvalidViewsToEncode) {
  // 64 bytes are more than the 16 a 2 x 2 picture needs, so each refusal comes from the one field
  // its case gets wrong. A stride of 7 is one byte short of 2 * 4.
  const std::vector<uint8_t> px(64);
  const struct {
    const char* label;
    ImageView view;
  } cases[] = {
      {"no width", {px.data(), 0, 2, 8, RowOrder::TopFirst}},
      {"negative height", {px.data(), 2, -1, 8, RowOrder::TopFirst}},
      {"stride shorter than a row", {px.data(), 2, 2, 7, RowOrder::BottomFirst}},
      {"no pixels", {nullptr, 2, 2, 8, RowOrder::TopFirst}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_THROW(EncodePng(c.view), sys::ArgumentException);
  }
}

TEST(ImageCodec, GifAndJpegDecode) {
  const DecodedImage gif = DecodeImage(kRedGif, kLimit);
  ASSERT_EQ(gif.width, 1);
  EXPECT_EQ(gif.rgba, (std::vector<uint8_t>{255, 0, 0, 255}));

  // A flat grey JPEG.
  const std::vector<uint8_t> grey(16 * 8 * 3, 128);
  const std::vector<uint8_t> jpg = imagetest::WriteJpeg(grey, 16, 8, 95);
  const DecodedImage img = DecodeImage(jpg, kLimit);
  EXPECT_EQ(img.width, 16);
  EXPECT_EQ(img.height, 8);
  // Pixel (3, 3) starts at byte (3 * 16 + 3) * 4 = 204. Its colour gets a tolerance because JPEG
  // is lossy; alpha is exact because JPEG stores none.
  const uint8_t* p = img.rgba.data() + (3 * 16 + 3) * 4;
  EXPECT_NEAR(p[0], 128, 3);
  EXPECT_EQ(p[3], 255);
}

TEST(ImageCodec, TheSizeLimitHoldsOnEitherSide) {
  // The limit is inclusive and applies to each side, not to the area: 4096 x 1 decodes, while 4097
  // x 1 is refused although it has few pixels.
  const struct {
    int32_t width, height;
    bool fits;
  } cases[] = {
      {kLimit, 1, true}, {1, kLimit, true}, {kLimit + 1, 1, false}, {1, kLimit + 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const std::vector<uint8_t> png =
        PngOf(std::vector<uint8_t>(static_cast<size_t>(c.width) * c.height * 4, 9), c.width, c.height);
    if (c.fits) {
      EXPECT_EQ(DecodeImage(png, kLimit).width, c.width);
    } else {
      EXPECT_THROW(DecodeImage(png, kLimit), sys::ArgumentException);
    }
  }
}

TEST(ImageCodec, HostileBytesFailWithAnError) {
  const std::vector<uint8_t> png = PngOf(Noise(40 * 30 * 4, 3), 40, 30);
  auto withSize = [&](uint32_t w, uint32_t h) {
    std::vector<uint8_t> b = png;
    const uint8_t be[8] = {uint8_t(w >> 24), uint8_t(w >> 16), uint8_t(w >> 8), uint8_t(w),
                           uint8_t(h >> 24), uint8_t(h >> 16), uint8_t(h >> 8), uint8_t(h)};
    // The width starts at byte 16, after the 8-byte signature and the header chunk's 4-byte length
    // and 4-byte type. Both sides are big-endian: 100000 becomes 00 01 86 A0.
    std::memcpy(b.data() + 16, be, 8);
    return b;
  };
  std::vector<uint8_t> badZlib = png;
  // The final 20 bytes, which include the 12-byte end chunk, stay intact. Noise hardly compresses,
  // so the file is far longer than 20 bytes and the unsigned subtraction cannot wrap.
  for (size_t i = 45; i < badZlib.size() - 20; ++i) badZlib[i] ^= 0x5A;
  const std::vector<uint8_t> jpegStart = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0xFF, 0xFF, 0xFF, 0xFF};
  const std::pair<const char*, std::vector<uint8_t>> cases[] = {
      {"empty", {}},
      {"signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
      {"header cut", std::vector<uint8_t>(png.begin(), png.begin() + 20)},
      {"truncated after the header", std::vector<uint8_t>(png.begin(), png.begin() + 40)},
      {"truncated half way", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2)},
      {"huge declared size", withSize(100000, 100000)},
      {"just above the size limit", withSize(kLimit + 1, 1)},
      {"zero width", withSize(0, 30)},
      {"corrupt compressed data", badZlib},
      {"random bytes", Noise(300, 11)},
      {"jpeg of 65535 x 65535 without data", jpegStart},
  };
  for (const auto& [label, bytes] : cases) {
    SCOPED_TRACE(label);
    EXPECT_THROW(DecodeImage(bytes, kLimit), sys::ArgumentException);
  }
}

}  // namespace
