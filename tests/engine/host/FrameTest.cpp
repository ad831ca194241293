/*
 * Checks that FrameImage and the PNG functions agree on which row is the top one, that bad sizes
 * are refused, and what a write leaves on disk. The tests share one 2x2 picture whose red and blue
 * rows show at once when a copy or a file is upside down.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/host/Frame.h"
#include "engine/host/Png.h"
#include "engine/sys/Exception.h"
#include "tests/support/TestSupport.h"

namespace engine {
namespace {

// Two rows of two pixels with a padded stride: top row red, bottom row blue.
struct TwoRows {
  // Each row is 2 * 4 = 8 bytes of RGBA and two 9s of padding. A copy that stepped by 8 instead of
  // 10 would read 9, 9, 0, 0 as the pixel at (0, 1).
  std::vector<uint8_t> bytes = {255, 0, 0, 255, 255, 0, 0, 255, 9, 9,
                                0, 0, 255, 255, 0, 0, 255, 255, 9, 9};
  FrameView View(bool bottomUp) const { return FrameView{2, 2, 10, bytes.data(), bottomUp}; }
};

TEST(FrameImage, CopiesViewsWithStrideInEitherRowOrder) {
  const TwoRows rows;
  const FrameImage topDown = FrameImage::CopyOf(rows.View(false));
  EXPECT_EQ(topDown.PixelAt(1, 0), 0xFF0000FFu);
  EXPECT_EQ(topDown.PixelAt(0, 1), 0x0000FFFFu);
  const FrameImage flipped = FrameImage::CopyOf(rows.View(true));
  EXPECT_EQ(flipped.PixelAt(1, 0), 0x0000FFFFu);
  EXPECT_EQ(flipped.PixelAt(0, 1), 0xFF0000FFu);
  EXPECT_THROW(flipped.PixelAt(2, 0), sys::ArgumentOutOfRangeException);
}

TEST(FrameImage, RefusesInvalidViewsAndSizes) {
  const TwoRows rows;
  const FrameView bad[] = {
      {0, 2, 10, rows.bytes.data()},
      {2, 2, 7, rows.bytes.data()},  // stride shorter than a row
      {2, 2, 10, nullptr},
  };
  const auto path = (std::filesystem::temp_directory_path() / "frame_test_invalid.png").string();
  for (const FrameView& v : bad) {
    EXPECT_THROW(FrameImage::CopyOf(v), sys::ArgumentException);
    EXPECT_THROW(WritePng(path, v), sys::ArgumentException);
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  EXPECT_THROW(FrameImage(-1, 4), sys::ArgumentOutOfRangeException);
  // 100000 * 100000 pixels do not fit in 32 bits, so the size has to be refused, not wrapped.
  EXPECT_THROW(FrameImage(100000, 100000), sys::ArgumentOutOfRangeException);
}

TEST(Png, ABottomUpFrameIsWrittenTheRightWayUp) {
  const TwoRows rows;
  const auto path = (std::filesystem::temp_directory_path() / "frame_test_flip.png").string();
  WritePng(path, rows.View(true));
  const FrameImage back = ReadPng(path);
  // Removed before the checks, so that the last one reads a missing path.
  std::filesystem::remove(path);
  EXPECT_EQ(back.PixelAt(0, 0), 0x0000FFFFu);
  EXPECT_EQ(back.PixelAt(1, 1), 0xFF0000FFu);
  EXPECT_THROW(ReadPng(path), sys::IOException);
}

TEST(Png, AWriteReplacesTheFileWholeAndAFailedOneLeavesNothing) {
  const TwoRows rows;
  testsupport::TempFolder temp;
  const auto path = (temp.Path() / "shot.png").string();
  std::ofstream(path) << "old";
  WritePng(path, rows.View(false));
  EXPECT_EQ(ReadPng(path).PixelAt(1, 1), 0x0000FFFFu);
  EXPECT_FALSE(std::filesystem::exists(path + ".part")) << "the temporary file is renamed into place";
  const auto missing = (temp.Path() / "no-such-folder" / "shot.png").string();
  EXPECT_THROW(WritePng(missing, rows.View(false)), sys::IOException);
  // A write does not make the folders its path lacks.
  EXPECT_FALSE(std::filesystem::exists(temp.Path() / "no-such-folder"));
}

}  // namespace
}  // namespace engine
