// Each layout of each format decodes to the exact RGBA8 pixels (JPEG within
// the loss of its compression), and hostile files are refused with a decode
// error before their declared size is allocated.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <zlib.h>

#include "engine/image/ImageCodec.h"
#include "engine/sys/Exception.h"
#include "tests/engine/image/PictureWriters.h"

namespace {

using engine::DecodedImage;
using engine::DecodeImage;
using imagetest::GifFrame;
using imagetest::GifPicture;
using imagetest::PngPicture;

// Both the limit for pictures that must decode and the default for DecodeError. It is far below
// the sizes declared by the huge files, so those are refused for their size.
constexpr int32_t kLimit = 4096;

using Rgba = std::vector<uint8_t>;

// One RGBA pixel per entry, for writing expectations pixel by pixel.
Rgba Pixels(std::initializer_list<std::array<uint8_t, 4>> px) {
  Rgba out;
  for (const auto& p : px) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Keeps the low bitDepth bits of each random number: a depth of 8 gives the mask 255, and 16 gives
// 65535, the most an element can hold. The fixed seed makes the samples the same in every run.
std::vector<uint16_t> Samples(size_t n, uint32_t bitDepth, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint16_t> v(n);
  for (uint16_t& s : v) s = uint16_t(rng() & ((1u << bitDepth) - 1));
  return v;
}

// The message of the ArgumentException that decoding raises, or "" if none.
std::string DecodeError(const std::vector<uint8_t>& bytes, int32_t maxSide = kLimit) {
  // Only ArgumentException is turned into text; another exception type escapes and fails the
  // calling test. A decode that succeeds gives "", which then fails the callers' checks on the
  // message.
  try {
    DecodeImage(bytes, maxSide);
  } catch (const sys::ArgumentException& e) {
    return e.Message().ToUtf8();
  }
  return "";
}

TEST(ImageFormats, PngLayoutsDecodeExactly) {
  // A 9 x 9 RGBA picture written interlaced: every Adam7 pass has pixels.
  const std::vector<uint16_t> noise = Samples(9 * 9 * 4, 8, 5);
  // Narrowing to bytes loses nothing, because Samples was asked for 8 bits and no value exceeds
  // 255. For 8-bit RGBA the samples are the expected pixels themselves.
  Rgba noiseRgba(noise.begin(), noise.end());
  // Low grey depths scale to the full range: 2-bit values are multiplied by 85 and 4-bit ones by
  // 17, so 3 becomes 51. 16-bit samples keep only their high byte. For grey and RGB, tRNS holds
  // one 16-bit big-endian value per channel, so {0, 7} makes grey 7 transparent. For a palette it
  // holds one alpha per entry, and entries past its end are opaque.
  const struct {
    const char* label;
    PngPicture png;
    Rgba expected;
  } cases[] = {
      {"grey 1-bit, bits scale to 0 and 255",
       {.width = 3, .height = 1, .bitDepth = 1, .colorType = 0, .samples = {1, 0, 1}},
       Pixels({{255, 255, 255, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}})},
      {"grey 2-bit",
       {.width = 4, .height = 1, .bitDepth = 2, .colorType = 0, .samples = {0, 1, 2, 3}},
       Pixels({{0, 0, 0, 255}, {85, 85, 85, 255}, {170, 170, 170, 255}, {255, 255, 255, 255}})},
      {"grey 4-bit over two rows",
       {.width = 1, .height = 2, .bitDepth = 4, .colorType = 0, .samples = {3, 15}},
       Pixels({{51, 51, 51, 255}, {255, 255, 255, 255}})},
      {"grey 16-bit keeps the high byte",
       {.width = 2, .height = 1, .bitDepth = 16, .colorType = 0, .samples = {0x12FF, 0xAB00}},
       Pixels({{0x12, 0x12, 0x12, 255}, {0xAB, 0xAB, 0xAB, 255}})},
      {"grey with a transparency key",
       {.width = 2, .height = 1, .bitDepth = 8, .colorType = 0, .tRNS = {0, 7}, .samples = {7, 8}},
       Pixels({{7, 7, 7, 0}, {8, 8, 8, 255}})},
      {"grey and alpha 8-bit",
       {.width = 2, .height = 1, .bitDepth = 8, .colorType = 4, .samples = {10, 20, 30, 40}},
       Pixels({{10, 10, 10, 20}, {30, 30, 30, 40}})},
      {"grey and alpha 16-bit",
       {.width = 1, .height = 1, .bitDepth = 16, .colorType = 4, .samples = {0x8001, 0x40FF}},
       Pixels({{0x80, 0x80, 0x80, 0x40}})},
      {"RGB 8-bit gets opaque alpha",
       {.width = 2, .height = 1, .bitDepth = 8, .colorType = 2, .samples = {1, 2, 3, 4, 5, 6}},
       Pixels({{1, 2, 3, 255}, {4, 5, 6, 255}})},
      {"RGB 16-bit",
       {.width = 1, .height = 1, .bitDepth = 16, .colorType = 2, .samples = {0x0102, 0xFEFF, 0x7F00}},
       Pixels({{0x01, 0xFE, 0x7F, 255}})},
      {"RGB with a transparency key",
       {.width = 2, .height = 1, .bitDepth = 8, .colorType = 2, .tRNS = {0, 1, 0, 2, 0, 3},
        .samples = {1, 2, 3, 1, 2, 4}},
       Pixels({{1, 2, 3, 0}, {1, 2, 4, 255}})},
      {"RGBA 16-bit",
       {.width = 1, .height = 1, .bitDepth = 16, .colorType = 6, .samples = {0xFFFF, 0x00FF, 0x8080, 0x0100}},
       Pixels({{0xFF, 0x00, 0x80, 0x01}})},
      {"palette 1-bit",
       {.width = 3, .height = 1, .bitDepth = 1, .colorType = 3, .palette = {9, 8, 7, 200, 100, 50},
        .samples = {1, 0, 1}},
       Pixels({{200, 100, 50, 255}, {9, 8, 7, 255}, {200, 100, 50, 255}})},
      {"palette 4-bit with alpha for the first entries only",
       {.width = 3, .height = 1, .bitDepth = 4, .colorType = 3, .palette = {10, 0, 0, 0, 20, 0, 0, 0, 30},
        .tRNS = {0, 128}, .samples = {2, 1, 0}},
       Pixels({{0, 0, 30, 255}, {0, 20, 0, 128}, {10, 0, 0, 0}})},
      {"palette 8-bit",
       {.width = 2, .height = 2, .bitDepth = 8, .colorType = 3, .palette = {1, 1, 1, 2, 2, 2, 3, 3, 3},
        .samples = {2, 1, 0, 2}},
       Pixels({{3, 3, 3, 255}, {2, 2, 2, 255}, {1, 1, 1, 255}, {3, 3, 3, 255}})},
      {"interlaced RGBA",
       {.width = 9, .height = 9, .bitDepth = 8, .colorType = 6, .interlaced = true, .samples = noise},
       noiseRgba},
      {"interlaced palette 2-bit",
       {.width = 3, .height = 3, .bitDepth = 2, .colorType = 3, .interlaced = true,
        .palette = {0, 0, 0, 50, 50, 50, 100, 100, 100, 150, 150, 150}, .samples = {0, 1, 2, 3, 0, 1, 2, 3, 0}},
       Pixels({{0, 0, 0, 255}, {50, 50, 50, 255}, {100, 100, 100, 255},
               {150, 150, 150, 255}, {0, 0, 0, 255}, {50, 50, 50, 255},
               {100, 100, 100, 255}, {150, 150, 150, 255}, {0, 0, 0, 255}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The writer and the decoder are tested as a pair here, but the expected pixels are written
    // out separately, so an error in one of them does not cancel itself.
    const DecodedImage img = DecodeImage(imagetest::WritePng(c.png), kLimit);
    EXPECT_EQ(img.width, static_cast<int32_t>(c.png.width));
    EXPECT_EQ(img.height, static_cast<int32_t>(c.png.height));
    EXPECT_EQ(img.rgba, c.expected);
  }
}

TEST(ImageFormats, GifGivesTheScreenWithTheFirstFrameDrawn) {
  // Four palette entries, indices 0 to 3. The first three match R, G and B below; the fourth is a
  // colour of its own, so using a wrong index is visible.
  const std::vector<uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9};
  constexpr std::array<uint8_t, 4> R{255, 0, 0, 255}, G{0, 255, 0, 255}, B{0, 0, 255, 255}, N{0, 0, 0, 0};
  // 3 x 10 frame whose row y holds index y % 3: rows come out in place only
  // when the interlaced passes are put back in order.
  GifFrame tall{.width = 3, .height = 10, .interlaced = true};
  // Filled in the same loop as the frame's indices, so both follow normal top-to-bottom order. Row
  // 4, for example, has index 4 % 3 = 1 and expects G.
  Rgba tallExpected;
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 3; ++x) {
      tall.indices.push_back(uint8_t(y % 3));
      const auto& px = y % 3 == 0 ? R : y % 3 == 1 ? G : B;
      tallExpected.insert(tallExpected.end(), px.begin(), px.end());
    }
  }
  // In the transparency case the frame covers columns 1 and 2 of a 3 x 2 screen. Row 0 is
  // uncovered, red, transparent and row 1 uncovered, transparent, blue, which gives N, R, N, N, N,
  // B. The result has the size of the screen, not of the frame. In the local table case index 1
  // must give {4, 5, 6}; the global table would give green.
  const struct {
    const char* label;
    GifPicture gif;
    Rgba expected;
  } cases[] = {
      {"frame fills the screen",
       {.width = 2, .height = 2, .palette = rgb, .frames = {{.width = 2, .height = 2, .indices = {0, 1, 2, 3}}}},
       Pixels({R, G, B, {9, 9, 9, 255}})},
      {"transparent index and uncovered screen are transparent black",
       {.width = 3, .height = 2, .palette = rgb,
        .frames = {{.left = 1, .top = 0, .width = 2, .height = 2, .transparent = 1, .indices = {0, 1, 1, 2}}}},
       Pixels({N, R, N, N, N, B})},
      {"local table wins over the global one",
       {.width = 2, .height = 1, .palette = rgb,
        .frames = {{.width = 2, .height = 1, .palette = {1, 2, 3, 4, 5, 6}, .indices = {1, 0}}}},
       Pixels({{4, 5, 6, 255}, {1, 2, 3, 255}})},
      {"only the first frame is drawn",
       {.width = 1, .height = 1, .palette = rgb,
        .frames = {{.width = 1, .height = 1, .indices = {2}}, {.width = 1, .height = 1, .indices = {0}}}},
       Pixels({B})},
      {"interlaced frame", {.width = 3, .height = 10, .palette = rgb, .frames = {tall}}, tallExpected},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const DecodedImage img = DecodeImage(imagetest::WriteGif(c.gif), kLimit);
    EXPECT_EQ(img.width, c.gif.width);
    EXPECT_EQ(img.height, c.gif.height);
    EXPECT_EQ(img.rgba, c.expected);
  }
}

TEST(ImageFormats, JpegFlatColoursComeBackWithinTheCompressionLoss) {
  // Four 8 x 8 blocks of flat colour (one per JPEG block, so no block mixes
  // two colours), compared away from the edges where the upsampling blends.
  constexpr int w = 16, h = 16;
  const uint8_t quadrant[4][3] = {{200, 30, 30}, {30, 200, 30}, {30, 30, 200}, {128, 128, 128}};
  std::vector<uint8_t> rgb(w * h * 3);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Integer division picks the block: pixel (10, 3) gives 0 * 2 + 1, quadrant 1, the top right
      // one.
      const uint8_t* q = quadrant[(y / 8) * 2 + x / 8];
      std::copy(q, q + 3, rgb.begin() + (y * w + x) * 3);
    }
  }
  // The same RGB input is written three ways. Only the greyscale file loses the colour, so only
  // its expectation differs.
  const struct {
    const char* label;
    bool progressive, grey;
  } cases[] = {{"baseline", false, false}, {"progressive", true, false}, {"greyscale", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const DecodedImage img = DecodeImage(imagetest::WriteJpeg(rgb, w, h, 100, c.progressive, c.grey), kLimit);
    // The size must be right before pixels are read, because the offsets below are computed from w
    // and h and could otherwise run past the decoded data.
    ASSERT_EQ(img.width, w);
    ASSERT_EQ(img.height, h);
    for (int q = 0; q < 4; ++q) {
      // Takes one pixel inside each block, three in from its left and top edges: quadrant 3 is
      // read at (11, 11), byte (11 * 16 + 11) * 4 = 748.
      const int x = (q % 2) * 8 + 3, y = (q / 2) * 8 + 3;
      const uint8_t* px = img.rgba.data() + (y * w + x) * 4;
      // Greyscale keeps the luminance (ITU-R BT.601 weights) in all three channels.
      const int luma = (299 * quadrant[q][0] + 587 * quadrant[q][1] + 114 * quadrant[q][2] + 500) / 1000;
      // A grey file must give the same value in all three channels. Quadrant 0 has (299 * 200 +
      // 587 * 30 + 114 * 30 + 500) / 1000 = 81, where the added 500 rounds to nearest.
      for (int ch = 0; ch < 3; ++ch) {
        EXPECT_NEAR(px[ch], c.grey ? luma : quadrant[q][ch], 3) << "quadrant " << q << " channel " << ch;
      }
      EXPECT_EQ(px[3], 255);
    }
  }
}

// A well-formed PNG (checksums right) whose header declares 0x7fffffff x 1
// pixels, padded with a text chunk to 102 bytes.
std::vector<uint8_t> HugePng() {
  // Starting from a complete 1 x 1 file keeps the signature and the chunk structure valid; only
  // the declared width is then changed and a text chunk added.
  std::vector<uint8_t> png =
      imagetest::WritePng({.width = 1, .height = 1, .bitDepth = 8, .colorType = 6, .samples = {1, 2, 3, 4}});
  // The largest width the PNG format allows, 2^31 - 1, big-endian. The header's data starts at
  // byte 16.
  const uint8_t width[4] = {0x7F, 0xFF, 0xFF, 0xFF};
  std::copy(width, width + 4, png.begin() + 16);
  // A chunk's checksum covers its type and data but not its length: 4 + 13 = 17 bytes from offset
  // 12. It has to be computed after the new width is in place, so that the file is refused for its
  // size and not for a bad checksum.
  const uint32_t headerCrc = static_cast<uint32_t>(crc32(0, png.data() + 12, 17));
  // The checksum follows the 13 data bytes, at 16 + 13 = 29, with the high byte first: the shifts
  // are 24, 16, 8 and 0.
  for (int i = 0; i < 4; ++i) png[29 + i] = uint8_t(headerCrc >> (24 - 8 * i));
  // The end chunk is always 12 bytes: length, type and checksum, without data. It is copied before
  // the resize cuts it off, and goes back last because it must close the file.
  const std::vector<uint8_t> end(png.end() - 12, png.end());
  png.resize(png.size() - 12);
  // One 12 is the text chunk's own length, type and checksum, the other the end chunk to be put
  // back. With 57 bytes left in png the text data would be 102 - 57 - 24 = 21 bytes. The
  // subtraction is unsigned, so png must be shorter than 78 bytes here.
  const size_t textLength = 102 - png.size() - 12 - 12;
  // Type and data share one buffer because the checksum covers both. The zero ends the keyword, as
  // a text chunk requires, and the rest is filled with 'x'.
  std::vector<uint8_t> text = {'t', 'E', 'X', 't', 'p', 'a', 'd', 0};
  text.resize(4 + textLength, 'x');
  const uint32_t textCrc = static_cast<uint32_t>(crc32(0, text.data(), static_cast<uInt>(text.size())));
  // The length counts the data alone, without the 4 type bytes, which is why the resize above adds
  // 4 to it. The order length, type, data, checksum is fixed by the format.
  for (int i = 0; i < 4; ++i) png.push_back(uint8_t(textLength >> (24 - 8 * i)));
  png.insert(png.end(), text.begin(), text.end());
  for (int i = 0; i < 4; ++i) png.push_back(uint8_t(textCrc >> (24 - 8 * i)));
  png.insert(png.end(), end.begin(), end.end());
  return png;
}

TEST(ImageFormats, HostilePicturesAreRefusedWithADecodeError) {
  // The Huffman table of this JPEG declares more codes than a table holds.
  const std::vector<uint8_t> badHuffmanJpeg = {0xff, 0xd8, 0xff, 0xfe, 0x00, 0x03, 0xeb, 0xd8, 0x01, 0x00,
                                               0x00, 0x00, 0xff, 0xc4, 0xc4, 0xc4, 0x00, 0xc4, 0x00, 0x00,
                                               0x00, 0xff, 0xff, 0x00, 0x00, 0x00, 0x00, 0x00};
  // Guards the hand-written bytes: a value dropped or added in an edit stops the test here instead
  // of changing what the case checks.
  ASSERT_EQ(badHuffmanJpeg.size(), 28u);
  const std::vector<uint8_t> hugePng = HugePng();
  ASSERT_EQ(hugePng.size(), 102u);

  const std::vector<uint8_t> rgb = {1, 2, 3, 4, 5, 6};
  GifPicture fine{.width = 2, .height = 1, .palette = rgb, .frames = {{.width = 2, .height = 1, .indices = {0, 1}}}};
  // Takes fine by copy, so a change made for one case cannot reach another. It serves faults that
  // a GifPicture can express, such as having no frames.
  auto gifWith = [&](auto change) {
    GifPicture g = fine;
    change(g);
    return imagetest::WriteGif(g);
  };
  const std::vector<uint8_t> fineGif = imagetest::WriteGif(fine);
  // The encoder writes only sound files: the faults go in afterwards. The
  // global table (two colours) ends at byte 19, where the frame's descriptor
  // starts with its left edge at 20.
  ASSERT_EQ(fineGif[19], 0x2C);
  std::vector<uint8_t> hugeScreen = fineGif;
  // The screen width is little-endian at bytes 6 and 7, right after the 6-byte signature. The
  // height remains 1, so the width alone breaks the limit.
  hugeScreen[6] = hugeScreen[7] = 0xFF;  // screen 65535 x 1
  std::vector<uint8_t> frameOutside = fineGif;
  // The frame is as wide as the screen, 2 pixels, so a left edge of 1 makes it end at column 3,
  // one past the screen.
  frameOutside[20] = 1;
  std::vector<uint8_t> noTable = fineGif;
  // The top bit of byte 10 announces the global table. The bit and the table have to go together:
  // with only the bit cleared, the six colour bytes at 13 to 18 would be read as the next block.
  // Afterwards the frame's descriptor starts at byte 13.
  noTable[10] &= 0x7F;
  noTable.erase(noTable.begin() + 13, noTable.begin() + 19);
  std::vector<uint8_t> jpeg = imagetest::WriteJpeg(std::vector<uint8_t>(8 * 8 * 3, 50), 8, 8, 90);
  std::vector<uint8_t> jpegWithoutFrame(jpeg.begin(), jpeg.begin() + 20);

  const struct {
    const char* label;
    std::vector<uint8_t> bytes;
    // Distinguishes the causes: all cases raise the same exception type, so without this text a
    // file refused for some other reason would still pass.
    const char* reason;  // part of the message
  } cases[] = {
      {"JPEG with an overfull Huffman table", badHuffmanJpeg, "JPEG"},
      {"PNG declaring 2147483647 x 1", hugePng, "declared size 2147483647x1"},
      {"GIF screen of 65535 x 1", hugeScreen, "declared size 65535x1"},
      {"GIF frame outside the screen", frameOutside, "outside the screen"},
      {"GIF without any colour table", noTable, "no colour table"},
      {"GIF without a frame", gifWith([](GifPicture& g) { g.frames.clear(); }), "no frame"},
      {"GIF cut in its frame", std::vector<uint8_t>(fineGif.begin(), fineGif.end() - 4), "GIF"},
      {"JPEG cut before its frame header", jpegWithoutFrame, "JPEG has no frame header"},
      {"bitmap file", {'B', 'M', 0x3A, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0}, "not a PNG, JPEG or GIF"},
      {"GIF of an unknown version", {'G', 'I', 'F', '8', '8', 'a', 1, 0, 1, 0, 0, 0, 0}, "not a PNG, JPEG or GIF"},
      {"PNG signature without the header chunk",
       {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'D', 'A', 'T', 0, 0, 0, 1, 0, 0, 0, 1},
       "header chunk"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string message = DecodeError(c.bytes);
    // Also catches a file that decodes after all, since DecodeError then returns "".
    EXPECT_THAT(message, testing::StartsWith("Image decode failed: "));
    EXPECT_THAT(message, testing::HasSubstr(c.reason));
  }
}

TEST(ImageFormats, TheDeclaredSizeIsCheckedAgainstTheCallersLimit) {
  // The three files show the same 5 x 3 picture in one flat colour: 5 * 3 * 3 = 45 samples for PNG
  // and JPEG, and 15 palette indices for GIF.
  const std::vector<uint8_t> rgb(5 * 3 * 3, 77);
  const std::vector<uint8_t> png = imagetest::WritePng(
      {.width = 5, .height = 3, .bitDepth = 8, .colorType = 2, .samples = std::vector<uint16_t>(45, 77)});
  const std::vector<uint8_t> jpeg = imagetest::WriteJpeg(rgb, 5, 3, 90);
  const std::vector<uint8_t> gif =
      imagetest::WriteGif({.width = 5,
                           .height = 3,
                           .palette = {77, 77, 77},
                           .frames = {{.width = 5, .height = 3, .indices = std::vector<uint8_t>(15, 0)}}});
  const std::pair<const char*, std::vector<uint8_t>> files[] = {{"PNG", png}, {"JPEG", jpeg}, {"GIF", gif}};
  for (const auto& [label, bytes] : files) {
    SCOPED_TRACE(label);
    // The limit equals the longer side and is still accepted. With 4 the width of 5 is too large
    // although the height of 3 fits, and the message gives both the declared size and the caller's
    // range, so it cannot come from a fixed limit.
    EXPECT_EQ(DecodeImage(bytes, 5).width, 5);
    EXPECT_THAT(DecodeError(bytes, 4), testing::HasSubstr("declared size 5x3 is outside 1..4"));
  }
}

}  // namespace
