/*
 * Builds option files byte by byte, loads them into images with LoadOptimize and checks the
 * records the getters give back. Two layouts are covered: a grid of blocks, and a list of sprites
 * introduced by 0xFF. Damaged files must throw and leave the image as it was, which the fixture
 * confirms by drawing the image to the software device's screen and reading the pixels. The last
 * part overwrites the colour table of small GIF files and counts the colours that changed.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/sys/Exception.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/MaterialManager.h"
#include "tests/framework/graphics/ImageFixture.h"
#include "tests/support/ScreenPixels.h"

namespace orvel {
namespace {

using namespace graphicstest;

using Record = Image::OptimizeRecord;

// Big-endian option-file bytes.
struct Opt {
  std::vector<uint8_t> b;
  // Keeps the low 8 bits, so 200 and 0xC8 write the same byte. Whether it reads back as signed
  // depends on the field.
  Opt& Byte(int32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  // Appends seven 16-bit values, high byte first: 300 becomes 01 2C and -3 becomes FF FD.
  Opt& Piece(const Record& r) {
    for (int32_t v : r) {
      b.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
      b.push_back(static_cast<uint8_t>(v));
    }
    return *this;
  }
  ByteArray Bytes() const { return ByteArray::From(b); }
};

std::unique_ptr<Image> Loaded(const Opt& opt) {
  auto image = std::make_unique<Image>();
  // No other images are supplied. Records that name image 0 or above still load and can be read
  // back, as the grid test does with REF 2.
  image->LoadOptimize(opt.Bytes(), Array<std::shared_ptr<Image>>());
  return image;
}

TEST(ImageOptimize, GridFilesReadBlockSizesPiecesAndEmptySlots) {
  // Three kinds of record: one whose values all fit a signed byte, one with 300 that does not, and
  // one with a negative X. The getters must return the same values however a record is stored.
  const Record narrow{-1, 1, 2, 3, 4, 5, 6};
  const Record wide{2, 0, 0, 300, 0, 16, 16};
  const Record negative{0, -3, 0, 0, 0, 1, 1};
  Opt opt;
  opt.Byte(200).Byte(0xC8).Byte(2).Byte(1);     // 200 x 200 blocks, 2 columns, 1 row
  opt.Byte(3).Piece(wide).Piece(narrow).Piece(negative);  // block (0, 0)
  opt.Byte(1).Piece(narrow);                    // block (1, 0)
  const auto loaded = Loaded(opt);
  const Image& image = *loaded;
  EXPECT_TRUE(image.HasOptimize());
  EXPECT_EQ(image.GetOptimizeBlockWidth(), 200) << "not -56";
  EXPECT_EQ(image.GetOptimizeBlockHeight(), 200);
  EXPECT_EQ(image.GetOptimizeWidthNum(), 2);
  EXPECT_EQ(image.GetOptimizeHeightNum(), 1);
  // The pass count is the largest piece count of any block: 3 from block (0, 0), although block
  // (1, 0) has only one.
  EXPECT_EQ(image.GetOptimizePass(), 3);
  EXPECT_EQ(image.GetOptimize(0, 0, 0), wide) << "a wide record first";
  EXPECT_EQ(image.GetOptimize(0, 0, 1), narrow) << "then a narrow one, REF -1 kept";
  EXPECT_EQ(image.GetOptimize(0, 0, 2), negative) << "a negative X is stored wide";
  EXPECT_EQ(image.GetOptimize(1, 0, 0), narrow);
  // Passes 1 and 2 exist for the image but not for this block, so they read as empty instead of
  // running into another block's records.
  EXPECT_EQ(image.GetOptimize(1, 0, 1), std::nullopt);
  EXPECT_EQ(image.GetOptimize(1, 0, 2), std::nullopt);
  Image none;
  EXPECT_FALSE(none.HasOptimize());
  EXPECT_EQ(none.GetOptimize(0, 0, 0), std::nullopt);
  // Empty bytes mean no option data; they are not an error, unlike a file that stops halfway.
  none.LoadOptimize(ByteArray(), Array<std::shared_ptr<Image>>());
  EXPECT_FALSE(none.HasOptimize());
}

TEST(ImageOptimize, TheCompactAccessTableHoldsIndexesUpTo126) {
  // 127 records use the indexes 0 to 126 and 128 records add index 127, so the two runs sit on
  // either side of the limit for the compact table.
  for (const int32_t records : {127, 128}) {
    // A signed byte holds at most 127 columns: 128 blocks are 64 x 2.
    const int32_t columns = records == 128 ? 64 : 127;
    Opt opt;
    opt.Byte(8).Byte(8).Byte(columns).Byte(records / columns);
    // The source x is the record's own number, so a lookup that lands on the wrong index shows up
    // at once.
    for (int32_t i = 0; i < records; ++i) opt.Byte(1).Piece(Record{-1, 0, 0, i, 0, 8, 8});
    const auto loaded = Loaded(opt);
    const Image& image = *loaded;
    EXPECT_EQ(ImageTestPeer::CompactAccess(image), records == 127) << records;
    for (int32_t i = 0; i < records; ++i) {
      // Blocks are stored row by row: of 128 records in 64 columns, record 70 is block (6, 1).
      ASSERT_EQ(image.GetOptimize(i % columns, i / columns, 0), (Record{-1, 0, 0, i, 0, 8, 8})) << records << " " << i;
    }
  }
}

TEST(ImageOptimize, SpriteFilesReadEntriesAndTheirPieces) {
  const Record piece{-1, 0, 0, 10, 20, 30, 40};
  Opt opt;
  opt.Byte(0xFF).Byte(2);
  opt.Byte(1).Byte(1).Byte(2).Byte(3).Byte(4).Piece(piece);
  // The sprite's x of 255 must come back as 255 and not as -1, so the entry is read as unsigned
  // bytes.
  opt.Byte(2).Byte(255).Byte(6).Byte(7).Byte(8).Piece(piece).Piece(piece);
  const auto loaded = Loaded(opt);
  const Image& image = *loaded;
  // A sprite file has no block grid, and both block sizes read -1.
  EXPECT_EQ(image.GetOptimizeBlockWidth(), -1);
  EXPECT_EQ(image.GetOptimizeBlockHeight(), -1);
  EXPECT_EQ(image.GetOptimizePass(), 2);
  EXPECT_EQ(image.GetOptimizeSeb(0), (Image::OptimizeSebEntry{1, 2, 3, 4}));
  EXPECT_EQ(image.GetOptimizeSeb(1), (Image::OptimizeSebEntry{255, 6, 7, 8}));
  // In the sprite form the first argument is the sprite's number and the second stays 0. Sprite 1
  // has a second piece, sprite 0 does not.
  EXPECT_EQ(image.GetOptimize(1, 0, 1), piece);
  EXPECT_EQ(image.GetOptimize(0, 0, 1), std::nullopt);
}

TEST(ImageOptimize, DamagedFilesRaiseClearErrors) {
  Opt cut;
  // The block announces two pieces and holds one, so the reader meets the end of the data inside
  // the second.
  cut.Byte(8).Byte(8).Byte(1).Byte(1).Byte(2).Piece(Record{-1, 0, 0, 0, 0, 1, 1});
  Image a;
  EXPECT_THROW(a.LoadOptimize(cut.Bytes(), Array<std::shared_ptr<Image>>()), sys::EndOfStreamException);
  Opt negative;
  // The column count is a signed byte, so 0x80 is -128. The piece count 0xF0 further down is -16
  // in the same way.
  negative.Byte(8).Byte(8).Byte(0x80).Byte(1);
  Image b;
  EXPECT_THROW(b.LoadOptimize(negative.Bytes(), Array<std::shared_ptr<Image>>()), sys::OverflowException);
  Opt negativeCount;
  negativeCount.Byte(8).Byte(8).Byte(1).Byte(1).Byte(0xF0);
  Image c;
  EXPECT_THROW(c.LoadOptimize(negativeCount.Bytes(), Array<std::shared_ptr<Image>>()), sys::OverflowException);
}

TEST(ImageOptimize, AReferenceBelowNoneIsRefusedOnReading) {
  // REF -1 is the image itself and 0 on index the images; anything lower
  // could never be drawn.
  for (const int32_t ref : {-2, -128, -129, -32768}) {
    Opt grid;
    // The bad record follows a good one, so the refusal must also work partway through a block.
    grid.Byte(8).Byte(8).Byte(1).Byte(1).Byte(2).Piece(Record{-1, 0, 0, 0, 0, 8, 8}).Piece(Record{ref, 0, 0, 0, 0, 8, 8});
    Image a;
    EXPECT_THROW(a.LoadOptimize(grid.Bytes(), Array<std::shared_ptr<Image>>()), sys::OverflowException) << ref;
    Opt sprite;
    sprite.Byte(0xFF).Byte(1).Byte(1).Byte(0).Byte(0).Byte(8).Byte(8).Piece(Record{ref, 0, 0, 0, 0, 8, 8});
    Image b;
    EXPECT_THROW(b.LoadOptimize(sprite.Bytes(), Array<std::shared_ptr<Image>>()), sys::OverflowException) << ref;
  }
}

TEST(ImageOptimize, ALazyLoadReadsTheOptionBytesKeptWithTheImage) {
  Image::ResetForTest();
  Opt opt;
  opt.Byte(2).Byte(2).Byte(1).Byte(1).Byte(1).Piece(Record{-1, 0, 0, 0, 0, 2, 2});
  Image image(Gradient(2, 2), Image::Format::Default, Image::Filter::Default);
  // The option bytes are only stored here; nothing is parsed until Use loads the image, which is
  // why HasOptimize is still false on the next line.
  ImageTestPeer::SetOptionSource(image, opt.Bytes());
  EXPECT_FALSE(image.HasOptimize());
  image.Use();
  EXPECT_TRUE(image.HasOptimize());
  EXPECT_TRUE(image.GetOptimizeImages().IsNull()) << "only REF -1 can be drawn";
  EXPECT_EQ(image.GetOptimize(0, 0, 0), (Record{-1, 0, 0, 0, 0, 2, 2}));
  // The image cache is static, so the image is disposed and the cache reset to leave nothing for
  // later tests.
  image.Dispose();
  Image::ResetForTest();
}

// A damaged option file is refused whole: the image keeps what it had, so
// one without option data is still drawn whole (checked on the software
// device's screen).
class ImageOptimizeDamage : public ::testing::Test {
 protected:
  using Px = engine::Color32;
  static constexpr Px kRed{255, 0, 0, 255};
  static constexpr Px kGreen{0, 255, 0, 255};

  void SetUp() override {
    engine::RenderDevice::ResetForTest();
    MaterialManager::ResetForTest();
    Graphics::InitGUIGroup();
    g_.Init();
  }
  void TearDown() override {
    g_.Dispose(false);
    MaterialManager::ResetForTest();
  }
  // 16 x 8: red on the left half, green on the right.
  static std::shared_ptr<Image> Halves() {
    constexpr int32_t w = 16, h = 8;
    auto texture = std::make_shared<engine::Texture2D>(w, h);
    std::vector<Px> texels(static_cast<std::size_t>(w * h));
    // Every row is the same, so the texture's bottom-up row order makes no difference and no flip
    // is needed.
    for (int32_t i = 0; i < w * h; ++i) texels[static_cast<std::size_t>(i)] = i % w < 8 ? kRed : kGreen;
    texture->SetPixels32(texels);
    texture->SetFilterMode(engine::FilterMode::Point);
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    auto image = std::make_shared<Image>(texture);
    image->SetAlphaType(Image::ALPHATYPE_OPAQUE);
    return image;
  }
  // The lit bounds (left, top, right exclusive, bottom) after drawing the
  // image at (10, 20).
  std::array<int32_t, 4> Drawn(const std::shared_ptr<Image>& image) {
    // Clearing first and resetting the render state keeps an earlier file's picture out of the
    // bounds returned here.
    engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true);
    g_.ResetRender();
    g_.DrawImage(image, 10, 20);
    return testsupport::ScreenLitBounds();
  }

  Graphics g_;
};

struct DamagedFile {
  const char* what;
  Opt bytes;
};

// The grid files use 4 x 4 blocks in 4 columns and 2 rows, unlike the single 8 x 8 block that
// AnImageWithOptionDataKeepsIt loads first. A loader that stored values while still reading would
// leave a 4 behind and be caught.
std::vector<DamagedFile> DamagedFiles() {
  const Record piece{-1, 0, 0, 8, 0, 8, 8};
  const Record belowNone{-2, 0, 0, 8, 0, 8, 8};
  std::vector<DamagedFile> files;
  // The second block announces a piece and the data ends there, after one block has already been
  // read in full.
  files.push_back({"a grid file cut short", Opt().Byte(4).Byte(4).Byte(4).Byte(2).Byte(1).Piece(piece).Byte(1)});
  files.push_back({"a negative column count", Opt().Byte(4).Byte(4).Byte(0x80).Byte(2)});
  files.push_back({"a negative piece count", Opt().Byte(4).Byte(4).Byte(4).Byte(2).Byte(1).Piece(piece).Byte(0xF0)});
  files.push_back({"a grid piece with REF -2", Opt().Byte(4).Byte(4).Byte(4).Byte(2).Byte(1).Piece(piece).Byte(1).Piece(belowNone)});
  // Two sprites are announced but only the first is present.
  files.push_back({"a sprite file cut short", Opt().Byte(0xFF).Byte(2).Byte(1).Byte(0).Byte(0).Byte(8).Byte(8).Piece(piece)});
  files.push_back({"a sprite piece with REF -2", Opt().Byte(0xFF).Byte(1).Byte(1).Byte(0).Byte(0).Byte(8).Byte(8).Piece(belowNone)});
  return files;
}

TEST_F(ImageOptimizeDamage, AnImageWithoutOptionDataIsStillDrawnWhole) {
  for (const DamagedFile& file : DamagedFiles()) {
    const auto image = Halves();
    // The files fail with different exception types, so only the throw itself is checked.
    EXPECT_ANY_THROW(image->LoadOptimize(file.bytes.Bytes(), Array<std::shared_ptr<Image>>())) << file.what;
    EXPECT_FALSE(image->HasOptimize()) << file.what;
    EXPECT_FALSE(image->IsOptimizeSprite()) << file.what;
    EXPECT_EQ(image->GetOptimizeSebCount(), 0) << file.what;
    // The full 16 x 8 picture appears, red on the left and green on the right. Leftover grid or
    // sprite data would change or remove part of it.
    EXPECT_EQ(Drawn(image), (std::array<int32_t, 4>{10, 20, 26, 28})) << file.what;
    EXPECT_EQ(testsupport::ScreenAt(10, 20), kRed) << file.what;
    EXPECT_EQ(testsupport::ScreenAt(25, 27), kGreen) << file.what;
  }
}

TEST_F(ImageOptimizeDamage, AnImageWithOptionDataKeepsIt) {
  // One 8 x 8 block drawn from the green half.
  const Record green{-1, 0, 0, 8, 0, 8, 8};
  for (const DamagedFile& file : DamagedFiles()) {
    const auto image = Halves();
    // A valid file goes in first, so there is something to lose when the damaged one is read.
    image->LoadOptimize(Opt().Byte(8).Byte(8).Byte(1).Byte(1).Byte(1).Piece(green).Bytes(),
                        Array<std::shared_ptr<Image>>());
    EXPECT_ANY_THROW(image->LoadOptimize(file.bytes.Bytes(), Array<std::shared_ptr<Image>>())) << file.what;
    EXPECT_TRUE(image->HasOptimize()) << file.what;
    EXPECT_FALSE(image->IsOptimizeSprite()) << file.what;
    EXPECT_EQ(image->GetOptimizeBlockWidth(), 8) << file.what;
    EXPECT_EQ(image->GetOptimizeWidthNum(), 1) << file.what;
    EXPECT_EQ(image->GetOptimizeHeightNum(), 1) << file.what;
    EXPECT_EQ(image->GetOptimizePass(), 1) << file.what;
    EXPECT_EQ(image->GetOptimize(0, 0, 0), green) << file.what;
    // The kept block is 8 wide and taken from the green half, so the right edge is 18 instead of
    // 26 and the left pixel is green instead of red. That tells it apart from the image drawn
    // whole.
    EXPECT_EQ(Drawn(image), (std::array<int32_t, 4>{10, 20, 18, 28})) << file.what;
    EXPECT_EQ(testsupport::ScreenAt(10, 20), kGreen) << file.what;
  }
}

// GIF bytes with a global table of 2^(bits) colours, all zero.
ByteArray GifWithTable(int32_t bits) {
  // The signature and screen descriptor take 13 bytes, so the table starts at offset 13. The 0x80
  // flag says a global table follows and the low three bits hold its size as bits - 1: for 16
  // colours bits is 4 and the byte is 0x83.
  std::vector<uint8_t> b{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, static_cast<uint8_t>(0x80 | (bits - 1)), 0, 0};
  // Three bytes per colour, so 3 << 4 = 48 bytes for 16 colours. The byte added after them is the
  // GIF trailer.
  b.resize(b.size() + static_cast<std::size_t>(3 << bits), 0);
  b.push_back(0x3B);
  return ByteArray::From(b);
}

ByteArray Palette(int32_t colours) {
  // 0xAA differs from the zeros in the GIF's table, so an overwritten colour can be recognised by
  // its first byte.
  std::vector<uint8_t> p(static_cast<std::size_t>(colours * 3), 0xAA);
  return ByteArray::From(p);
}

int32_t WrittenColours(const ByteArray& gif) {
  int32_t n = 0;
  // Walks the table one colour at a time from offset 13. The i + 2 bound stops before the single
  // trailer byte.
  for (int32_t i = 13; i + 2 < gif.Length(); i += 3) n += gif[i] == 0xAA ? 1 : 0;
  return n;
}

TEST(ImageOptimize, PalettesOverwriteOnlyWhatBothTablesHold) {
  // The smaller table sets the limit: 16 palette colours into 256 places, then 256 colours into 16
  // places.
  EXPECT_EQ(WrittenColours(Image::OverwritePaletteData(GifWithTable(8), Palette(16))), 16);
  EXPECT_EQ(WrittenColours(Image::OverwritePaletteData(GifWithTable(4), Palette(256))), 16);
  // With offsets: six colours asked from palette colour 12 of 16 give four,
  // written from image colour 2.
  const ByteArray gif = Image::OverwritePaletteData(GifWithTable(4), Palette(16), 2, 12, 6);
  EXPECT_EQ(WrittenColours(gif), 4);
  EXPECT_EQ(gif[13 + 2 * 3], 0xAA);
  // Colour 1 lies just before the offset and must keep its zero.
  EXPECT_EQ(gif[13 + 1 * 3], 0);
  // Past the image's table end: limited to the colours from the offset.
  EXPECT_EQ(WrittenColours(Image::OverwritePaletteData(GifWithTable(2), Palette(16), 3, 0, 16)), 1);
}

}  // namespace
}  // namespace orvel
