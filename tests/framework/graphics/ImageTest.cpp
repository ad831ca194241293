/*
 * Checks what an image learns from its encoded bytes alone, then what it does once decoded. The
 * builders assemble PNG, GIF and JPEG headers byte by byte, with no picture data behind them, so
 * size, palette and alpha type must come from the header fields. Picture encodes a real PNG for
 * the tests that call Use, which creates the texture; Unuse drops it, and the image must keep
 * enough to decode again. The last test covers classification by pixels and the end of an image's
 * life.
 */
#include "framework/graphics/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/sys/Exception.h"

namespace orvel {
namespace {

using Bytes = std::vector<uint8_t>;
using PixelSize = std::array<int32_t, 2>;

ByteArray Of(const Bytes& b) { return ByteArray::From(b); }

// A PNG signature and IHDR of width x height, cut to `keep` bytes.
Bytes PngHeader(uint32_t width, uint32_t height, size_t keep = 33) {
  // Eight signature bytes, the chunk length 13 and the chunk name take 16 bytes, so the width sits
  // at offset 16 and the height at 20. A header needs 24 bytes before its size can be read.
  Bytes b{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  // PNG stores numbers with the high byte first, so the shift runs from 24 down to 0.
  for (const uint32_t v : {width, height}) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
  }
  // Five remaining IHDR fields and four bytes in the place of the CRC bring the total to 33.
  b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
  // Taking the smaller length means `keep` can only shorten the header; a larger value does not
  // pad it with zeros.
  b.resize(std::min(keep, b.size()));
  return b;
}

// A GIF screen descriptor (13 bytes) with the packed byte given, followed by
// `rest`.
Bytes Gif(uint16_t width, uint16_t height, uint8_t packed, const Bytes& rest = {}) {
  // GIF stores sizes with the low byte first: a height of 0x0102 becomes 02 01. The packed byte
  // lands at offset 10.
  Bytes b{'G', 'I', 'F', '8', '9', 'a', static_cast<uint8_t>(width), static_cast<uint8_t>(width >> 8),
          static_cast<uint8_t>(height), static_cast<uint8_t>(height >> 8), packed, 0, 0};
  b.insert(b.end(), rest.begin(), rest.end());
  return b;
}

// A JPEG start, an APP0 segment of 16 bytes, then a baseline frame header
// of width x height, cut to `keep` bytes.
Bytes Jpeg(uint16_t width, uint16_t height, size_t keep = 1000) {
  Bytes b{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10};
  // The segment length 0x0010 counts its own two bytes, so 14 bytes of filler complete it and the
  // frame header starts at offset 20.
  b.resize(b.size() + 14, 0);
  // A JPEG frame header holds the height before the width, high byte first. With 27 bytes kept,
  // the data ends after the height and before the width.
  b.insert(b.end(), {0xFF, 0xC0, 0x00, 0x11, 0x08, static_cast<uint8_t>(height >> 8), static_cast<uint8_t>(height),
                     static_cast<uint8_t>(width >> 8), static_cast<uint8_t>(width), 0x03});
  b.resize(std::min(keep, b.size()));
  return b;
}

TEST(ImageHeader, AreaSizeComesFromTheHeaderOfEachFormat) {
  Bytes jpegPastEnd = Jpeg(5, 6);
  // Byte 5 is the low byte of the segment length. At 64, the next segment would start at 4 + 64 =
  // 68, beyond the 30 bytes present.
  jpegPastEnd[5] = 0x40;  // the APP0 segment claims more bytes than there are
  struct Case {
    const char* name;
    Bytes bytes;
    PixelSize size;
  };
  const Case cases[] = {
      {"png", PngHeader(640, 480), {640, 480}},
      {"png of exactly 24 bytes", PngHeader(7, 9, 24), {7, 9}},
      {"png cut inside the height", PngHeader(640, 480, 23), {0, 0}},
      {"png signature only", PngHeader(640, 480, 8), {0, 0}},
      {"gif", Gif(320, 0x0102, 0), {320, 258}},
      {"gif cut inside the height", Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 2}, {0, 0}},
      {"jpeg", Jpeg(1024, 768), {1024, 768}},
      {"jpeg cut inside the frame header", Jpeg(1024, 768, 27), {0, 0}},
      {"jpeg whose segment runs past the end", jpegPastEnd, {0, 0}},
      {"jpeg without a frame header", Bytes{0xFF, 0xD8, 0xFF, 0xD9}, {0, 0}},
      {"no known format", Bytes{'B', 'M', 1, 2, 3, 4, 5, 6, 7, 8}, {0, 0}},
      {"empty", Bytes{}, {0, 0}},
  };
  // Cut or unknown input gives {0, 0} instead of an exception, and so does a null array below.
  for (const Case& c : cases) EXPECT_EQ(Image::GetAreaSize(Of(c.bytes)), c.size) << c.name;
  EXPECT_EQ(Image::GetAreaSize(ByteArray()), (PixelSize{0, 0}));
  // The constructor over bytes reports the header's size before decoding.
  const Image image(Of(PngHeader(31, 17)), Image::Format::Default, Image::Filter::Default);
  EXPECT_EQ(image.GetWidth(), 31);
  EXPECT_EQ(image.GetHeight(), 17);
  EXPECT_FALSE(image.IsLoaded());
}

TEST(ImageHeader, PaletteInfoFindsTheGlobalOrTheFirstLocalColourTable) {
  // An image descriptor (10 bytes) whose packed byte is `packed`.
  auto descriptor = [](uint8_t packed) { return Bytes{0x2C, 0, 0, 0, 0, 1, 0, 1, 0, packed}; };
  // A graphic control extension: two introducer bytes, the block size 4, four data bytes and a
  // closing zero. Its 8 bytes move the local table to 13 + 8 + 10 = 31; without it the table
  // starts at 23.
  Bytes extensionThenLocal{0x21, 0xF9, 4, 0, 0, 0, 0, 0};
  const Bytes local = descriptor(0x82);
  extensionThenLocal.insert(extensionThenLocal.end(), local.begin(), local.end());
  struct Case {
    const char* name;
    Bytes bytes;
    // Holds the byte offset of the colour table and its number of colours. The declaration is
    // enough: several inputs end where the table would begin.
    std::optional<std::array<int32_t, 2>> info;
  };
  const Case cases[] = {
      {"global table of 8 colours", Gif(1, 1, 0x82), std::array<int32_t, 2>{13, 8}},
      {"global table of 256 colours", Gif(1, 1, 0xF7), std::array<int32_t, 2>{13, 256}},
      {"local table after an extension", Gif(1, 1, 0, extensionThenLocal), std::array<int32_t, 2>{31, 8}},
      {"local table right after the screen", Gif(1, 1, 0, descriptor(0x80)), std::array<int32_t, 2>{23, 2}},
      {"no table at all", Gif(1, 1, 0, descriptor(0x00)), std::nullopt},
      {"descriptor cut short", Gif(1, 1, 0, Bytes{0x2C, 0, 0, 0}), std::nullopt},
      {"extension cut short", Gif(1, 1, 0, Bytes{0x21, 0xF9}), std::nullopt},
      {"png", PngHeader(1, 1), std::nullopt},
      {"not a picture", Bytes(20, 0), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Image::GetPaletteInfo(Of(c.bytes)), c.info) << c.name;
  EXPECT_EQ(Image::GetPaletteInfo(ByteArray()), std::nullopt);
  // Ten bytes end before the packed byte.
  EXPECT_THROW(Image::GetPaletteInfo(Of(Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0})),
               sys::IndexOutOfRangeException);
}

TEST(ImageHeader, OverwritePaletteWritesTheColoursTheTableHolds) {
  // How much is written depends on the smallest of three counts: colours in the palette, colours
  // the table declares, and whole 3-byte colours left in the data.
  const Bytes palette{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};  // five colours
  struct Case {
    const char* name;
    Bytes image;
    Bytes expect;
  };
  // 0x81 declares four colours, 12 bytes. The trailer byte 0x3B right behind them must survive,
  // which shows that the fifth palette colour is not written.
  Bytes fourColours = Gif(1, 1, 0x81, Bytes(12, 0));
  fourColours.push_back(0x3B);
  Bytes fourWritten = Gif(1, 1, 0x81, Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  fourWritten.push_back(0x3B);
  const Case cases[] = {
      {"the table is smaller than the palette", fourColours, fourWritten},
      {"the palette is smaller than the table", Gif(1, 1, 0x87, Bytes(20, 0)),
       Gif(1, 1, 0x87, Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 0, 0, 0, 0})},
      // 256 colours declared, seven bytes left: two whole colours fit.
      {"a colour table past the end", Gif(1, 1, 0xF7, Bytes(7, 0)), Gif(1, 1, 0xF7, Bytes{1, 2, 3, 4, 5, 6, 0})},
      {"no table", Gif(1, 1, 0x00, Bytes(6, 0)), Gif(1, 1, 0x00, Bytes(6, 0))},
      {"png", PngHeader(2, 2), PngHeader(2, 2)},
  };
  for (const Case& c : cases) {
    const ByteArray image = Of(c.image);
    const ByteArray out = Image::OverwritePaletteData(image, Of(palette));
    EXPECT_TRUE(ReferenceEquals(out, image)) << c.name << ": written in place";
    EXPECT_EQ(out.ToVector(), c.expect) << c.name;
  }
  // A null palette leaves the image bytes as they were; a null image comes back as null.
  const ByteArray image = Of(Gif(1, 1, 0x81, Bytes(12, 9)));
  EXPECT_EQ(Image::OverwritePaletteData(image, ByteArray()).ToVector(), Gif(1, 1, 0x81, Bytes(12, 9)));
  EXPECT_TRUE(Image::OverwritePaletteData(ByteArray(), Of(palette)).IsNull());
}

TEST(ImageHeader, OptionFileReplacesTheExtensionBeforeTheFirstComma) {
  struct Case {
    const char16_t* file;
    const char16_t* option;
  };
  // Within the text before the comma the last dot counts, so dir/b.c.gif keeps its b.c. In the
  // last case the dot after the comma plays no part.
  const Case cases[] = {
      {u"a.png,bin", u"a.opt"},
      {u"title.png,bin,565,pt", u"title.opt"},
      {u"dir/b.c.gif", u"dir/b.c.opt"},
      {u"x.jpg,a.pal", u"x.opt"},
  };
  for (const Case& c : cases) EXPECT_EQ(Image::GetOptionFile(c.file), String(c.option)) << String(c.file).ToUtf8();
  // A null name gives null, whereas a name without an extension throws.
  EXPECT_TRUE(Image::GetOptionFile(String()).IsNull());
  EXPECT_THROW(Image::GetOptionFile(u"noextension"), sys::ArgumentException);
  EXPECT_THROW(Image::GetOptionFile(u"name,bin.x"), sys::ArgumentException) << "only the text before the comma counts";
}

// A 3 x 2 picture whose pixel (x, y) from the top-left is (x * 100, y * 200, 50).
ByteArray Picture() {
  engine::Texture2D tex(3, 2, engine::TextureFormat::ARGB32);
  for (int32_t y = 0; y < 2; ++y) {
    for (int32_t x = 0; x < 3; ++x) {
      // The engine counts rows from the bottom, so row y from the top goes to 1 - y. Dividing by
      // 255 makes each channel come back from the PNG as the intended byte.
      tex.SetPixel(x, 1 - y, engine::Color(static_cast<float>(x * 100) / 255.0f,
                                           static_cast<float>(y * 200) / 255.0f, 50.0f / 255.0f));
    }
  }
  return ByteArray::From(tex.EncodeToPNG());
}

TEST(ImageUse, DecodesWithTheFormatAndFilterGivenAtConstruction) {
  struct Case {
    const char* name;
    Image::Format format;
    Image::Filter filter;
    engine::TextureFormat texFormat;
    engine::FilterMode texFilter;
  };
  // The defaults decode to ARGB32 with point filtering, even though the encoded picture is the
  // same in every case.
  const Case cases[] = {
      {"565, point", Image::Format::RGB565, Image::Filter::Point, engine::TextureFormat::RGB565,
       engine::FilterMode::Point},
      {"24, bilinear", Image::Format::RGB24, Image::Filter::Bilinear, engine::TextureFormat::RGB24,
       engine::FilterMode::Bilinear},
      {"4444, trilinear", Image::Format::ARGB4444, Image::Filter::Trilinear, engine::TextureFormat::ARGB4444,
       engine::FilterMode::Trilinear},
      {"defaults", Image::Format::Default, Image::Filter::Default, engine::TextureFormat::ARGB32,
       engine::FilterMode::Point},
  };
  for (const Case& c : cases) {
    Image image(Picture(), c.format, c.filter);
    image.Use();
    ASSERT_TRUE(image.IsLoaded()) << c.name;
    EXPECT_EQ(image.GetTexture2D()->GetFormat(), c.texFormat) << c.name;
    EXPECT_EQ(image.GetTexture2D()->GetFilterMode(), c.texFilter) << c.name;
    // Released and used again, it decodes the same way.
    image.Unuse();
    ASSERT_FALSE(image.IsLoaded()) << c.name;
    image.Use();
    EXPECT_EQ(image.GetTexture2D()->GetFormat(), c.texFormat) << c.name;
  }
}

TEST(ImageUse, PixelsCountFromTheTopLeft) {
  Image image(Picture(), Image::Format::ARGB32, Image::Filter::Point);
  EXPECT_EQ(image.GetARGBPixel(0, 0), -1) << "white before the texture is loaded";
  image.Use();
  struct Case {
    int32_t x, y;
    uint32_t argb;
  };
  // Red 200 is 0xC8 and blue 50 is 0x32, so (2, 0) reads 0xFFC80032. The last case is clamped to
  // (2, 1) on both axes.
  const Case cases[] = {
      {0, 0, 0xFF000032}, {2, 0, 0xFFC80032}, {0, 1, 0xFF00C832}, {2, 1, 0xFFC8C832},
      {5, 9, 0xFFC8C832},  // outside: the edge pixel
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<uint32_t>(image.GetARGBPixel(c.x, c.y)), c.argb) << c.x << "," << c.y;
  }
}


TEST(ImageKinds, AlphaTypesFormatsAndCreatedImages) {
  // Values round up to the next power of two, so 200 gives 256; an exact power stays, and 0 stays
  // 0.
  for (const auto& [in, out] : std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {1, 1}, {200, 256}, {256, 256}}) {
    EXPECT_EQ(Image::GetPowerOf2Value(in), out) << in;
  }
  EXPECT_FALSE(Image::IsAlphaFormat(3));
  EXPECT_FALSE(Image::IsAlphaFormat(7));
  EXPECT_TRUE(Image::IsAlphaFormat(5));
  EXPECT_EQ(Image::GetRenderTextureFormat(2), 5);
  EXPECT_EQ(Image::GetRenderTextureFormat(7), 4);
  EXPECT_EQ(Image::GetRenderTextureFormat(6), 0);
  // From encoded bytes the format alone answers: GIF is alpha-test and JPEG, which has no alpha,
  // is opaque. PNG gives -1, since its header does not settle which alphas the pixels use.
  EXPECT_EQ(Image::GetAlphaType(Of(Gif(1, 1, 0))), Image::ALPHATYPE_ALPHATEST);
  EXPECT_EQ(Image::GetAlphaType(Of(Jpeg(1, 1))), Image::ALPHATYPE_OPAQUE);
  EXPECT_EQ(Image::GetAlphaType(Of(PngHeader(1, 1))), -1);
  // Pixels decide the type of a texture: opaque, alpha 0 and 1 only, all
  // translucent or transparent, and both.
  struct Case {
    std::vector<float> alphas;
    int32_t type;
  };
  const Case cases[] = {{{1, 1, 1, 1}, Image::ALPHATYPE_OPAQUE},
                        {{0, 1, 0, 1}, Image::ALPHATYPE_ALPHATEST},
                        {{0, 0.5f, 0.5f, 0}, Image::ALPHATYPE_TRANSPARENT},
                        {{1, 0.5f, 0, 1}, Image::ALPHATYPE_OPATRANS}};
  for (const Case& c : cases) {
    auto tex = std::make_shared<engine::Texture2D>(2, 2);
    std::vector<engine::Color> px;
    // Colour is white throughout, so alpha is the only thing the classification can go by.
    for (float a : c.alphas) px.emplace_back(1.0f, 1.0f, 1.0f, a);
    tex->SetPixels(px);
    Image image(tex);
    EXPECT_EQ(image.GetAlphaType(), c.type) << c.type;
  }
  // A created image defaults to RGB24, unlike a decoded one, which defaults to ARGB32.
  const auto made = Image::CreateImage(3, 2, Image::Format::Default, Image::Filter::Default);
  EXPECT_EQ(made->GetTexture2D()->GetFormat(), engine::TextureFormat::RGB24);
  EXPECT_EQ(made->GetTexture2D()->GetFilterMode(), engine::FilterMode::Point);
  made->Dispose();
  // A second Dispose must do no harm, and a disposed image still answers: its width is 0.
  made->Dispose();
  EXPECT_TRUE(made->IsDisposed());
  EXPECT_EQ(made->GetWidth(), 0);
  const auto all = Image::All();
  // The list is searched by address, so an entry left behind would dangle once the image is freed.
  EXPECT_EQ(std::find(all.begin(), all.end(), made.get()), all.end()) << "a disposed image leaves the list";
}

}  // namespace
}  // namespace orvel
